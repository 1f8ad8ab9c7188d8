// PENDING: the Swiss pairing of a round arrives with the Swiss subsystem,
// which replaces this file. Until then no round can be paired.
#include "tourney/Tourney.h"

bool CTourney::PairSwissRound(int /*timeLimitSeconds*/, bool /*basic*/, bool /*down*/, bool /*up*/,
                              int /*size*/, int /*strongSize*/, int /*weakSize*/) {
    return false;
}
