#include "tools/winboard/StandIn.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/TextUtil.h"
#include "tools/winboard/DebugFile.h"
#include "tools/winboard/Display.h"
#include "tools/winboard/EngineCheck.h"
#include "tools/winboard/OptionProbe.h"
#include "tools/winboard/PgnCheck.h"
#include "tools/winboard/Watchdog.h"

namespace {

// Our files, all in the current directory (the tourney's files directory).
// The private ones are named after the debug file ("winboard.debug" gives
// "winboard.xboard.debug"; "g7.debug" gives "g7.xboard.debug"), so that
// games played at once in the same directory share none.
const char kDebugSuffix[] = ".debug";
const char kXBoardDebugSuffix[] = ".xboard.debug";
const char kXBoardOutputSuffix[] = ".xboard.out";
const char kXvfbOutputSuffix[] = ".xvfb.out";
const char kProbeOutputSuffix[] = ".probe.out";
const char kViewStem[] = "winboard";

const int64_t kLookMilliseconds = 200;

// XBoard's debug line as each game of its match begins.
const char kNewGameLine[] = "New game (";

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word.find(' ') == std::string::npos && !word.empty() ? word : "'" + word + "'";
    }
    return text;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The debug file's name without its ".debug".
std::string StemOf(const std::string& debugFile) {
    const std::string suffix = kDebugSuffix;
    if (debugFile.size() > suffix.size() &&
        debugFile.compare(debugFile.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return debugFile.substr(0, debugFile.size() - suffix.size());
    }
    return debugFile;
}

std::string TimeStamp() {
    platform::SCalendarTime now = platform::LocalTime(platform::Now());
    return FormatText("%04d-%02d-%02d ", now.year, now.month, now.day) +
           FormatText("%02d:%02d:%02d", now.hour, now.minute, now.second);
}

const char kDebianGames[] = "/usr/games";
const char kDebianXBoard[] = "/usr/games/xboard";

}  // namespace

std::atomic<bool> CStandIn::s_quit{false};

CStandIn::CStandIn() : m_stem(kViewStem) {}

CStandIn::~CStandIn() = default;

std::string CStandIn::FindXBoard() {
    std::string xboard = CEngineCheck::SearchPath("xboard");
    if (xboard.empty() && platform::IsProgramFile(kDebianXBoard)) {
        xboard = kDebianXBoard;
        // XBoard starts the adapter of UCI engines (polyglot) by name, and
        // Debian installs it beside XBoard: a PATH without that directory
        // (root's) would make every UCI engine fail to start.
        std::string path;
        platform::GetEnvironment("PATH", path);
        platform::SetEnvironment("PATH", path.empty() ? kDebianGames : path + ":" + kDebianGames);
    }
    return xboard;
}

int CStandIn::Run(const std::string& commandLine) {
    // A first reading without asking XBoard: enough for the options of our
    // own, which decide whether there is a game at all.
    CCommandLine line(nullptr);
    line.Parse(commandLine);
    CGameSetup first;
    std::vector<std::string> ignored;
    first.Read(line, ignored);
    if (first.view) return View(commandLine);
    return Play(commandLine, first);
}

int CStandIn::View(const std::string& commandLine) {
    if (!CDisplay::UserDisplayUsable()) {
        platform::WriteStandardError(
            "winboard: no display to show the games on (DISPLAY is not set or not usable).\n");
        return 1;
    }
    std::string xboard = FindXBoard();
    if (xboard.empty()) {
        platform::WriteStandardError("winboard: XBoard is not installed.\n");
        return 1;
    }
    COptionProbe probe(xboard, m_stem + kProbeOutputSuffix);
    CCommandLine line([&probe](const std::string& name) { return probe.KindOf(name); });
    line.Parse(commandLine);
    CGameSetup setup;
    std::vector<std::string> notes;
    setup.Read(line, notes);
    for (const std::string& note : notes) platform::WriteStandardError("winboard: " + note + "\n");
    std::unique_ptr<platform::CProcess> viewer =
        platform::StartDetached(xboard, setup.ViewArguments(), std::string());
    if (!viewer) {
        platform::WriteStandardError("winboard: XBoard could not be started.\n");
        return 1;
    }
    while (viewer->IsRunning() && !s_quit) platform::SleepMilliseconds(kLookMilliseconds);
    viewer->Kill();
    return 0;
}

