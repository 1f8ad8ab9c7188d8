/*
 * Turns the time control into two limits in milliseconds, fixed at construction, which Check
 * compares with the times its caller measured. The whole-game budget is tested first, so it gives
 * the reason when both are exceeded.
 */
#include "tools/winboard/Watchdog.h"

#include <algorithm>

CWatchdog::CWatchdog(int64_t baseSeconds, double incrementSeconds, int movesPerSession) {
    int64_t base = std::max<int64_t>(baseSeconds, 0) * 1000;
    int64_t increment = incrementSeconds > 0 ? static_cast<int64_t>(incrementSeconds * 1000.0) : 0;
    int64_t perSide;
    int64_t longestMove;
    if (movesPerSession > 0) {
        // Rounds up: 60 moves per session need (200 + 59) / 60 = 4 sessions.
        int64_t sessions = (kExpectedMoves + movesPerSession - 1) / movesPerSession;
        perSide = base * sessions;
        longestMove = base;
    } else {
        perSide = base + kExpectedMoves * increment;
        longestMove = base + increment;
    }
    // With 300 seconds and an increment of 2, a side gets 700 seconds, so the budget is 1460 and
    // the silence limit 332.
    m_budget = 2 * perSide + kStartMargin * 1000;
    m_silence = std::min(longestMove + kSilenceMargin * 1000, m_budget);
}

std::string CWatchdog::Check(int64_t elapsed, int64_t sinceLastOutput) const {
    if (elapsed > m_budget) {
        return "the game took longer than its limit of " + std::to_string(m_budget / 1000) +
               " seconds";
    }
    if (sinceLastOutput > m_silence) {
        return "XBoard wrote nothing for " + std::to_string(m_silence / 1000) + " seconds";
    }
    return std::string();
}
