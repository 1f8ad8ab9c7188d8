/*
 * Turns a tourney into one JSON document or one CSV table and writes it to a path whose extension
 * picks the form. Json opens the outer object and hands the same writer to Tourney, Standings,
 * Ratings, Sprt and Stats in turn; each adds one key with its value and must close what it opened
 * before the next one runs. Ratings also passes its ratings on to HeadToHead, which adds an array
 * inside the ratings object. Csv builds its rows straight from the games and does not use the JSON
 * helpers. The object keeps no results between calls, just a reference to the tourney, which must
 * outlive it.
 */
#include "tables/ResultsExport.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "base/JsonWriter.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "stats/HeadToHead.h"
#include "tables/RatingsReport.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyRatings.h"
#include "tourney/TourneyStats.h"

namespace {

// A state value outside the three named cases reads as "complete", so a new state needs a case of
// its own here.
const char* StateWord(int32_t state) {
    switch (state) {
        case kStateNoGames:
            return "no games";
        case kStatePending:
            return "pending";
        case kStateOpenResults:
            return "open results";
        default:
            return "complete";
    }
}

// The default covers kNone as well as a value the switch does not name.
const char* DecisionWord(ESprtDecision decision) {
    switch (decision) {
        case ESprtDecision::kAcceptH0:
            return "H0";
        case ESprtDecision::kAcceptH1:
            return "H1";
        default:
            return "none";
    }
}

// The pair counts under the names Stats gives them.
void PairCounts(CJsonWriter& json, const CPairCounts& pairs) {
    // Names and counts are matched by index alone, so the order here must be that of CPairCounts.
    // The loop runs to the size of pairs, and a count without a name would read past this array.
    static const char* const kNames[] = {"LL", "LD", "DD/WL", "WD", "WW"};
    for (size_t k = 0; k < pairs.size(); ++k) json.Member(kNames[k], pairs[k]);
}

// A figure, null when it is not known.
void Figure(CJsonWriter& json, const char* key, bool known, double value) {
    // The key is written in both cases: a reader finds the member in place and tests it for null,
    // not for absence.
    json.Key(key);
    if (known) {
        json.Number(value);
    } else {
        json.Null();
    }
}

// A figure that is -1 when not known.
void Figure(CJsonWriter& json, const char* key, double value) {
    // 0 is a known figure and is written as a number. A figure that can be negative, such as an
    // Elo of -35, would turn into null here and has to go through the form with the known flag.
    Figure(json, key, value >= 0, value);
}

// The game pairs as Stats shows them, null when there are none.
void PairFigures(CJsonWriter& json, const char* key, const SPairFigures& pairs, bool withSide) {
    json.Key(key);
    if (!pairs.shown) {
        json.Null();
        return;
    }
    json.BeginObject();
    // The side is named for the SPRT's pairs. In a player's object it is left out, since the
    // number and name beside it already tell whose pairs they are.
    if (withSide) json.Member("side", pairs.side);
    json.Member("against", pairs.against);
    PairCounts(json, pairs.pairs);
    json.EndObject();
}

// One field of a CSV row (RFC 4180): quoted when it holds a comma, a
// quote or a line end, its quotes doubled.
std::string CsvField(const std::string& text) {
    // Plain text passes through unchanged. Otherwise the field is wrapped and its quotes doubled:
    // the three characters a"b become "a""b". A line end stays as it is inside the quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvRow(std::initializer_list<std::string> fields) {
    std::string row;
    // The comma is put in once the row holds text, so the first field must not be empty or the
    // second would follow it without a comma. Csv keeps to this by starting with the game's
    // number, and its header with "number".
    for (const std::string& field : fields) row += (row.empty() ? "" : ",") + CsvField(field);
    return row + "\n";
}

}  // namespace

std::string CResultsExport::NameOf(uint32_t number) const {
    const CPlayer* player = m_tourney.FindPlayer(number);
    return player != nullptr ? player->Name : std::string("?");
}

std::string CResultsExport::Json(int64_t now) const {
    CJsonWriter json;
    json.BeginObject();
    json.Member("format", "zorvane results");
    json.Member("version", int64_t{kJsonVersion});
    // The time is broken down once, so date and clock come from the same instant. The text made
    // from it carries no zone offset.
    const platform::SCalendarTime at = platform::LocalTime(now);
    json.Member("written", FormatText("%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day,
                                      at.hour, at.minute, at.second));
    Tourney(json);
    Standings(json);
    Ratings(json);
    Sprt(json);
    Stats(json);
    json.EndObject();
    return json.Text();
}

