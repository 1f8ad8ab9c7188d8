// Which opening each pairing of a tourney starts from: the suite (a file
// read when it is set), the order in which pairings take its openings, the
// seed of the random order and how many pairings have taken one. It knows
// nothing of the tourney; the tourney asks it for the next opening as it
// creates each pairing's games, and keeps its variables in the tourney file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "openings/OpeningGuiCopies.h"
#include "openings/OpeningOrder.h"
#include "openings/OpeningSuite.h"
#include "settings/SetResult.h"

// The opening variables of a tourney, as the tourney file keeps them.
struct SOpeningVariables {
    std::string file;
    bool random = false;
    uint32_t seed = 0;
    uint64_t next = 0;
    // OpeningPlies: the moves of each PGN line the GUI plays before the
    // engines take over (0: the whole line).
    uint32_t plies = 0;
    // OpeningStart: the place in the order (from 1) of the opening that the
    // first pairing takes.
    uint32_t start = 1;
};

// The opening one pairing takes: the suite file, the GUI's index in it and
// the plies of its line to play (0: all).
struct SOpeningChoice {
    std::string file;
    uint32_t index = 0;
    uint32_t plies = 0;
};

class COpeningAssignment {
public:
    COpeningAssignment() = default;
    virtual ~COpeningAssignment() = default;

    // The variables Openings (the suite file; "none" or an empty value
    // clears it), OpeningOrder (s sequential, r random), OpeningSeed,
    // OpeningPlies (0 to 2147483647; 0, the whole line) and OpeningStart
    // (from 1; with a suite, not beyond its openings; the next pairing takes
    // that opening of the order); kUnknownName for other names. A suite is read when it is set: its
    // openings are counted and shown, and a file that can't be read, holds
    // none or has a malformed line is refused with a message naming the
    // line, nothing changed. gamesExist adds that the games made before keep
    // their openings; drawSeed gives the seed of a random order switched on
    // without one.
    ESetResult SetVariable(const std::string& name, const std::string& value, bool gamesExist,
                           const std::function<uint32_t()>& drawSeed);
    // The Get lines of the first three, shown once a suite or the random
    // order has been set, then OpeningPlies and OpeningStart when they are
    // not at their defaults.
    void ShowVariables() const;
    // The opening of the next pairing: the (OpeningStart - 1 + next)th of
    // the order, with the plies of OpeningPlies for a PGN suite. False, and
    // nothing taken, without a suite or when the suite can't be read (said
    // once).
    bool TakeNext(SOpeningChoice& choice);
    // The schedule is made anew: the next pairing takes the opening of
    // OpeningStart again.
    void Restart() { m_variables.next = 0; }

    // The variables as Load found them: the suite file is read again, and a
    // message says so when it can't be.
    void Take(const SOpeningVariables& variables);
    const SOpeningVariables& Variables() const { return m_variables; }
    // True when there is anything to keep in the tourney file's openings
    // block (OpeningPlies and OpeningStart have a block of their own).
    bool AnythingSet() const;

    // For an index of the suite file that names no opening in it (the file
    // shrank or was edited after the games were made): the opening it stands
    // for now, wrapped around as the order wraps, with the suite's count.
    // False when index names an opening, or the file can't be read.
    bool Wrap(const std::string& file, uint32_t index, uint32_t& wrapped, size_t& count);
    // The opening of file at index as the file is now (COpeningSuite::ReadOpening).
    bool ReadOpening(const std::string& file, uint32_t index, SOpeningLine& line,
                     std::string& why) const;
    // The file the GUI reads a game's opening from (COpeningGuiCopies).
    bool FileForGui(const std::string& file, uint32_t plies, const std::string& directory,
                    std::string& gui, std::string& why) {
        return m_guiCopies.FileForGui(file, plies, directory, gui, why);
    }

private:
    // The suite of file: the tourney's own, or another read for Wrap and
    // kept for the next call. Null when it can't be read.
    const COpeningSuite* SuiteOf(const std::string& file);

    SOpeningVariables m_variables;
    COpeningSuite m_suite;  // the suite as read; empty when not read
    COpeningOrder m_order;
    // The suite could not be read and the new games were told so.
    bool m_warned = false;
    COpeningSuite m_otherSuite;
    COpeningGuiCopies m_guiCopies;
};
