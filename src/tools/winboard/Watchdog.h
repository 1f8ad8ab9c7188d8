// The time limits after which a game that XBoard does not finish is ended.
#pragma once

#include <cstdint>
#include <string>

// XBoard waits for ever for a silent engine when no flag falls, keeps an
// error window open instead of exiting, and may hang in ways we cannot
// foresee; the runner would then wait for the end of the game for ever. So
// every game gets two limits:
//   - a budget for the whole game: twice the time one side may use in a game
//     of kExpectedMoves moves (the base time plus that many increments; with
//     moves per session, the session time for each session those moves
//     need), plus kStartMargin for starting and ending;
//   - a silence limit on XBoard's debug output, which reports every message
//     between XBoard and the engines: the longest one move may take (one
//     session, or the base time plus one increment) plus kSilenceMargin,
//     and never more than the budget.
class CWatchdog {
public:
    static constexpr int kExpectedMoves = 200;
    static constexpr int64_t kStartMargin = 60;    // seconds
    static constexpr int64_t kSilenceMargin = 30;  // seconds

    // A negative increment means none.
    CWatchdog(int64_t baseSeconds, double incrementSeconds, int movesPerSession);
    virtual ~CWatchdog() = default;

    int64_t BudgetMilliseconds() const { return m_budget; }
    int64_t SilenceMilliseconds() const { return m_silence; }

    // Empty while the game may go on; otherwise why it must end. Times are
    // in milliseconds since the game was started.
    std::string Check(int64_t elapsed, int64_t sinceLastOutput) const;

private:
    int64_t m_budget;
    int64_t m_silence;
};