void CResultsExport::Tourney(CJsonWriter& json) const {
    uint32_t ready = 0;
    for (const CGame& game : m_tourney.Games()) ready += game.IsReady() ? 1 : 0;
    // More games can be ready than are scheduled. Raising scheduled to ready keeps the unsigned
    // subtraction for games_to_play from wrapping: with 10 scheduled and 12 ready, scheduled
    // becomes 12 and 0 are left to play.
    const uint64_t scheduled = std::max<uint64_t>(m_tourney.GamesScheduled(), ready);
    json.Key("tourney");
    json.BeginObject();
    json.Member("name", m_tourney.Name());
    json.Member("type", FormatTourneyType(m_tourney.Type()));
    json.Member("players", static_cast<uint32_t>(m_tourney.Players().size()));
    json.Member("rounds", m_tourney.Rounds());
    json.Member("sub_rounds", m_tourney.SubRounds());
    json.Member("time_control", m_tourney.TimeControlText());
    json.Member("games", static_cast<uint32_t>(m_tourney.Games().size()));
    json.Member("games_scheduled", static_cast<int64_t>(scheduled));
    json.Member("games_played", ready);
    json.Member("games_to_play", static_cast<int64_t>(scheduled - ready));
    json.Member("games_being_played", static_cast<uint32_t>(m_tourney.GamesInPlay().size()));
    json.Member("state", StateWord(m_tourney.State()));
    json.Member("sprt_decided", m_tourney.Sprt().Decision() != ESprtDecision::kNone);
    json.EndObject();
}

void CResultsExport::Standings(CJsonWriter& json) const {
    std::vector<const CPlayer*> players;
    for (const CPlayer& player : m_tourney.Players()) players.push_back(&player);
    // Pointers are sorted, not players, so the tourney's own list keeps its order. The sort is
    // stable: players who share a rank stay in the order of that list, and the same tourney gives
    // the same output.
    std::stable_sort(players.begin(), players.end(),
                     [](const CPlayer* a, const CPlayer* b) { return a->Rank < b->Rank; });
    json.Key("standings");
    json.BeginArray();
    for (const CPlayer* player : players) {
        json.BeginObject();
        json.Member("rank", player->Rank);
        json.Member("number", player->Number);
        json.Member("name", player->Name);
        json.Member("games", player->GamesPlayed);
        // Kept in quarter points.
        json.Member("points", player->Points / 4.0);
        json.Member("percent", player->Percentage);
        json.Member("buchholz", player->Buchholz / 4.0);
        // Sonneborn-Berger adds half the score of a drawn opponent, and half of a half point is a
        // quarter, which is why whole or half points would not be fine enough.
        json.Member("sonneborn_berger", player->SonnebornBerger / 4.0);
        json.EndObject();
    }
    json.EndArray();
}

void CResultsExport::Ratings(CJsonWriter& json) const {
    CTourneyRatings ratings(m_tourney);
    // The fit has to run before the list order and the ratings are read below, and before
    // HeadToHead, which requires fitted ratings.
    ratings.Fit();
    json.Key("ratings");
    json.BeginObject();
    json.Member("games", ratings.Games());
    json.Member("scale", "the players' mean at 0");
    json.Member("interval", 0.95);
    json.Member("prior_draws", CRatingFit::kPriorDraws);
    json.Key("players");
    json.BeginArray();
    uint32_t rank = 0;
    for (uint32_t number : ratings.ListOrder()) {
        const SRating& rating = ratings.RatingOf(number);
        const bool rated = rating.Rated();
        const CHeadToHead record(ratings.RecordOf(number));
        json.BeginObject();
        // The counter moves on for rated players alone, so the ranks have no gaps: rated, unrated,
        // rated gives 1, null, 2. Two rated players with the same Elo still get different ranks,
        // by their place in the list order.
        Figure(json, "rank", rated, rated ? ++rank : 0);
        json.Member("number", number);
        json.Member("name", NameOf(number));
        json.Member("rated", rated);
        // Elo and the bounds may be negative, so whether they are known is told by the rated flag
        // and not by their sign.
        Figure(json, "elo", rated, rating.elo);
        Figure(json, "error", rated, rating.error);
        // The interval is symmetric: an Elo of 35 with an error of 20 gives low 15 and high 55.
        Figure(json, "low", rated, rating.elo - rating.error);
        Figure(json, "high", rated, rating.elo + rating.error);
        // Null for a rated player, so the member exists in both cases, like the figures above it.
        json.Key("why_not_rated");
        if (rated) {
            json.Null();
        } else {
            json.String(CRatingsReport::ReasonText(rating.reason));
        }
        json.Member("games", record.Games());
        // Without games there is no score (Ratings shows "-").
        Figure(json, "score", record.Games() > 0, record.Score());
        Figure(json, "draws", record.Games() > 0, record.DrawRatio());
        json.EndObject();
    }
    json.EndArray();
    HeadToHead(json, ratings);
    json.EndObject();
}

