/*
 * Keeps the options of the cross table, changes them on Set and command words, and prepares what
 * the two writers print. Write is the main path: Prepare settles the options that depend on the
 * tourney, fits the ratings, measures the columns and fixes the row order, then the chosen writer
 * is handed this object to build the text. The cell and row helpers read those prepared members,
 * so their results are those of the latest Prepare. Scores are counted in quarter points: 4 is a
 * whole point, 2 a half.
 */
#include "tables/ResultTable.h"

#include <algorithm>
#include <string_view>

#include "base/ArgList.h"
#include "base/Format.h"
#include "base/MatchCommand.h"
#include "base/SettingWords.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tables/EloFormat.h"
#include "tables/HtmlTableWriter.h"
#include "tables/HtmlText.h"
#include "tables/TextTableWriter.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyRatings.h"

namespace {

// Ties an option's name and mask bit to its member, so SetOptions, ShowOptions and SetOption share
// one list. An option without a row in kFlags would be neither set from a mask, listed nor
// settable by name.
struct SFlag {
    const char* name;
    uint32_t bit;
    bool CResultTable::*flag;
};

// In the order of the Get listing.
const SFlag kFlags[] = {
    {"Games", CResultTable::kGames, &CResultTable::Games},
    {"HTML", CResultTable::kHTML, &CResultTable::HTML},
    {"GridPoints", CResultTable::kGridPoints, &CResultTable::GridPoints},
    {"Grid", CResultTable::kGrid, &CResultTable::Grid},
    {"Number", CResultTable::kNumber, &CResultTable::Number},
    {"Sort", CResultTable::kSort, &CResultTable::Sort},
    {"TotalPoints", CResultTable::kTotalPoints, &CResultTable::TotalPoints},
    {"Comparison", CResultTable::kComparison, &CResultTable::Comparison},
    {"Buchholz", CResultTable::kBuchholz, &CResultTable::Buchholz},
    {"SB", CResultTable::kSB, &CResultTable::SB},
    {"Rank", CResultTable::kRank, &CResultTable::Rank},
    {"Bar", CResultTable::kBar, &CResultTable::Bar},
    {"BarGraphic", CResultTable::kBarGraphic, &CResultTable::BarGraphic},
    {"AutoSort", CResultTable::kAutoSort, &CResultTable::AutoSort},
    {"Elo", CResultTable::kElo, &CResultTable::Elo},
};

// The option words of the two commands, tried in order; the first key that
// matches takes the value. In Table "barg" comes before "ba", so -b, -ba
// and -bar all reach BarGraphic there.
struct SKey {
    const char* key;
    bool CResultTable::*flag;
};

// "gridp" has to stand before "gr": "-gridpoints" also matches "gr" on its two letters and would
// switch Grid instead.
const SKey kTextTableKeys[] = {
    {"so", &CResultTable::Sort},          {"nu", &CResultTable::Number},
    {"gridp", &CResultTable::GridPoints}, {"gr", &CResultTable::Grid},
    {"co", &CResultTable::Comparison},    {"ra", &CResultTable::Rank},
    {"ba", &CResultTable::Bar},           {"au", &CResultTable::AutoSort},
    {"ga", &CResultTable::Games},         {"elo", &CResultTable::Elo},
};

// Here "barg" before "ba" leaves Bar to words that differ from "barg" within its length, such as
// "-bars".
const SKey kTableKeys[] = {
    {"so", &CResultTable::Sort},          {"nu", &CResultTable::Number},
    {"gridp", &CResultTable::GridPoints}, {"gr", &CResultTable::Grid},
    {"co", &CResultTable::Comparison},    {"ra", &CResultTable::Rank},
    {"barg", &CResultTable::BarGraphic},  {"ba", &CResultTable::Bar},
    {"au", &CResultTable::AutoSort},      {"ga", &CResultTable::Games},
    {"elo", &CResultTable::Elo},
};

// A word matches a key over the length of the shorter of the two; "gridp"
// needs five characters, so that -g and -grid mean Grid.
bool KeyMatches(const std::string& word, const char* key) {
    // Without this, a lone "-" or "-x" would be compared over zero characters and could match the
    // first key, Sort.
    if (word.empty()) return false;
    return MatchCommand(word, key, std::string_view(key) == "gridp" ? 5 : 0);
}

// D(x): the number of decimal digits, 1 for 0.
int Digits(uint32_t value) { return static_cast<int>(std::to_string(value).size()); }

}  // namespace

