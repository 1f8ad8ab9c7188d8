// The head-to-head figures of one side's wins, draws and losses against
// another: score, Elo difference with its 95% error, likelihood of
// superiority and draw ratio.
//
//   score s        = (W + D/2) / N
//   Elo difference = -400 * log10(1/s - 1)                    (0 < s < 1)
//   per-game standard deviation of the score
//                  sigma = sqrt((W (1-s)^2 + D (1/2-s)^2 + L s^2) / N)
//   95% interval of s: s -+ 1.96 sigma / sqrt(N), mapped through the same
//   function; the error is half the width of the mapped interval
//   LOS            = 1/2 (1 + erf((W - L) / sqrt(2 (W + L))))
//   draw ratio     = D / N
#pragma once

#include "stats/ResultCounts.h"

class CHeadToHead {
public:
    explicit CHeadToHead(const SResultCounts& counts);
    virtual ~CHeadToHead() = default;

    uint32_t Games() const { return m_counts.Games(); }
    // 1/2 without games.
    double Score() const;
    // False without games and at a score of 0 or 1, which have no finite
    // Elo difference.
    bool HasEloDifference() const;
    // REQUIRES: HasEloDifference.
    double EloDifference() const;
    // False when the 95% interval of the score reaches 0 or 1, so that the
    // mapped interval has no finite end, and when every game had the same
    // result (all drawn), whose variance of 0 gives no interval at all.
    // REQUIRES: HasEloDifference.
    bool HasEloError() const;
    // REQUIRES: HasEloError.
    double EloError() const;
    // From 0 to 1; 1/2 when neither side won a game.
    double Los() const;
    // 0 without games.
    double DrawRatio() const;

private:
    // The 95% interval of the score: low and high.
    void ScoreInterval(double& low, double& high) const;

    SResultCounts m_counts;
};
