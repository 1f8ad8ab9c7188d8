// fakewinboard: a stand-in for WinBoard in the runner's tests. It needs no
// X display and no engines; it takes WinBoard's command line as the game
// batch file writes it and, in its current directory (its two files of the
// test, "fakegui.log" and "fakegui.cfg", in the directory above it when
// that is a tourney's game folder, "games-...", so that a test finds them
// in the tourney's files directory):
//
// 1. Appends the command line it received (on Windows the raw command line
//    after its own name, as WinBoard reads it; elsewhere its arguments
//    joined by single blanks) as one line to "fakegui.log".
// 2. Chooses its behaviour for this run from "fakegui.cfg", lines of
//        <pgn-file-name-or-*> <behaviour> [argument]
//    The first line whose first word equals the base name of the /sgf= file
//    (for example g3.PGN; letter case counts), is "fcp=" and the first
//    program's name as the game's PGN names White (for example
//    fcp=alpha.exe: the games that engine plays White, whatever tourney they
//    are of), or is "*" wins; without such a line (or without the file) the
//    behaviour is "result 1-0". Behaviours:
//        result <1-0|0-1|1/2-1/2|*> [<text>]  a normal game with that
//                  result; the rest of the line, when given, is the GUI's
//                  termination comment before the result ("{White mates} 1-0")
//        results <r1> <r2> ...  as result, game k of a run getting rk (the
//                  last one for the games after it)
//        timeloss <white|black>  that side loses on time, as XBoard writes
//                  it: "{Black wins on time} 1-0" when White's flag fell
//        illegal <white|black>   that side forfeits for a move XBoard could
//                  not take: "{Xboard: Forfeit due to invalid move: z9z9
//                  (a1a1 via `0, `0) res=0}", as XBoard wrote it in a game
//        enginecrash <white|black>  that side's engine is gone when XBoard
//                  writes to it (White's is XBoard's first engine): "{Error
//                  writing to first chess program}", the other side wins
//        nopgn     "winboard.debug" with its gameends line, but no PGN file
//        noresult  a PGN file without a Result tag (and the gameends line)
//        nodebug [<result>]  never creates "winboard.debug"; writes the PGN
//                  with the result (1-0 when not given) and exits
//        hang      writes the four header lines, then sleeps for ever, or
//                  until its watchdog (below) ends the game
//        crash     writes the header and one line of play, then aborts
//    Lines of the kind
//        <pgn-file-name-or-*> delay <milliseconds>
//    are looked up separately (the first matching delay line counts): the
//    fake sleeps that long after the lines of play of each game, before
//    the game ends, so that a test can act in the middle of a game.
//    Likewise
//        <pgn-file-name-or-*> watchdog <milliseconds>
//    gives a hanging game a watchdog, as the real stand-in has one: when the
//    time has passed, the fake ends the game as the stand-in ends a hung
//    XBoard, with a note, an unfinished game ("*") in the PGN file and the
//    end line, and exits. And
//        <pgn-file-name-or-*> noopening
//    makes the fake ignore the opening it is given, as a GUI that could
//    not load it starts from the initial position. And
//        <pgn-file-name-or-*> crashafter <k>
//        <pgn-file-name-or-*> hangafter <k>
//    play the first k games of a run, then crash (abort) or hang in game
//    k + 1 as crash and hang do in the first ("crash" is "crashafter 0").
// 3. Plays the games that /mg asks for (1 without it), as the GUI's match
//    mode does: colours alternate, the first engine White in the first
//    game; each game starts from the opening given (/lgf= and /lgi=, or
//    /lpf= and /lpi=): a positive index gives every game the same one, -1
//    the next opening each game, -2 the next each second game, from the
//    file's first.
// 4. Writes "winboard.debug" (or the file named by /debugFile=) as the
//    stand-in does: four header lines at once (the runner skips four), a
//    few lines of play for each game, in a run of several games a line
//    "winboard: game <k> of <n> ended: <result>" after each game's PGN,
//    and at the end one line beginning with "gameends", followed by the
//    result of every game played (of the one game, for a single game);
//    then it exits, which releases the file. Lines end in "\n".
// 5. Appends each game to the /sgf= file in one write as it ends: the tags
//    Event, Site, Date, Round (the game's number in the run, as the GUI's
//    match counts), White, Black and Result in this order (White and Black
//    are the first word of /fcp and /scp, without directories and quotes,
//    swapped in every second game), a blank line, a short move list ending
//    in the result, each line ending in "\n". Given an opening, the game
//    starts from it as the GUI's would: SetUp and FEN tags for a position
//    that is not the initial one, the opening's moves, then two moves more.
//
// Exit status: 0, or 2 when the command line has no /sgf= file.
//
// "fakewinboard --print-arguments <arguments>" instead prints each argument
// as the C runtime split the command line, one per line, and exits: the
// tests of how the platform layer passes arguments to a program.
// "fakewinboard --fail <status> <out> <err>" writes the line out to standard
// output, then the line err to standard error, and exits with status.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "openings/OpeningCheck.h"
#include "openings/OpeningSuite.h"
#include "platform/Platform.h"

