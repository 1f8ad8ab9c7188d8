// The tourney's results as files another program reads (the Export
// command; with the setting Report on also "report.json" beside
// report.htm after every game):
//
// - JSON: the tourney (name, type, games played and to play, state), the
//   standings, the ratings with their 95% intervals and the head-to-head
//   figures of every pair that met (LOS among them), the SPRT (bounds,
//   LLR, decision), each player's figures of Stats, how the games ended,
//   and the game pairs with the colours reversed. The layout is the
//   README's ("Results for other programs"); its "version" changes only
//   when a member changes its meaning or goes, never when one is added.
// - CSV: one row per game of the tourney, in the order of the game list:
//   number, round, sub-round, players, status, result, how it ended, its
//   length and opening.
//
// Every figure is the one Ratings, Sprt and Stats show, taken from the
// same code (CTourneyRatings, CHeadToHead, CTourneySprt, CTourneyStats),
// unrounded.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <string>

class CJsonWriter;
class CTourney;
class CTourneyRatings;

class CResultsExport {
public:
    static constexpr int kJsonVersion = 1;

    explicit CResultsExport(const CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CResultsExport() = default;
    CResultsExport(const CResultsExport&) = delete;
    CResultsExport& operator=(const CResultsExport&) = delete;

    // The JSON document; now (seconds since 1970) is when it is written.
    std::string Json(int64_t now) const;
    // The CSV table, a header line first.
    std::string Csv() const;

    // Writes path, replacing it whole, in the form its extension names
    // (".json" or ".csv", case ignored). False after a message when the
    // extension is neither or the file cannot be written.
    bool Write(const std::string& path) const;

private:
    void Tourney(CJsonWriter& json) const;
    void Standings(CJsonWriter& json) const;
    void Ratings(CJsonWriter& json) const;
    // The head-to-head figures of every pair that met. REQUIRES: ratings
    // fitted.
    void HeadToHead(CJsonWriter& json, const CTourneyRatings& ratings) const;
    void Sprt(CJsonWriter& json) const;
    void Stats(CJsonWriter& json) const;
    // The name of player number, "?" when there is none.
    std::string NameOf(uint32_t number) const;

    const CTourney& m_tourney;
};
