// The report page "report.htm": a long run at a glance, one self-contained
// file (inline CSS and SVG, nothing fetched) that opens offline, from a
// file or behind any web server. It shows the tourney's name and state;
// the progress of the games with the estimated time left; the slots and
// their games; the ratings with their 95% intervals drawn; the SPRT's LLR
// after every game between its bounds, drawn; how the games ended (the
// figures of Stats); and a link to the cross table "table.htm" beside it.
// While the tourney runs the page reloads itself every ReportRefresh
// seconds; once it has ended it does not. Every text from outside the
// program (names, termination texts) is escaped.
//
// The application writes it after every game (with the table), when a
// game starts and when the runner is switched on or off, while the setting
// Report is on; the command Report writes it at once, on or off.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <string>

#include "base/RunProgress.h"

class CTourney;

class CReportPage {
public:
    explicit CReportPage(const CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CReportPage() = default;
    CReportPage(const CReportPage&) = delete;
    CReportPage& operator=(const CReportPage&) = delete;

    // The whole document as the tourney and the run stand: progress says
    // what the runner plays and estimates.
    std::string Document(const SRunProgress& progress) const;
    // Replaces FilesPath + "report.htm" in one step. When it cannot be
    // written, prints "Can't open file %s!\n" and returns false.
    bool Write(const SRunProgress& progress) const;
    // Write, then the figures for other programs beside the page,
    // FilesPath + "report.json" (CResultsExport). False when either could
    // not be written (each says so).
    bool WriteWithFigures(const SRunProgress& progress) const;
    // Nothing plays and nothing will: the SPRT has decided, or every game
    // is READY (in a Swiss tourney after the last round).
    bool Ended(const SRunProgress& progress) const;

private:
    std::string Head(const SRunProgress& progress) const;
    std::string State(const SRunProgress& progress) const;
    std::string Progress(const SRunProgress& progress) const;
    std::string Slots(const SRunProgress& progress) const;
    std::string Ratings() const;
    std::string Sprt() const;
    std::string Stats() const;
    // REQUIRES: 1 <= number <= the number of players.
    const std::string& NameOf(uint32_t number) const;

    const CTourney& m_tourney;
};
