/*
 * Writes the tourney's report page, built anew as one string on each call of Write() and put in
 * place of the old file. Document() joins the sections in page order; each one reads the tourney,
 * and some also the SRunProgress passed in for what the runner is doing. Ended() decides both the
 * wording of the state line and whether the page reloads itself. Ratings, SPRT and statistics are
 * computed afresh within their sections, so nothing is kept between two writes.
 */
#include "tables/ReportPage.h"

#include <algorithm>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tables/EloFormat.h"
#include "tables/HtmlText.h"
#include "tables/RatingsReport.h"
#include "tables/ReportCharts.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyRatings.h"
#include "tourney/TourneyStats.h"

namespace {

// The class names are a contract with the sections below and the SVG functions of ReportCharts,
// which set no colours themselves. A class renamed in one place only leaves its shapes in the
// browser's default look.
const char* const kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff;max-width:60em}\n"
    "h1{margin-bottom:.2em}h2{border-bottom:1px solid #ccc;margin-top:1.4em}\n"
    "table{border-collapse:collapse}td,th{padding:.15em .6em;border-bottom:1px solid #e4e4e4;"
    "white-space:nowrap}td.why{white-space:normal}\n"
    "th{text-align:left;background:#f2f2f2}td.n{text-align:right;font-variant-numeric:"
    "tabular-nums}\n"
    ".state{font-size:1.1em}.note{color:#555}\n"
    "svg text{font-family:sans-serif;font-size:12px;fill:#333}\n"
    "svg .name,svg .label{text-anchor:end}svg .tick{text-anchor:middle}svg .tick,svg .label{"
    "fill:#666}\n"
    ".ready{fill:#3a9a4a}.playing{fill:#e6a23c}.toplay{fill:#ddd}\n"
    ".grid{stroke:#eee}.zero{stroke:#999}.interval{stroke:#4a74b8;stroke-width:5;"
    "stroke-linecap:round}.elo{fill:#1d3f78}\n"
    ".axis{stroke:#999}.bound{stroke:#c0392b;stroke-dasharray:6 4}svg .boundname{fill:#c0392b}\n"
    ".llr{fill:none;stroke:#1d3f78;stroke-width:1.5}\n";

// The cell helpers put text in as it is, so a name must go through EscapeHtml() before it gets
// here.
std::string Cell(const std::string& text) { return "<td>" + text + "</td>"; }
std::string NumberCell(const std::string& text) { return "<td class=\"n\">" + text + "</td>"; }
std::string NumberCell(uint32_t value) { return NumberCell(std::to_string(value)); }

std::string HeaderRow(std::initializer_list<const char*> names) {
    std::string row = "<tr>";
    for (const char* name : names) row += "<th>" + std::string(name) + "</th>";
    return row + "</tr>\n";
}

// "55.6%", or "-" without games.
std::string Share(uint32_t part, uint32_t whole) {
    return whole == 0 ? std::string("-") : FormatPercent(static_cast<double>(part) / whole);
}

std::string TypeText(int32_t type) {
    switch (type) {
        case kTypeSwiss:
            return "Swiss";
        case kTypeRoundRobin:
            return "Round robin";
        // Takes the gauntlet and also a value that is none of the three types.
        default:
            return "Gauntlet";
    }
}

// Call it only once there is a decision: kNone would read as "H0 accepted". Both callers test for
// that first.
const char* DecisionText(ESprtDecision decision) {
    return decision == ESprtDecision::kAcceptH1 ? "H1 accepted" : "H0 accepted";
}

}  // namespace

bool CReportPage::Write(const SRunProgress& progress) const {
    // FilesPath() is used as a prefix and no separator is added.
    const std::string file = m_tourney.FilesPath() + "report.htm";
    // A browser or a web server may be reading it: replaced whole.
    if (platform::ReplaceFile(file, Document(progress))) return true;
    g_pOutput->Printf("Can't open file %s!\n", file.c_str());
    return false;
}

bool CReportPage::Ended(const SRunProgress& progress) const {
    // A game still being played, by the runner's account or the tourney's, keeps the tourney from
    // having ended, even after the SPRT has decided.
    if (!progress.playing.empty() || !m_tourney.GamesInPlay().empty()) return false;
    if (m_tourney.Sprt().Decision() != ESprtDecision::kNone) return true;
    // An empty game list doesn't count as finished; without the first test, 0 ready of 0 games
    // would pass as the end.
    if (m_tourney.Games().empty() || progress.ready < m_tourney.Games().size()) return false;
    // In a Swiss tourney a list of finished games isn't enough, as later rounds may still follow.
    return m_tourney.Type() != kTypeSwiss || m_tourney.AllRoundsFinished();
}