int CStandIn::Play(const std::string& commandLine, const CGameSetup& first) {
    m_stem = StemOf(first.debugFile);
    m_display = std::make_unique<CDisplay>(m_stem + kXvfbOutputSuffix);
    CDebugFile log(first.debugFile, first.debug);
    log.Begin({"Zorvane's WinBoard stand-in; the game is played by XBoard.",
               "Command line: " + commandLine, "Started " + TimeStamp() + ".",
               "XBoard's own lines follow, with every game-end word broken up."});
    if (first.pgnFile.empty()) {
        log.Note("no PGN file given (/sgf=): there is no game to play");
        log.Finish("*");
        return 1;
    }
    m_gamesBefore = CPgnCheck::CompleteResults(first.pgnFile).size();
    std::string commands[2];
    static const char* const kSides[2] = {"first", "second"};
    for (int side = 0; side < 2; ++side) {
        CEngineCheck check;
        if (!check.Check(first.engines[side].dir, first.engines[side].command)) {
            log.Note(std::string("the ") + kSides[side] +
                     " engine cannot be started: " + check.Reason());
            return Finish(first, log);
        }
        commands[side] = check.Resolved();
    }
    std::string xboard = FindXBoard();
    if (xboard.empty()) {
        log.Note("XBoard is not installed");
        return Finish(first, log);
    }
    if (!m_display->Open(log)) return Finish(first, log);

    COptionProbe probe(xboard, m_stem + kProbeOutputSuffix);
    CCommandLine line([&probe](const std::string& name) { return probe.KindOf(name); });
    line.Parse(commandLine);
    CGameSetup setup;
    std::vector<std::string> notes;
    setup.Read(line, notes);
    for (const std::string& note : notes) log.Note(note);

    const std::string xboardDebugFile = m_stem + kXBoardDebugSuffix;
    const std::string xboardOutputFile = m_stem + kXBoardOutputSuffix;
    if (!platform::FullPath(xboardDebugFile, m_xboardDebugPath)) {
        m_xboardDebugPath = xboardDebugFile;
    }
    platform::DeleteFile(m_xboardDebugPath);
    platform::DeleteFile(xboardOutputFile);
    std::vector<std::string> arguments =
        setup.GameArguments(commands[0], commands[1], m_xboardDebugPath);
    log.Note("starting " + xboard + " " + Joined(arguments));
    std::unique_ptr<platform::CProcess> process =
        platform::StartDetachedLogged(xboard, arguments, std::string(), xboardOutputFile);
    if (!process) {
        log.Note("XBoard could not be started");
        return Finish(setup, log);
    }
    std::string reason = Watch(*process, setup, log);
    // Also ends engines that outlived XBoard.
    process->Kill();
    CopyNewOutput(log);
    log.FlushOutput();
    if (!reason.empty()) log.Note("XBoard was ended: " + reason);
    std::string output = ReadWholeFile(xboardOutputFile);
    if (!output.empty()) {
        log.Note("XBoard's messages:");
        log.CopyOutput(output);
        log.FlushOutput();
    }
    NoteSavedGames(setup, log);
    return Finish(setup, log);
}

std::string CStandIn::Watch(platform::CProcess& xboard, const CGameSetup& setup, CDebugFile& log) {
    CWatchdog watchdog(setup.baseSeconds, setup.incrementSeconds, setup.movesPerSession);
    log.Note(FormatText(setup.games > 1 ? "watchdog: %lld seconds for each game, "
                                        : "watchdog: %lld seconds for the game, ",
                        static_cast<long long>(watchdog.BudgetMilliseconds() / 1000)) +
             FormatText("%lld seconds of silence",
                        static_cast<long long>(watchdog.SilenceMilliseconds() / 1000)));
    int64_t start = platform::MonotonicMilliseconds();
    int64_t lastOutput = start;
    for (;;) {
        int64_t now = platform::MonotonicMilliseconds();
        if (CopyNewOutput(log)) lastOutput = now;
        // Each game of a run has the budget of one game.
        if (NoteSavedGames(setup, log)) start = now;
        if (!xboard.IsRunning()) return std::string();
        if (s_quit) return "the stand-in was asked to quit";
        std::string reason = watchdog.Check(now - start, now - lastOutput);
        if (!reason.empty()) return reason;
        // Wakes at once when XBoard ends: the game's end is not delayed by
        // a look.
        xboard.WaitForExit(kLookMilliseconds);
    }
}

