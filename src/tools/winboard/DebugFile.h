// "winboard.debug": the file the runner watches for the end of a game.
#pragma once

#include <string>
#include <vector>

// The runner skips the first four lines of the file and then takes the first
// line that begins with "gameends" (in any case) as the end of the game.
// XBoard's own debug output holds such lines long before the game ends, so
// this file is ours alone: XBoard's lines are copied into it with every
// "gameends" broken up, and the one real end line is written by Finish once
// XBoard has exited and the PGN file is in order.
//
// Every write is one whole-line append, so a reader never sees part of a
// line followed later by its rest.
class CDebugFile {
public:
    // An inactive file (the command line had no /debug) writes nothing.
    CDebugFile(const std::string& path, bool active);
    virtual ~CDebugFile() = default;

    // Replaces any old file with the four header lines, written at once.
    bool Begin(const std::vector<std::string>& headerLines);
    // Adds one line of our own.
    void Note(const std::string& text);
    // Adds a piece of XBoard's output; lines are written when complete.
    void CopyOutput(const std::string& text);
    // Writes a last incomplete line of XBoard's output, if any.
    void FlushOutput();
    // Writes the end line "gameends <result>". Nothing may follow it.
    void Finish(const std::string& result);

    // line with every "gameends", in any case, broken up by a "-" after its
    // fourth letter, so that no piece of it read from any position can
    // begin with "gameends" ("GameEnds(0)" gives "Game-Ends(0)").
    static std::string Neutralise(const std::string& line);

private:
    void Append(const std::string& text);

    std::string m_path;
    bool m_active;
    std::string m_pending;  // XBoard output after its last line end
};
