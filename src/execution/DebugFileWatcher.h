// Reads WinBoard's debug file a little at a time while a game is played,
// to find the line that announces the end of the game.
//
// WinBoard writes four lines of its own at start-up before the game; they
// are skipped, even when they arrive over several looks, so that an engine
// name or option in them can never end the game early.
#pragma once

#include <cstdint>
#include <string>

class CRunnerFiles;

class CDebugFileWatcher {
public:
    enum EState {
        kMissing,  // the file cannot be opened
        kPlaying,  // no end line yet
        kEnded,    // a line beginning with "gameends" (case ignored) was read
    };

    virtual ~CDebugFileWatcher() = default;

    // For a new game: read from the start, skip the first four lines again.
    void Reset();
    // Reads, through files, what has been added to path since the last
    // look. A last line without a line end is read only when final is set
    // (the writer has ended), so that a line being written is never cut in
    // two.
    EState Look(const CRunnerFiles& files, const std::string& path, bool final);

private:
    static constexpr int kHeaderLines = 4;
    int64_t m_position = 0;
    int m_linesSkipped = 0;
};