CResultTable::CResultTable(const CTourney& tourney, uint32_t options)
    : Path(tourney.FilesPath() + "table.htm"), m_tourney(tourney) {
    // SetOptions goes first because it writes every flag: the default mask lacks the Elo bit, so
    // it would undo what TakeDefaults sets. A caller with a mask of its own keeps the Elo bit it
    // passed.
    SetOptions(options);
    if (options == kDefaultOptions) TakeDefaults();
}

void CResultTable::TakeDefaults() {
    if (g_pSettings != nullptr) Elo = g_pSettings->TableDefaultElo;
}

void CResultTable::SetOptions(uint32_t options) {
    for (const SFlag& flag : kFlags) this->*flag.flag = (options & flag.bit) != 0;
}

// ---- Get, Set and the command options ----------------------------------------

void CResultTable::ShowOptions() const {
    g_pOutput->Print("ZORV Result table default values:\n");
    g_pOutput->Print(std::string(75, '-') + "\n");
    g_pOutput->Printf("    %-15s     %-s\n", "Path", Path.c_str());
    for (const SFlag& flag : kFlags) {
        g_pOutput->Printf("    %-15s     %-s\n", flag.name, FormatBool(this->*flag.flag).c_str());
    }
}

// Only names in kFlags are found, so Path, although listed by ShowOptions, comes back as
// kUnknownName.
ESetResult CResultTable::SetOption(const std::string& key, const std::string& value) {
    for (const SFlag& flag : kFlags) {
        if (!EqualsNoCase(key, flag.name)) continue;
        if (ReadOnOff(value, this->*flag.flag)) return ESetResult::kSet;
        g_pOutput->Print(OnOffRefusal(flag.name));
        return ESetResult::kRefused;
    }
    return ESetResult::kUnknownName;
}

std::string CResultTable::ParseOptions(const CArgList& args, bool htmlKeys) {
    std::string file;
    // Starts at 1 to skip the command word.
    for (int i = 1; i < args.Count(); ++i) {
        const std::string argument = args.Arg(i);
        if (argument.empty()) continue;
        if (argument[0] != '-') {
            file = argument;
            continue;
        }
        // No key starts with "x", so the letter can only mean off. "-xgrid" gives the word "grid",
        // too short for "gridp", which then matches "gr" and clears Grid.
        const bool off = argument.size() > 1 && argument[1] == 'x';
        const std::string word = argument.substr(off ? 2 : 1);
        auto apply = [&](const auto& keys) {
            for (const SKey& key : keys) {
                if (KeyMatches(word, key.key)) {
                    // With AutoSort on, a value given to Sort here lasts only until Prepare sets
                    // it again; "-xauto" makes it stick.
                    this->*key.flag = !off;
                    return;
                }
            }
        };
        if (htmlKeys) {
            apply(kTableKeys);
        } else {
            apply(kTextTableKeys);
        }
    }
    return file;
}

// ---- Write -------------------------------------------------------------------

bool CResultTable::Write(const std::string& path) {
    // Both are saved before Prepare, which may overwrite them. Only a failed file write puts them
    // back; after a success, or output to the console, the new values stay.
    const bool sortBefore = Sort;
    const bool comparisonBefore = Comparison;
    Prepare();
    const std::string text =
        HTML ? CHtmlTableWriter(*this).Document() : CTextTableWriter(*this).Table();
    // The console's table is part of the session's transcript: it goes
    // through the output, which copies it into every log.
    if (path == "stdout") {
        g_pOutput->Print(text);
        return true;
    }
    // The default name is built anew from FilesPath at each write, so it follows a changed
    // directory while Path still shows the one from construction.
    const std::string file = path.empty() ? m_tourney.FilesPath() + "table.htm" : path;
    // The HTML table is rewritten after every game while a browser or a web
    // server may be reading it: it is replaced whole, never written in place.
    if (!platform::ReplaceFile(file, text)) {
        Sort = sortBefore;
        Comparison = comparisonBefore;
        g_pOutput->Printf("Can't open file %s!\n", file.c_str());
        return false;
    }
    return true;
}

