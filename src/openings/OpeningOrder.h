// The order in which the pairings of a tourney take the openings of its
// suite: one after the other, or shuffled by a seed.
//
// The shuffle is the tourney's own (Fisher-Yates over the standard
// mt19937, whose numbers every library gives alike), so a stored seed gives
// the same openings on every machine and after every Load.
#pragma once

#include <cstdint>
#include <vector>

class COpeningOrder {
public:
    COpeningOrder() = default;
    virtual ~COpeningOrder() = default;

    // The opening (0-based, below count) of the step-th pairing (from 0).
    // Sequential: step modulo count. Random: every count steps form one
    // pass in which each opening comes once, each pass shuffled anew from
    // seed and its number. 0 when count is 0.
    uint32_t OpeningAt(uint64_t step, uint32_t count, bool random, uint32_t seed);

private:
    // The shuffle of one pass, kept while steps stay in it.
    std::vector<uint32_t> m_pass;
    uint64_t m_passNumber = 0;
    uint32_t m_passSeed = 0;
    bool m_passValid = false;
};
