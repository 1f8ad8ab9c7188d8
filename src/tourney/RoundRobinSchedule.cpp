#include "tourney/RoundRobinSchedule.h"

// The pairs of the first m - 1 places go into round ((i + j - 2) mod R) + 1,
// which keeps every round free of doubles; the last place then fills the
// one gap each player has, in round ((2i - 2) mod R) + 1. Colours alternate
// with the distance of the pair so that nobody gets long runs of one colour.
CRoundRobinSchedule::CRoundRobinSchedule(uint32_t players) {
    if (players < 2) return;
    if (players == 2) {
        m_padded = 2;
        m_pairings.emplace_back(1, 1, 2);
        return;
    }
    const uint32_t m = (players % 2 == 0) ? players : players + 1;
    const uint32_t rounds = m - 1;
    m_padded = m;
    for (uint32_t i = 1; i + 2 <= m; ++i) {
        for (uint32_t j = i + 1; j + 1 <= m; ++j) {
            const uint32_t round = (i + j - 2) % rounds + 1;
            if ((j - i) % 2 == 1) {
                m_pairings.emplace_back(round, i, j);
            } else {
                m_pairings.emplace_back(round, j, i);
            }
        }
    }
    // With an odd count place m is the bye and plays no games.
    if (players % 2 != 0) return;
    for (uint32_t i = 1; i + 1 <= m; ++i) {
        const uint32_t round = (2 * i - 2) % rounds + 1;
        if (round % 2 == 1) {
            m_pairings.emplace_back(round, i, m);
        } else {
            m_pairings.emplace_back(round, m, i);
        }
    }
}
