/*
 * Turns counts of games, or of game pairs, into a log-likelihood ratio and compares it with two
 * bounds set by the error rates. Both Llr overloads hand scores and counts, matched by index, to
 * one template. Nothing accumulates between calls, so the caller passes the full totals each time.
 */
#include "stats/Sprt.h"

#include <cmath>

#include "stats/EloScale.h"

namespace {

// What an outcome that has not occurred yet counts, in units.
constexpr double kEmptyOutcome = 0.5;

}  // namespace

bool SSprtParameters::Valid() const {
    // A NaN or infinite alpha or beta already fails the comparisons, so only the Elo values need
    // isfinite.
    return std::isfinite(elo0) && std::isfinite(elo1) && elo0 < elo1 && alpha > 0 && beta > 0 &&
           alpha + beta < 1;
}

CSprt::CSprt(const SSprtParameters& parameters)
    : m_parameters(parameters),
      m_s0(ExpectedScore(parameters.elo0)),
      m_s1(ExpectedScore(parameters.elo1)) {}

double CSprt::LowerBound() const { return std::log(m_parameters.beta / (1 - m_parameters.alpha)); }

double CSprt::UpperBound() const { return std::log((1 - m_parameters.beta) / m_parameters.alpha); }

template <size_t K>
double CSprt::LlrOf(const std::array<double, K>& scores,
                    const std::array<double, K>& counts) const {
    double units = 0;
    for (double count : counts) units += count;
    if (units == 0) return 0;
    std::array<double, K> regularised = counts;
    units = 0;
    double sum = 0;
    for (size_t k = 0; k < K; ++k) {
        // Ten wins and nothing else become 0.5, 0.5 and 10: 11 units, mean 10.25 / 11 = 0.932 and
        // variance about 0.052 instead of 0.
        if (regularised[k] == 0) regularised[k] = kEmptyOutcome;
        units += regularised[k];
        sum += regularised[k] * scores[k];
    }
    const double mean = sum / units;
    double variance = 0;
    for (size_t k = 0; k < K; ++k) {
        variance += regularised[k] * (scores[k] - mean) * (scores[k] - mean);
    }
    variance /= units;
    // The sign depends on whether the mean lies above or below the midpoint of m_s0 and m_s1.
    return units * (m_s1 - m_s0) * (2 * mean - m_s0 - m_s1) / (2 * variance);
}

double CSprt::Llr(const SResultCounts& games) const {
    return LlrOf<3>({0.0, 0.5, 1.0},
                    {static_cast<double>(games.losses), static_cast<double>(games.draws),
                     static_cast<double>(games.wins)});
}

double CSprt::Llr(const CPairCounts& pairs) const {
    std::array<double, 5> counts{};
    for (size_t k = 0; k < counts.size(); ++k) counts[k] = pairs[k];
    return LlrOf<5>({0.0, 0.25, 0.5, 0.75, 1.0}, counts);
}

// With alpha and beta at 0.05 the bounds are about -2.94 and 2.94, and reaching one exactly
// decides.
ESprtDecision CSprt::Decide(double llr) const {
    if (llr >= UpperBound()) return ESprtDecision::kAcceptH1;
    if (llr <= LowerBound()) return ESprtDecision::kAcceptH0;
    return ESprtDecision::kNone;
}
