// How far a run is, as a value: the games the slots play, how many games
// are ready, playing and to play, and the estimate of the time left. The
// runner takes it (CRunner::Figures); the progress line after each result
// box and the report page show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SSlotGame {
    int slot = 0;
    uint32_t game = 0;
    std::string white;
    std::string black;
    bool queued = false;    // still waiting in a batch queue
    int64_t startedAt = 0;  // seconds since 1970 (left the queue, for a queued one)
};

struct SRunProgress {
    bool running = false;  // the runner is on
    int slots = 1;
    std::vector<SSlotGame> playing;
    size_t ready = 0;  // READY games
    size_t total = 0;  // all games of the tourney
    int64_t now = 0;   // seconds since 1970, when taken
    // The estimate of the time the games not READY yet still take; -1
    // before a game has ended.
    int64_t leftMilliseconds = -1;
    bool sprtDecided = false;  // no game starts any more

    size_t Playing() const { return playing.size(); }
    size_t ToPlay() const;
    // "12 of 120 games ready, 3 playing, about 1:05 left.", with "time
    // left not known yet." before a game has ended, "the SPRT has decided."
    // once it has, and only "120 of 120 games ready." when nothing is left.
    std::string Line() const;
};