// The order matters: Sort must be settled before RebuildDisplayOrder reads it, and the ratings
// fitted before ComputeWidths measures their texts.
void CResultTable::Prepare() {
    if (m_tourney.Type() == kTypeGauntlet) Comparison = false;
    if (AutoSort) {
        // Sorted once every game is READY, known results or not.
        Sort = m_tourney.State() == kStateOpenResults || m_tourney.State() == kStateComplete;
    }
    // Cleared even with Elo off, so that EloText gives "-" rather than ratings of an earlier
    // write.
    m_ratings.clear();
    if (Elo) {
        CTourneyRatings ratings(m_tourney);
        ratings.Fit();
        for (uint32_t number = 1; number <= m_tourney.Players().size(); ++number) {
            m_ratings.push_back(ratings.RatingOf(number));
        }
    }
    ComputeWidths();
    RebuildDisplayOrder();
}

// Apart from number and name, a width is refreshed only while its option is on; otherwise it keeps
// its previous value and must not be relied on.
void CResultTable::ComputeWidths() {
    const std::vector<CPlayer>& players = m_tourney.Players();
    const uint32_t n = static_cast<uint32_t>(players.size());
    if (Rank) m_widths.rank = std::max(Digits(n), 4);
    m_widths.number = std::max(Digits(n), 4);
    const uint32_t nameWidth = m_tourney.LongestNameLength(20);
    m_widths.name = std::max(static_cast<int>(nameWidth), 4);
    const uint32_t subRounds = m_tourney.SubRounds();
    if (Grid) {
        if (m_tourney.Type() == kTypeRoundRobin) {
            // With GridPoints, 12 sub-rounds give 2 + 6 = 8 characters; without it the cell has
            // one character per sub-round, 12.
            m_widths.cell = GridPoints ? Digits(subRounds) + 6 : static_cast<int>(subRounds);
        } else if (m_tourney.Type() == kTypeSwiss) {
            if (subRounds <= 1) {
                m_widths.cell = Digits(n) + 3;
            } else {
                m_widths.cell =
                    GridPoints ? Digits(subRounds) + 6 : static_cast<int>(subRounds) + 3;
            }
        } else {
            m_widths.cell = 1;
        }
    }
    uint32_t points = 0;
    uint32_t played = 0;
    uint32_t buchholz = 0;
    uint32_t sonnebornBerger = 0;
    for (const CPlayer& player : players) {
        points = std::max(points, player.Points);
        played = std::max(played, player.GamesPlayed);
        buchholz = std::max(buchholz, player.Buchholz);
        sonnebornBerger = std::max(sonnebornBerger, player.SonnebornBerger);
    }
    if (TotalPoints) {
        // At most 30 quarters (7.5 points) and 10 games give 1 + 3, then 2 + 3 more: 9 characters,
        // the room "*7.5 / 10" takes.
        m_widths.points = Digits(points / 4) + 3;
        if (Games) m_widths.points += Digits(played) + 3;
        if (m_tourney.Type() == kTypeGauntlet) m_widths.points += 6;
    }
    if (Comparison) {
        m_widths.buchholz = std::max(Digits(buchholz / 4) + 3, 5);
        m_widths.sonnebornBerger = std::max(Digits(sonnebornBerger / 4) + 4, 5);
    }
    if (Elo) {
        m_widths.elo = 3;
        for (const CPlayer& player : players) {
            // Measures the plain text form, since the HTML entity would count as several
            // characters.
            m_widths.elo = std::max(m_widths.elo, static_cast<int>(EloText(player, false).size()));
        }
    }
}

