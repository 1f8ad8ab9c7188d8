// The tourney's result table: its options and the text and HTML writers.
#pragma once

class CTourney;

class CResultTable {
public:
    explicit CResultTable(CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CResultTable() = default;

private:
    CTourney& m_tourney;
};
