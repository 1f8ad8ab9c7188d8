/*
 * Derives the match figures on demand from one stored set of counts. The score feeds both the Elo
 * difference and the interval, and the interval feeds the error as well as the test whether there
 * is one.
 */
#include "stats/HeadToHead.h"

#include <cmath>

#include "stats/EloScale.h"

CHeadToHead::CHeadToHead(const SResultCounts& counts) : m_counts(counts) {}

double CHeadToHead::Score() const {
    if (Games() == 0) return 0.5;
    return m_counts.HalfPoints() / (2.0 * Games());
}

bool CHeadToHead::HasEloDifference() const {
    return Games() > 0 && m_counts.wins + m_counts.draws > 0 &&
           m_counts.losses + m_counts.draws > 0;
}

double CHeadToHead::EloDifference() const { return ::EloDifference(Score()); }

void CHeadToHead::ScoreInterval(double& low, double& high) const {
    // Without games this is 0 and the bounds become NaN, so the comparisons in HasEloError fail
    // and it returns false.
    const double n = Games();
    const double s = Score();
    const double variance = (m_counts.wins * (1 - s) * (1 - s) +
                             m_counts.draws * (0.5 - s) * (0.5 - s) + m_counts.losses * s * s) /
                            n;
    // Three wins and a loss: s = 0.75, variance 0.1875, margin about 0.42; high passes 1, so there
    // is no error.
    const double margin = kZ95 * std::sqrt(variance / n);
    low = s - margin;
    high = s + margin;
}

bool CHeadToHead::HasEloError() const {
    double low = 0;
    double high = 0;
    ScoreInterval(low, high);
    // Games of one result only (every game drawn) have no spread: their
    // interval would have no width, which would read as certainty.
    return low > 0 && high < 1 && high > low;
}

double CHeadToHead::EloError() const {
    double low = 0;
    double high = 0;
    ScoreInterval(low, high);
    return (::EloDifference(high) - ::EloDifference(low)) / 2;
}

double CHeadToHead::Los() const {
    const double decisive = m_counts.wins + m_counts.losses;
    if (decisive == 0) return 0.5;
    // Subtracting as doubles lets the margin go negative when losses exceed wins.
    const double margin = static_cast<double>(m_counts.wins) - m_counts.losses;
    return 0.5 * (1 + std::erf(margin / std::sqrt(2 * decisive)));
}

double CHeadToHead::DrawRatio() const {
    if (Games() == 0) return 0;
    return static_cast<double>(m_counts.draws) / Games();
}