void CResultsExport::HeadToHead(CJsonWriter& json, const CTourneyRatings& ratings) const {
    // Every pair that met, from the lower number's side.
    json.Key("head_to_head");
    json.BeginArray();
    const uint32_t count = static_cast<uint32_t>(m_tourney.Players().size());
    // Player numbers are taken to run from 1 to the player count without gaps; a higher number
    // would not be visited as first.
    for (uint32_t first = 1; first <= count; ++first) {
        for (uint32_t second : ratings.OpponentsOf(first)) {
            // A pair stands in the opponent lists of both its players. The pair 2 and 5 is written
            // when first is 2 and skipped when first is 5, so it appears once.
            if (second < first) continue;
            const SResultCounts counts = ratings.Between(first, second);
            const CHeadToHead figures(counts);
            const bool difference = figures.HasEloDifference();
            json.BeginObject();
            json.Member("first", NameOf(first));
            json.Member("second", NameOf(second));
            json.Member("games", counts.Games());
            json.Member("wins", counts.wins);
            json.Member("draws", counts.draws);
            json.Member("losses", counts.losses);
            json.Member("score", figures.Score());
            // EloDifference is asked for only when there is one. In the other case the 0 is a
            // filler that Figure drops in favour of null.
            Figure(json, "elo", difference, difference ? figures.EloDifference() : 0);
            // The error needs a difference as well as an error of its own, so elo can be a number
            // while error is null, but not the other way round.
            Figure(json, "error", difference && figures.HasEloError(),
                   difference && figures.HasEloError() ? figures.EloError() : 0);
            json.Member("los", figures.Los());
            json.Member("draw_ratio", figures.DrawRatio());
            json.EndObject();
        }
    }
    json.EndArray();
}

void CResultsExport::Sprt(CJsonWriter& json) const {
    const CTourneySprt& test = m_tourney.Sprt();
    json.Key("sprt");
    json.BeginObject();
    json.Member("on", test.On());
    // With the test off the object holds nothing but "on": false, so a reader must look at "on"
    // before the other members.
    if (!test.On()) {
        json.EndObject();
        return;
    }
    const SSprtParameters& p = test.Parameters();
    json.Member("elo0", p.elo0);
    json.Member("elo1", p.elo1);
    json.Member("alpha", p.alpha);
    json.Member("beta", p.beta);
    // The bounds follow from the parameters alone. They and the decision are written before the
    // games are evaluated, and so are present even when the evaluation is refused.
    const CSprt sprt(p);
    json.Member("lower_bound", sprt.LowerBound());
    json.Member("upper_bound", sprt.UpperBound());
    json.Member("decision", DecisionWord(test.Decision()));
    const SSprtStatus status = test.Evaluate(m_tourney);
    // A refusal ends the object here: the members from "tested" to "llr" are then absent, not
    // null, and the presence of "refusal" tells a reader so.
    if (status.refusal != nullptr) {
        json.Member("refusal", status.refusal);
        json.EndObject();
        return;
    }
    json.Member("tested", NameOf(status.tested));
    json.Key("opponent");
    if (status.opponent != 0) {
        json.String(NameOf(status.opponent));
    } else {
        json.Null();  // a gauntlet: all of the gauntlet player's opponents
    }
    json.Member("form", status.pentanomial ? "pentanomial" : "trinomial");
    // The form decides which members follow: pairs_counted and pairs for the pentanomial test,
    // games_counted with wins, draws and losses for the trinomial one. The llr after them is
    // common to both.
    if (status.pentanomial) {
        json.Member("pairs_counted", status.PairCount());
        json.Key("pairs");
        json.BeginObject();
        PairCounts(json, status.pairs);
        json.EndObject();
    } else {
        json.Member("games_counted", status.games.Games());
        json.Member("wins", status.games.wins);
        json.Member("draws", status.games.draws);
        json.Member("losses", status.games.losses);
    }
    json.Member("llr", status.llr);
    json.EndObject();
}

