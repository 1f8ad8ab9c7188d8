// The Swiss pairing engine: score brackets and the pairing search.
#pragma once

class CTourney;

class CPairingEngine {
public:
    explicit CPairingEngine(CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CPairingEngine() = default;

private:
    CTourney& m_tourney;
};
