// The WinBoard stand-in: has XBoard play one game, or a run of games of one
// pairing, or show a PGN file.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tools/winboard/GameSetup.h"

class CDebugFile;
class CDisplay;

class CStandIn {
public:
    CStandIn();
    virtual ~CStandIn();
    CStandIn(const CStandIn&) = delete;
    CStandIn& operator=(const CStandIn&) = delete;

    // Plays the game or shows the file that the command line asks for.
    // Returns the exit status: 0 when the game's files were left in order
    // (whatever its result), 1 when the line could not be served.
    int Run(const std::string& commandLine);

    // Ends a game in progress as if its time had run out; may be called
    // from any thread (the quit-signal handler).
    static void RequestQuit() { s_quit = true; }

    // Where XBoard is: on PATH, or where Debian installs it.
    static std::string FindXBoard();

private:
    int View(const std::string& commandLine);
    int Play(const std::string& commandLine, const CGameSetup& first);
    // Runs XBoard until it exits or the watchdog ends it, copying its debug
    // output meanwhile. Returns why it was ended, or empty.
    std::string Watch(platform::CProcess& xboard, const CGameSetup& setup, CDebugFile& log);
    // Copies what XBoard added to its debug file since the last call; false
    // when nothing was added.
    bool CopyNewOutput(CDebugFile& log);
    // Notes each game of a run that XBoard has saved whole since the last
    // call; true when there was one.
    bool NoteSavedGames(const CGameSetup& setup, CDebugFile& log);
    // Completes the files of the run: the PGN holds a game with a result for
    // every game XBoard played or had begun ("*" for the one in play when
    // it ended, and for the first when it saved none; the games of a run it
    // never began are left out), and the debug file ends in "gameends" with
    // the result of each of them, in order.
    int Finish(const CGameSetup& setup, CDebugFile& log);
    // The results of the games XBoard saved for this run, in order. One
    // game: the first Result tag of the file, as it always was.
    std::vector<std::string> SavedResults(const CGameSetup& setup) const;
    void RemovePrivateFiles();

    static std::atomic<bool> s_quit;

    std::string m_stem;  // the private files' names begin with it
    std::unique_ptr<CDisplay> m_display;
    std::string m_xboardDebugPath;
    int64_t m_copied = 0;      // bytes of XBoard's debug file copied so far
    std::string m_outputLine;  // XBoard's output after its last line end
    // The games XBoard has begun (its "New game" lines), the whole games the
    // PGN file held before XBoard started, and those of this run noted.
    int m_gamesBegun = 0;
    size_t m_gamesBefore = 0;
    size_t m_gamesNoted = 0;
    int64_t m_pgnSize = -1;  // the PGN file's size when last looked at
};