std::string CReportPage::Document(const SRunProgress& progress) const {
    std::string html = Head(progress);
    html += "<body>\n<h1>" + EscapeHtml(m_tourney.Name()) + "</h1>\n";
    html += State(progress);
    html += Progress(progress);
    html += Slots(progress);
    html += Ratings();
    // Returns an empty string when the test is off, so the page then has no SPRT section at all.
    html += Sprt();
    html += Stats();
    html +=
        "<section id=\"crosstable\"><h2>Cross table</h2>\n<p><a href=\"table.htm\">table.htm</a>, "
        "written beside this page after every game.</p></section>\n";
    return html + "</body>\n</html>\n";
}

std::string CReportPage::Head(const SRunProgress& progress) const {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n";
    // EscapeHtml writes every character beyond ASCII of a UTF-8 text as a
    // reference; other texts are taken as this character set, as table.htm
    // takes them.
    html += "<meta charset=\"iso-8859-1\">\n";
    // Games still finishing after a stop count as running, so the page goes on reloading until
    // they are done. Once the tourney has ended the refresh tag is left out, and a browser that
    // loads that page stops asking for new ones.
    const bool running = progress.running || !progress.playing.empty();
    if (running && !Ended(progress)) {
        html += "<meta http-equiv=\"refresh\" content=\"" +
                std::to_string(g_pSettings->ReportRefresh) + "\">\n";
    }
    html += "<title>" + EscapeHtml(m_tourney.Name()) + " - report</title>\n";
    return html + "<style>\n" + kStyle + "</style>\n</head>\n";
}

std::string CReportPage::State(const SRunProgress& progress) const {
    std::string state;
    const ESprtDecision decision = m_tourney.Sprt().Decision();
    // Tested before progress.running, so a finished tourney reads as ended even if the runner is
    // still marked as running.
    if (Ended(progress)) {
        state = decision != ESprtDecision::kNone
                    ? std::string("Ended: the SPRT has decided, ") + DecisionText(decision) + "."
                    : std::string("Ended: every game is played.");
    } else if (progress.running) {
        state = FormatText("Running, %d %s at once.", progress.slots,
                           progress.slots == 1 ? "game" : "games");
    } else {
        state = progress.playing.empty() ? "Stopped." : "Stopping: the games being played finish.";
    }
    // The time comes from progress.now, which Slots() also uses for its durations, so the figures
    // on one page belong to the same moment.
    const platform::SCalendarTime now = platform::LocalTime(progress.now);
    return "<p class=\"state\" id=\"state\">" + TypeText(m_tourney.Type()) + ", " +
           std::to_string(m_tourney.Players().size()) + " players, " +
           std::to_string(m_tourney.Games().size()) + " games. " + state +
           "</p>\n<p class=\"note\">" +
           FormatText("Written %04d-%02d-%02d %02d:%02d:%02d.", now.year, now.month, now.day,
                      now.hour, now.minute, now.second) +
           "</p>\n";
}

std::string CReportPage::Progress(const SRunProgress& progress) const {
    // The count as text: the Windows build's printf knows no %zu.
    const std::string rest = " " + std::to_string(progress.ToPlay()) +
                             (progress.sprtDecided ? " will not be played." : " to play.");
    return "<section id=\"progress\"><h2>Progress</h2>\n" +
           ProgressBarSvg(progress.ready, progress.Playing(), progress.total) + "<p>" +
           progress.Line() + rest + "</p></section>\n";
}

std::string CReportPage::Slots(const SRunProgress& progress) const {
    std::string html = "<section id=\"slots\"><h2>Slots</h2>\n";
    if (progress.playing.empty()) return html + "<p>No game is being played.</p></section>\n";
    html += "<table>\n" + HeaderRow({"Slot", "Game", "White", "Black", "Since"});
    for (const SSlotGame& slot : progress.playing) {
        // startedAt is read only for a game that has left the queue. The difference is multiplied
        // by 1000 for FormatDuration(), so 90 goes in as 90000.
        const std::string since = slot.queued
                                      ? std::string("waiting in the queue")
                                      : FormatDuration(1000 * (progress.now - slot.startedAt));
        html += "<tr>" + NumberCell(std::to_string(slot.slot)) + NumberCell(slot.game) +
                Cell(EscapeHtml(slot.white)) + Cell(EscapeHtml(slot.black)) + NumberCell(since) +
                "</tr>\n";
    }
    return html + "</table></section>\n";
}