bool CStandIn::CopyNewOutput(CDebugFile& log) {
    int64_t size = platform::FileSize(m_xboardDebugPath);
    if (size <= m_copied) return false;
    std::ifstream file(m_xboardDebugPath, std::ios::binary);
    file.seekg(m_copied);
    std::string text(static_cast<size_t>(size - m_copied), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    m_copied += static_cast<int64_t>(text.size());
    log.CopyOutput(text);
    m_outputLine += text;
    for (size_t end = m_outputLine.find('\n'); end != std::string::npos;
         end = m_outputLine.find('\n')) {
        if (m_outputLine.compare(0, sizeof kNewGameLine - 1, kNewGameLine) == 0) ++m_gamesBegun;
        m_outputLine.erase(0, end + 1);
    }
    return !text.empty();
}

bool CStandIn::NoteSavedGames(const CGameSetup& setup, CDebugFile& log) {
    const int64_t size = platform::FileSize(setup.pgnFile);
    if (size == m_pgnSize) return false;
    m_pgnSize = size;
    const std::vector<std::string> results = CPgnCheck::CompleteResults(setup.pgnFile);
    bool saved = false;
    while (m_gamesBefore + m_gamesNoted < results.size()) {
        ++m_gamesNoted;
        saved = true;
        if (setup.games > 1) {
            log.Note("game " + std::to_string(m_gamesNoted) + " of " + std::to_string(setup.games) +
                     " ended: " + results[m_gamesBefore + m_gamesNoted - 1]);
        }
    }
    return saved;
}

std::vector<std::string> CStandIn::SavedResults(const CGameSetup& setup) const {
    if (setup.games == 1) {
        // One game is what it always was: any Result tag in the file.
        const std::string result = CPgnCheck::ResultOf(setup.pgnFile);
        return result.empty() ? std::vector<std::string>() : std::vector<std::string>{result};
    }
    std::vector<std::string> results = CPgnCheck::CompleteResults(setup.pgnFile);
    results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(m_gamesBefore, results.size())));
    return results;
}

int CStandIn::Finish(const CGameSetup& setup, CDebugFile& log) {
    // XBoard writes its debug file only once it has opened the display.
    if (m_display) m_display->Release(log, m_copied > 0);
    std::vector<std::string> results = SavedResults(setup);
    const int played = static_cast<int>(results.size());
    // A game was in play when XBoard ended if XBoard had begun a game it did
    // not save (ended by the watchdog or a signal; on SIGTERM XBoard saves
    // the game itself, with "*"). A run that XBoard ended between games (an
    // engine gone: XBoard stops its match) has none; without any game saved
    // the first one counts as in play, as it always did.
    if (played < setup.games && (played == 0 || m_gamesBegun > played)) {
        const int game = played + 1;
        log.Note(setup.games > 1
                     ? FormatText("no result for game %d of %d in ", game, setup.games) +
                           setup.pgnFile + ": the game is recorded as unfinished"
                     : "no result in " + setup.pgnFile + ": the game is recorded as unfinished");
        // The first engine has White in the odd games of a run.
        const std::string first = CEngineCheck::DisplayName(setup.engines[0].command);
        const std::string second = CEngineCheck::DisplayName(setup.engines[1].command);
        if (CPgnCheck::AppendUnfinishedGame(setup.pgnFile, game % 2 == 1 ? first : second,
                                            game % 2 == 1 ? second : first,
                                            setup.games > 1 ? game : 0)) {
            results.push_back("*");
        } else {
            log.Note("cannot write " + setup.pgnFile);
        }
    }
    if (static_cast<int>(results.size()) < setup.games) {
        const std::string first = std::to_string(results.size() + 1);
        const std::string all = std::to_string(setup.games);
        log.Note(static_cast<int>(results.size()) + 1 == setup.games
                     ? "game " + first + " of " + all + " was not begun"
                     : "games " + first + " to " + all + " of " + all + " were not begun");
    }
    RemovePrivateFiles();
    std::string ending;
    for (const std::string& result : results) ending += (ending.empty() ? "" : " ") + result;
    log.Finish(ending.empty() ? "*" : ending);
    return 0;
}

void CStandIn::RemovePrivateFiles() {
    for (const char* suffix : {kXBoardDebugSuffix, kXBoardOutputSuffix, kProbeOutputSuffix}) {
        platform::DeleteFile(m_stem + suffix);
    }
}
