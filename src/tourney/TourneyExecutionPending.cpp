// PENDING: placeholders for the game-execution part of the tourney
// (spooling, the runner's schedule). They do nothing so that the tourney
// builds and runs without it; the game-execution work replaces this whole
// file with the real operations.
#include "tourney/Tourney.h"

// Spools the game again after its status was set to SPOOLED by hand.
bool CTourney::SpoolGame(uint32_t /*number*/) {
    return false;
}

// After RemovePlayer: fetches finished results and writes new batch files
// for the games still spooled.
void CTourney::ReSpool() {}

// What the tourney file keeps of the schedule and the runner.
void CTourney::RunnerStateForFile(int64_t& start, int64_t& stop, bool& running) const {
    start = 0;
    stop = 0;
    running = false;
}

void CTourney::RestoreRunnerState(int64_t /*start*/, int64_t /*stop*/, bool /*running*/) {}