std::string CReportPage::Ratings() const {
    CTourneyRatings ratings(m_tourney);
    // Fitted without an anchor, which puts the players' mean at 0 as the text below says.
    ratings.Fit();
    const std::vector<uint32_t> order = ratings.ListOrder();
    // Relies on ListOrder() putting the rated players first: the list is cut at the first unrated
    // one. If there is none, the iterator is the end and unratable stays empty.
    const auto firstUnrated = std::find_if(order.begin(), order.end(), [&ratings](uint32_t number) {
        return !ratings.RatingOf(number).Rated();
    });
    const std::vector<uint32_t> rated(order.begin(), firstUnrated);
    const std::vector<uint32_t> unratable(firstUnrated, order.end());
    std::string html =
        "<section id=\"ratings\"><h2>Ratings</h2>\n<p>" +
        FormatText("Ratings from %u games, the players' mean at 0, ", ratings.Games()) +
        "with their 95% intervals.</p>\n";
    // Filled in the order of the table's rows, so the chart and the table list the players alike.
    // With nobody rated the chart comes back as an empty string and just the table remains.
    std::vector<SRatingBar> bars;
    for (uint32_t number : rated) {
        const SRating& rating = ratings.RatingOf(number);
        bars.push_back({NameOf(number), rating.elo, rating.error});
    }
    html += RatingBarsSvg(bars);
    html += "<table id=\"ratings-table\">\n" +
            HeaderRow({"Rank", "Name", "Elo", "+/-", "Games", "Score", "Draws", ""});
    uint32_t rank = 0;
    for (uint32_t number : rated) {
        const SRating& rating = ratings.RatingOf(number);
        const SResultCounts record = ratings.RecordOf(number);
        html += "<tr>" + NumberCell(++rank) + Cell(EscapeHtml(NameOf(number))) +
                NumberCell(FormatSignedElo(rating.elo)) + NumberCell(FormatElo(rating.error)) +
                NumberCell(record.Games()) +
                NumberCell(Share(record.HalfPoints(), 2 * record.Games())) +
                NumberCell(Share(record.draws, record.Games())) + Cell("") + "</tr>\n";
    }
    for (uint32_t number : unratable) {
        const SResultCounts record = ratings.RecordOf(number);
        // Rank stays empty and both Elo columns show "-", but the record is still given. The "why"
        // class lets the long reason wrap, which the stylesheet forbids in other cells.
        html += "<tr>" + Cell("") + Cell(EscapeHtml(NameOf(number))) + NumberCell("-") +
                NumberCell("-") + NumberCell(record.Games()) +
                NumberCell(Share(record.HalfPoints(), 2 * record.Games())) +
                NumberCell(Share(record.draws, record.Games())) + "<td class=\"why\">" +
                CRatingsReport::ReasonText(ratings.RatingOf(number).reason) + "</td></tr>\n";
    }
    return html + "</table></section>\n";
}

const std::string& CReportPage::NameOf(uint32_t number) const {
    // Players are numbered from 1 in the order of the list.
    return m_tourney.Players()[number - 1].Name;
}

