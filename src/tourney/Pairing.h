// One pairing of a round-robin schedule.
#pragma once

#include <cstdint>

class CPairing {
public:
    CPairing(uint32_t round, uint32_t white, uint32_t black)
        : Round(round), White(white), Black(black) {}
    virtual ~CPairing() = default;

    uint32_t Round;  // from 1
    uint32_t White;  // tourney number; the colour of the first sub-round
    uint32_t Black;
};