void CResultsExport::Stats(CJsonWriter& json) const {
    const CTourneyStats stats(m_tourney);
    json.Key("stats");
    json.BeginObject();
    json.Member("games", stats.Games());
    json.Member("ready", stats.ReadyGames());
    // Every kind, in the order Stats names them; games of older files,
    // whose end is not known, last.
    json.Key("ends");
    json.BeginObject();
    for (int kind = 1; kind <= kGameEndKinds; ++kind) {
        // The remainder moves kind 0 to the end: with 4 kinds the loop would give 1, 2, 3 and then
        // 4 % 4 = 0. Kinds with no games are written too, so the set of members does not depend on
        // the games.
        const EGameEnd end = static_cast<EGameEnd>(kind % kGameEndKinds);
        json.Member(GameEndName(end), stats.EndCount(end));
    }
    json.EndObject();
    json.Key("other_ends");
    json.BeginArray();
    for (const auto& other : stats.OtherEnds()) {
        json.BeginObject();
        json.Member("game", other.number);
        json.Member("result", Trim(FormatResult(other.result)));
        json.Member("text", other.text);
        json.EndObject();
    }
    json.EndArray();
    json.Key("players");
    json.BeginArray();
    for (const SPlayerStats& player : stats.Players()) {
        json.BeginObject();
        json.Member("number", player.player);
        json.Member("name", player.name);
        json.Member("games", player.games);
        json.Member("wins", player.wins);
        json.Member("draws", player.draws);
        json.Member("losses", player.losses);
        // This and the two averages below use the form of Figure that turns a negative value into
        // null.
        Figure(json, "score_percent", player.ScorePercent());
        json.Member("time_losses", player.timeLosses);
        json.Member("illegal_moves", player.illegalMoves);
        json.Member("crashes", player.crashes);
        json.Member("unknown", player.unknown);
        json.Member("missed_openings", player.missedOpenings);
        Figure(json, "average_moves", player.AverageMoves());
        Figure(json, "average_seconds", player.AverageSeconds());
        PairFigures(json, "pairs", stats.Pairs(m_tourney, player.player), false);
        json.EndObject();
    }
    json.EndArray();
    // The pairs of the SPRT's tested side, as Stats shows them.
    PairFigures(json, "pairs", stats.Pairs(m_tourney), true);
    json.EndObject();
}

std::string CResultsExport::Csv() const {
    // The header and the rows below are two separate lists of 15 fields matched by position alone;
    // a column added to one must go to the same place in the other.
    std::string csv = CsvRow({"number", "round", "sub_round", "white", "black", "status", "result",
                              "end", "termination", "plies", "moves", "seconds", "opening_file",
                              "opening_index", "opening_missed"});
    for (const CGame& game : m_tourney.Games()) {
        const bool ready = game.IsReady();
        const SGameEnd& end = game.End;
        // A length of 0 plies counts as not known and leaves both plies and moves empty.
        const bool plies = ready && end.plies > 0;
        const bool opening = !game.OpeningFile.empty();
        // Fields that do not apply are left empty so that the row keeps its 15 columns: a
        // sub-round of 0, negative seconds, or the result and end of a game that is not ready.
        // Seconds of 0 are written. Moves are plies halved and rounded up: 81 plies give 41 moves,
        // 80 give 40. The missed flag needs a ready game with an opening file; without them it is
        // empty, which differs from "0".
        csv += CsvRow({std::to_string(game.Number), std::to_string(game.Round),
                       game.SubRound == 0 ? std::string() : std::to_string(game.SubRound),
                       game.WhiteName, game.BlackName, FormatStatus(game.Status),
                       ready ? Trim(FormatResult(game.Result)) : std::string(),
                       ready ? GameEndName(end.kind) : std::string(), ready ? end.text : "",
                       plies ? std::to_string(end.plies) : "",
                       plies ? std::to_string((end.plies + 1) / 2) : "",
                       ready && end.seconds >= 0 ? std::to_string(end.seconds) : "",
                       game.OpeningFile, opening ? std::to_string(game.OpeningIndex) : "",
                       ready && opening ? (game.OpeningMissed ? "1" : "0") : ""});
    }
    return csv;
}

bool CResultsExport::Write(const std::string& path) const {
    // The lowered copy serves the extension test alone; the file is written under the path as it
    // was given.
    const std::string lower = LowerAscii(path);
    const auto endsWith = [&lower](const std::string& extension) {
        // The path must be longer than the extension, which also keeps the subtraction below from
        // wrapping. A path that is just ".json" is therefore refused.
        return lower.size() > extension.size() &&
               lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0;
    };
    bool written = false;
    if (endsWith(".json")) {
        // The whole document is built in memory before ReplaceFile is called, and the same holds
        // for the CSV text below.
        written = platform::ReplaceFile(path, Json(platform::Now()));
    } else if (endsWith(".csv")) {
        written = platform::ReplaceTextFile(path, Csv());
    } else {
        g_pOutput->Printf("Export writes a .json or a .csv file; '%s' is neither.\n", path.c_str());
        // This return comes before the shared message below, which speaks of a file that could not
        // be written and would mislead here.
        return false;
    }
    if (!written) {
        g_pOutput->Printf(
            "Can't write the file '%s': check that its folder exists and may be "
            "written.\n",
            path.c_str());
    }
    return written;
}