std::string CReportPage::Sprt() const {
    const CTourneySprt& test = m_tourney.Sprt();
    if (!test.On()) return std::string();
    std::string html = "<section id=\"sprt\"><h2>SPRT</h2>\n";
    const SSprtStatus status = test.Evaluate(m_tourney);
    // With a refusal there are no figures to show, so its text takes the place of the chart and
    // the verdict.
    if (status.refusal != nullptr) return html + "<p>" + status.refusal + "</p></section>\n";
    const SSprtParameters& p = test.Parameters();
    const CPlayer* tested = m_tourney.FindPlayer(status.tested);
    const CPlayer* opponent = m_tourney.FindPlayer(status.opponent);
    html += "<p>SPRT of " + EscapeHtml(tested != nullptr ? tested->Name : "?") + " against " +
            (opponent != nullptr ? EscapeHtml(opponent->Name) : "the gauntlet's opponents") +
            FormatText(": elo0 %g, elo1 %g, alpha %g, beta %g. ", p.elo0, p.elo1, p.alpha, p.beta);
    // The pentanomial form counts game pairs by their joint score, the trinomial one single games
    // as wins, draws and losses, so the two need different wording.
    html += status.pentanomial
                ? FormatText("Pentanomial, %u game pairs: ", status.PairCount()) +
                      CTourneyStats::PairCountsText(status.pairs) + "."
                : FormatText("Trinomial, %u games: +%u =%u -%u.", status.games.Games(),
                             status.games.wins, status.games.draws, status.games.losses);
    html += "</p>\n";
    // Made from the test's parameters just for its two bounds, which the chart and the line below
    // both show.
    const CSprt sprt(p);
    html += LlrChartSvg(test.LlrHistory(m_tourney), sprt.LowerBound(), sprt.UpperBound());
    // The verdict comes from Decision(), as in State() and Ended(), and isn't worked out again
    // from the LLR printed here. That keeps the sections of a page in agreement.
    const ESprtDecision decision = test.Decision();
    html += "<p id=\"llr\">" +
            FormatText("LLR %.2f, bounds %.2f and %.2f: ", status.llr, sprt.LowerBound(),
                       sprt.UpperBound()) +
            (decision != ESprtDecision::kNone ? std::string(DecisionText(decision)) + "."
                                              : std::string("no decision yet.")) +
            "</p></section>\n";
    return html;
}

std::string CReportPage::Stats() const {
    const CTourneyStats stats(m_tourney);
    std::string html = "<section id=\"stats\"><h2>How the games ended</h2>\n<p>" +
                       FormatText("Games: %u of %u READY. ", stats.ReadyGames(), stats.Games()) +
                       "How they ended: " + stats.EndCountsText() + ".</p>\n";
    html += "<table id=\"stats-table\">\n" +
            HeaderRow({"Player", "Games", "W", "D", "L", "Score", "Time", "Illegal", "Crash",
                       "UNKNOWN", "Opening", "Moves", "Seconds"});
    for (const SPlayerStats& player : stats.Players()) {
        // The thirteen cells follow the order of the headings above, and the note after the table
        // explains several of them. A new column needs a change in all three places.
        html += "<tr>" + Cell(EscapeHtml(player.name)) + NumberCell(player.games) +
                NumberCell(player.wins) + NumberCell(player.draws) + NumberCell(player.losses) +
                NumberCell(player.ScoreText()) + NumberCell(player.timeLosses) +
                NumberCell(player.illegalMoves) + NumberCell(player.crashes) +
                NumberCell(player.unknown) + NumberCell(player.missedOpenings) +
                NumberCell(player.MovesText()) + NumberCell(player.SecondsText()) + "</tr>\n";
    }
    html +=
        "</table>\n<p class=\"note\">Time: lost on time. Illegal: illegal moves and forfeits. "
        "Crash: the engine crashed or exited. UNKNOWN: no result. Opening: not started from "
        "its opening. Moves and Seconds: the average game played.</p>\n";
    const SPairFigures pairs = stats.Pairs(m_tourney);
    // Without this flag the paragraph is left out, and the side names are not used.
    if (pairs.shown) {
        html += "<p id=\"pairs\">Game pairs with the colours reversed, " + EscapeHtml(pairs.side) +
                " against " + EscapeHtml(pairs.against) + ": " +
                CTourneyStats::PairCountsText(pairs.pairs) + ".</p>\n";
    }
    if (!stats.OtherEnds().empty()) {
        html += "<p>Games that ended otherwise:</p>\n<ul>\n";
        for (const auto& other : stats.OtherEnds()) {
            // The reason is joined on after the formatting instead of being passed through it, and
            // is escaped as outside text. Trim() takes spaces around the result off before it goes
            // between the brackets.
            html += FormatText("<li>Game %u (%s): ", other.number,
                               Trim(FormatResult(other.result)).c_str()) +
                    (other.text.empty() ? std::string("no reason given")
                                        : "&ldquo;" + EscapeHtml(other.text) + "&rdquo;") +
                    "</li>\n";
        }
        html += "</ul>\n";
    }
    const std::string missed = m_tourney.MissedOpeningsNote();
    // The same note closes the plain text list of CRatingsReport, so its trailing white space is
    // cut before it goes into a paragraph. An empty note adds nothing.
    if (!missed.empty()) html += "<p>" + EscapeHtml(TrimEnd(missed)) + "</p>\n";
    return html + "</section>\n";
}
