// The pairings of a round robin for n players: every pair meets once, and
// nobody plays twice in a round. With an odd n a padding place stands for
// the bye.
#pragma once

#include <cstdint>
#include <vector>

#include "tourney/Pairing.h"

class CRoundRobinSchedule {
public:
    explicit CRoundRobinSchedule(uint32_t players);
    virtual ~CRoundRobinSchedule() = default;

    // The padded player count: n when even, n + 1 when odd.
    uint32_t PaddedCount() const { return m_padded; }
    // The pairings in creation order (not in round order).
    const std::vector<CPairing>& Pairings() const { return m_pairings; }

private:
    uint32_t m_padded = 0;
    std::vector<CPairing> m_pairings;
};