namespace {

const char kDefaultDebugFile[] = "winboard.debug";

struct SBehaviour {
    std::string kind = "result";
    std::string argument = "1-0";
    std::vector<std::string> results;  // of "results": game k's is results[k - 1]
    long delayMilliseconds = 0;
    long watchdogMilliseconds = 0;  // 0: a hanging game hangs for ever
    bool ignoreOpening = false;
    std::string comment;  // the termination comment, without braces
    // The games played before the run crashes or hangs; -1: it does not.
    long stopAfter = -1;
    bool stopByCrash = false;
};

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file of the test: in the current directory, or the one above it when
// the current one is a tourney's game folder.
std::string TestFile(const std::string& name) {
    const std::string here = platform::CurrentDirectory();
    return BaseName(here).rfind("games-", 0) == 0 ? "../" + name : name;
}

// The value of /name=value (or "/name value") on the line: quoted values
// lose their quotes; with firstWordOnly, only the first word of a value is
// taken, and a double-quoted word may hold blanks.
std::string OptionValue(const std::string& line, const std::string& name, bool firstWordOnly) {
    size_t at = 0;
    for (;;) {
        at = line.find("/" + name, at);
        if (at == std::string::npos) return std::string();
        bool wordStart = at == 0 || line[at - 1] == ' ';
        size_t after = at + name.size() + 1;
        if (wordStart && after < line.size() && (line[after] == '=' || line[after] == ' ')) {
            at = line.find_first_not_of(" =", after);
            break;
        }
        at = after;
    }
    if (at == std::string::npos) return std::string();
    if (line[at] == '\'') {
        ++at;
        if (!firstWordOnly) return line.substr(at, line.find('\'', at) - at);
    }
    if (line[at] == '"') {
        ++at;
        return line.substr(at, line.find('"', at) - at);
    }
    size_t end = line.find_first_of(firstWordOnly ? " '" : " ", at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

SBehaviour ChooseBehaviour(const std::string& pgnName, const std::string& white) {
    SBehaviour behaviour;
    std::ifstream config(TestFile("fakegui.cfg"));
    std::string line;
    bool chosen = false;
    bool delayChosen = false;
    bool watchdogChosen = false;
    bool stopChosen = false;
    while (std::getline(config, line)) {
        std::istringstream words(line);
        std::string name, kind, argument, rest;
        if (!(words >> name >> kind)) continue;
        words >> argument;
        std::getline(words >> std::ws, rest);
        if (name != pgnName && name != "*" && name != "fcp=" + white) continue;
        if (kind == "noopening") {
            behaviour.ignoreOpening = true;
        } else if (kind == "delay") {
            if (!delayChosen) behaviour.delayMilliseconds = std::atol(argument.c_str());
            delayChosen = true;
        } else if (kind == "watchdog") {
            if (!watchdogChosen) behaviour.watchdogMilliseconds = std::atol(argument.c_str());
            watchdogChosen = true;
        } else if (kind == "crashafter" || kind == "hangafter") {
            if (!stopChosen) {
                behaviour.stopAfter = std::atol(argument.c_str());
                behaviour.stopByCrash = kind == "crashafter";
            }
            stopChosen = true;
        } else if (!chosen) {
            behaviour.kind = kind;
            behaviour.argument = argument;
            behaviour.comment = rest;
            if (kind == "results") {
                behaviour.kind = "result";
                std::istringstream all(argument + " " + rest);
                for (std::string result; all >> result;) behaviour.results.push_back(result);
                behaviour.comment.clear();
            }
            chosen = true;
        }
    }
    // A crash or hang is one after no game played.
    if (behaviour.kind == "crash" || behaviour.kind == "hang") {
        if (!stopChosen) behaviour.stopAfter = 0;
        behaviour.stopByCrash = behaviour.kind == "crash";
    }
    return behaviour;
}

// The texts XBoard writes when a side loses on time, forfeits a move it
// could not take, or its engine is gone: the behaviour becomes a game with
// its result and comment.
void TakeXBoardEnding(SBehaviour& behaviour) {
    const bool white = behaviour.argument != "black";
    const std::string winner = white ? "0-1" : "1-0";
    if (behaviour.kind == "timeloss") {
        behaviour.comment = white ? "Black wins on time" : "White wins on time";
    } else if (behaviour.kind == "illegal") {
        behaviour.comment = "Xboard: Forfeit due to invalid move: z9z9 (a1a1 via `0, `0) res=0";
    } else if (behaviour.kind == "enginecrash") {
        behaviour.comment =
            std::string("Error writing to ") + (white ? "first" : "second") + " chess program";
    } else {
        return;
    }
    behaviour.kind = "result";
    behaviour.argument = winner;
}

// One write, as the GUI appends each game: a reader never sees half of it.
void Append(const std::string& path, const std::string& text) {
    platform::AppendToFile(path, text);
}

std::string Today() {
    const platform::SCalendarTime now = platform::LocalTime(platform::Now());
    std::ostringstream text;
    text << std::setfill('0') << std::setw(4) << now.year << '.' << std::setw(2) << now.month << '.'
         << std::setw(2) << now.day;
    return text.str();
}

// The opening index of game (from 1) of a run, as the GUI's match counts:
// a positive index for every game, -n the next opening every n games from
// the first.
long OpeningIndex(long index, long game) { return index >= 0 ? index : (game - 1) / -index + 1; }

// The tags that set up the game's start, a blank line, and its moves: the
// opening given on the command line for this game of the run (unless
// ignored), then two moves more.
std::string Play(const std::string& line, long game, bool ignoreOpening) {
    const char kUsual[] = "\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 ";
    const bool positions = !OptionValue(line, "lpf", false).empty();
    const std::string file = OptionValue(line, positions ? "lpf" : "lgf", false);
    const long index =
        OpeningIndex(std::atol(OptionValue(line, positions ? "lpi" : "lgi", true).c_str()), game);
    SOpeningLine opening;
    std::string why;
    if (ignoreOpening || file.empty() || index <= 0 ||
        !COpeningSuite().ReadOpening(file, static_cast<uint32_t>(index), opening, why)) {
        return kUsual;
    }
    CChessPosition position = opening.start;
    for (const SChessMove& move : opening.moves) position.Play(move);
    std::vector<SChessMove> moves = opening.moves;
    for (int k = 0; k < 2; ++k) {
        const std::vector<SChessMove> legal = position.LegalMoves();
        if (legal.empty()) break;
        moves.push_back(legal.front());
        position.Play(legal.front());
    }
    std::string tags;
    if (!opening.start.SamePosition(CChessPosition()))
        tags = "[SetUp \"1\"]\n[FEN \"" + opening.start.Fields() + " 0 1\"]\n";
    return tags + "\n" + MovesText(opening.start, moves, moves.size()) + " ";
}

std::string Game(long round, const std::string& white, const std::string& black,
                 const std::string& result, bool withResultTag, const std::string& play,
                 const std::string& comment) {
    std::string game = "[Event \"Computer Chess Game\"]\n[Site \"fakewinboard\"]\n";
    game += "[Date \"" + Today() + "\"]\n[Round \"" + std::to_string(round) + "\"]\n";
    game += "[White \"" + white + "\"]\n[Black \"" + black + "\"]\n";
    if (withResultTag) game += "[Result \"" + result + "\"]\n";
    // XBoard puts its termination comment on a line of its own.
    game += play + (comment.empty() ? std::string() : "\n{" + comment + "} ") + result + "\n\n";
    return game;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
    if (!arguments.empty() && arguments[0] == "--print-arguments") {
        for (size_t i = 1; i < arguments.size(); ++i) {
            platform::WriteStandardOutput(arguments[i] + "\n");
        }
        return 0;
    }
    if (arguments.size() == 4 && arguments[0] == "--fail") {
        platform::WriteStandardOutput(arguments[2] + "\n");
        platform::WriteStandardError(arguments[3] + "\n");
        return std::atoi(arguments[1].c_str());
    }
    const std::string line = platform::RawArguments(argc, argv);
    Append(TestFile("fakegui.log"), line + "\n");

    std::string pgn = OptionValue(line, "sgf", false);
    if (pgn.empty()) return 2;
    const std::string named = OptionValue(line, "debugFile", false);
    const std::string debugFile = named.empty() ? kDefaultDebugFile : named;
    const std::string first = BaseName(OptionValue(line, "fcp", true));
    const std::string second = BaseName(OptionValue(line, "scp", true));
    const long games = std::max(1L, std::atol(OptionValue(line, "mg", true).c_str()));
    SBehaviour behaviour = ChooseBehaviour(BaseName(pgn), first);
    TakeXBoardEnding(behaviour);
    const bool debug = behaviour.kind != "nodebug";

    if (debug) {
        // Replace an old file, header at once.
        std::ofstream file(debugFile, std::ios::binary | std::ios::trunc);
        file << "fakewinboard\nrecorded options: " << line << "\nheader line 3\nheader line 4\n";
    }
    std::string results;
    for (long game = 1; game <= games; ++game) {
        // The first engine has White in the first game, and every second.
        const std::string& white = game % 2 == 1 ? first : second;
        const std::string& black = game % 2 == 1 ? second : first;
        const bool stops = game == behaviour.stopAfter + 1;
        if (stops && !behaviour.stopByCrash) {
            if (behaviour.watchdogMilliseconds <= 0) {
                for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.watchdogMilliseconds));
            Append(debugFile, "winboard: XBoard was ended: the watchdog's time ran out\n");
            Append(pgn, Game(game, white, black, "*", true,
                             Play(line, game, behaviour.ignoreOpening), ""));
            Append(debugFile, "gameends" + results + " *\n");
            return 0;
        }
        std::string result = "*";
        if (behaviour.kind == "result") {
            result = behaviour.results.empty()
                         ? behaviour.argument
                         : behaviour.results[std::min<size_t>(game, behaviour.results.size()) - 1];
        }
        if (!debug) result = behaviour.argument.empty() ? "1-0" : behaviour.argument;
        if (debug) Append(debugFile, "1 >first : new\n2 <first : move e2e4\n");
        if (stops) std::abort();
        if (debug) Append(debugFile, "3 >second: usermove e2e4\n");
        if (behaviour.delayMilliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.delayMilliseconds));
        }
        if (behaviour.kind != "nopgn") {
            Append(pgn, Game(game, white, black, result, behaviour.kind != "noresult",
                             Play(line, game, behaviour.ignoreOpening), behaviour.comment));
        }
        results += " " + result;
        if (debug && games > 1) {
            Append(debugFile, "winboard: game " + std::to_string(game) + " of " +
                                  std::to_string(games) + " ended: " + result + "\n");
        }
    }
    if (debug) Append(debugFile, "gameends" + results + "\n");
    return 0;
}