void CResultTable::RebuildDisplayOrder() {
    const uint32_t n = static_cast<uint32_t>(m_tourney.Players().size());
    m_displayOrder.clear();
    // One entry more than there are players, so that a player number is the index. If positions 1
    // to 3 hold players 3, 1 and 2, the places of players 1 to 3 become 2, 3 and 1.
    m_places.assign(n + 1, 0);
    for (uint32_t place = 1; place <= n; ++place) {
        const uint32_t player = Sort ? m_tourney.PlayerAtPosition(place) : place;
        m_displayOrder.push_back(player);
        // A number beyond n gets no place, and one that turns up twice keeps its first.
        if (player <= n && m_places[player] == 0) m_places[player] = place;
    }
}

// Places count the gauntlet player too, although RowPlayers leaves his row out.
uint32_t CResultTable::DisplayPosition(uint32_t player) const {
    if (!Sort) return player;
    return player < m_places.size() ? m_places[player] : 0;
}

std::vector<const CPlayer*> CResultTable::RowPlayers() const {
    std::vector<const CPlayer*> rows;
    for (uint32_t number : m_displayOrder) {
        const CPlayer* player = m_tourney.FindPlayer(number);
        if (player == nullptr) continue;
        if (m_tourney.Type() == kTypeGauntlet && number == m_tourney.GauntletPlayer()) continue;
        rows.push_back(player);
    }
    return rows;
}

uint32_t CResultTable::GridColumns() const {
    if (m_tourney.Type() == kTypeRoundRobin)
        return static_cast<uint32_t>(m_tourney.Players().size());
    return m_tourney.Rounds();
}

// ---- Texts both writers share --------------------------------------------------

std::string CResultTable::PointsText(const CPlayer& player, bool markBlank) const {
    // The mark or blank takes one character, so the points line up whether or not a result is
    // open.
    std::string text;
    if (m_tourney.HasOpenResult(player)) {
        text = "*";
    } else if (markBlank) {
        text = " ";
    }
    text += FormatHalfPoints(player.Points);
    if (Games) text += " / " + FormatNumber(player.GamesPlayed);
    if (m_tourney.Type() == kTypeGauntlet) text += " " + FormatNumber(player.Percentage, 3) + "%";
    return text;
}

std::string CResultTable::GauntletSummary(bool html) const {
    const CPlayer* gauntlet = m_tourney.FindPlayer(m_tourney.GauntletPlayer());
    if (gauntlet == nullptr) return std::string();
    const std::string name = html ? EscapeHtml(gauntlet->Name) : gauntlet->Name;
    const uint32_t rounds = m_tourney.Rounds();
    // 30 quarters print as "7.5": 30 / 4 is 7, and the remainder 2 adds ".5".
    return FormatText("%s playing %u %s against each other engine.%sScore: %u%s / %u (%u%%)",
                      name.c_str(), rounds, rounds < 2 ? "game" : "games", html ? "\n" : " ",
                      gauntlet->Points / 4, gauntlet->Points % 4 != 0 ? ".5" : "",
                      gauntlet->GamesPlayed, gauntlet->Percentage);
}

std::string CResultTable::EloText(const CPlayer& player, bool html) const {
    // Ratings are stored by number - 1, so number 0 must be turned away before the subtraction.
    // With no ratings fitted, every player gets "-".
    if (player.Number < 1 || player.Number > m_ratings.size()) return "-";
    const SRating& rating = m_ratings[player.Number - 1];
    if (!rating.Rated()) return "-";
    return FormatSignedElo(rating.elo) + (html ? " &plusmn;" : " +/-") + FormatElo(rating.error);
}

std::string CResultTable::FormatBar(uint32_t quarters, const std::string& breakPiece,
                                    const std::string& fullPiece, const std::string& halfPiece) {
    std::string bar = breakPiece;
    uint32_t halves = 0;
    // 22 quarters (5.5 points) give a break, five full pieces, a second break as halves reaches
    // 10, and a half piece for the 2 left over. A single leftover quarter draws nothing.
    for (; quarters >= 4; quarters -= 4) {
        bar += fullPiece;
        halves += 2;
        if (halves % 10 == 0) bar += breakPiece;
    }
    if (quarters >= 2) bar += halfPiece;
    return bar;
}
