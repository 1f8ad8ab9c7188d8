// Fuzz entries for text the program takes apart: PGN files of played
// games, the times of Run and Stop, and the options of Table, Get and Set.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "FuzzEntries.h"
#include "FuzzSupport.h"
#include "base/ArgList.h"
#include "base/GameCodes.h"
#include "command/GetSetCommands.h"
#include "execution/ScheduleTime.h"
#include "gamefiles/PgnText.h"
#include "gamefiles/RunPgn.h"
#include "players/PlayerList.h"
#include "settings/Settings.h"
#include "tables/ResultTable.h"
#include "tables/ResultsExport.h"
#include "tables/TableCommands.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"

// Input: a game's PGN file (or a GUI run's), 0x01, the white name, 0x01,
// the black name.
int FuzzPgn(const uint8_t* data, size_t size) {
    FuzzScratchDirectory();
    const std::vector<std::string> parts = FuzzParts(data, size, 3);
    const int32_t result = ReadPgnResult(parts[0]);
    SGameTags tags;
    tags.event = parts[1] + parts[2];
    tags.number = 7;
    tags.round = 3;
    tags.subRound = 2;
    tags.withSubRound = size % 2 == 0;
    tags.white = parts[1];
    tags.black = parts[2];
    // Rewriting the tags never changes the result the file gives.
    if (ReadPgnResult(RewriteGameTags(parts[0], tags)) != result) std::abort();
    EscapePgnString(parts[0]);
    // Read as a GUI run's PGN file, the games hold the whole text but its
    // leading blank lines, in order, nothing lost or doubled.
    std::string joined;
    for (const SRunPgnGame& game : SplitRunPgn(parts[0])) joined += game.text;
    if (joined.size() > parts[0].size() ||
        parts[0].compare(parts[0].size() - joined.size(), joined.size(), joined) != 0)
        std::abort();
    return 0;
}

// Input: a date, 0x01, a time of day, 0x01, the moment that is now (seconds
// since 1970, as decimal text; taken between 1970 and 2100).
int FuzzScheduleTime(const uint8_t* data, size_t size) {
    FuzzScratchDirectory();
    const std::vector<std::string> parts = FuzzParts(data, size, 3);
    int64_t now = 0;
    for (char c : parts[2]) {
        if (c >= '0' && c <= '9') now = (now * 10 + (c - '0')) % 4102444800;
    }
    int64_t time = 0;
    if (ParseScheduleTime(parts[0], parts[1], now, time)) FormatScheduleTime(time);
    if (ParseScheduleTime(std::string(), parts[1], now, time)) FormatScheduleTime(time);
    FormatScheduleTime(now);
    return 0;
}

namespace {

// A round robin of three players with two results, for the table options.
void FillTourney(CTourney& tourney) {
    tourney.SetVariable("Type", "r");
    for (const char* name : {"Alpha", "Beta", "Gamma"}) tourney.AddPlayer(CPlayer(name));
    tourney.CreateRRGames();
    const int32_t results[] = {kResultWhiteWins, kResultDraw};
    for (size_t k = 0; k < std::size(results) && k < tourney.Games().size(); ++k)
        tourney.SetGameResult(tourney.Games()[k].Number, results[k]);
}

void RunCommand(CommandHandler handler, const std::string& line, const SCommandTargets& targets,
                std::unique_lock<std::mutex>& lock) {
    CArgList args(line, true);
    bool running = true;
    SCommandContext context(args, line, targets, lock, running);
    handler(context);
}

}  // namespace

// Input: the arguments of a Table line, 0x01, Get lines, 0x01, Set lines,
// 0x01, Ratings lines (the arguments after the command word, one line
// each). The table is written, text and HTML, with the options they leave;
// Sprt shows the test that Set left; the results are exported as JSON and
// CSV.
int FuzzTableGetSet(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = FuzzParts(data, size, 4);
    CFuzzSettings settings;
    CTourney tourney("Fuzz");
    FillTourney(tourney);
    CPlayerList players(&tourney);
    CResultTable table(tourney);
    SCommandTargets targets;
    targets.tourney = &tourney;
    targets.players = &players;
    targets.table = &table;
    std::mutex mutex;
    std::unique_lock<std::mutex> lock(mutex);
    for (const std::string& line : FuzzLines(parts[2])) {
        RunCommand(CmdSet, "Set " + line, targets, lock);
    }
    for (const std::string& line : FuzzLines(parts[1])) {
        RunCommand(CmdGet, "Get " + line, targets, lock);
    }
    for (const std::string& line : FuzzLines(parts[3])) {
        RunCommand(CmdRatings, "Ratings " + line, targets, lock);
    }
    RunCommand(CmdSprt, "Sprt", targets, lock);
    tourney.SettleForTable();
    for (bool html : {true, false}) {
        table.ParseOptions(CArgList("Table " + parts[0], true), html);
        table.SetHTML(html);
        table.Write("stdout");
    }
    // The exported figures of whatever the lines made of the tourney.
    const CResultsExport results(tourney);
    if (results.Json(0).empty() || results.Csv().empty()) std::abort();
    return 0;
}
