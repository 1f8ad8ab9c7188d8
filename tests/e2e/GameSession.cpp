/*
 * Drives a zorv session for the end-to-end tests and builds the text they expect from it. SetUp
 * writes the settings and engine list, then starts the program and reads up to its first prompt,
 * so a test begins with earlier output consumed. Commands then go through the session as typed
 * lines. Replies are cut out of its output stream by markers or awaited texts, and compared with
 * boxes laid out here character for character.
 */
#include "GameSession.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Fills up with spaces but never cuts: a text longer than width comes back whole.
std::string Padded(const std::string& text, size_t width) {
    std::string padded = text;
    if (padded.size() < width) padded.resize(width, ' ');
    return padded;
}

}  // namespace

const char* const kThreeEnginesIni =
    "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n"
    "\"beta.exe xb\" /name=Beta /fd=/engines/beta\n"
    "\"gamma.exe\" /name=Gamma\n"
    "}\n";

CGameSession::CGameSession() : session({SZorvBuild::UnderTest().fakeWinboard}) {}

void CGameSession::SetUp() {
    const std::string gui = session.Build().ProgramName("fakewinboard");
    session.WriteFile("ZORV.ini", FastRunnerSettings(session.TargetPathOf(gui)));
    session.WriteFile("engines.ini", kThreeEnginesIni);
    session.Start();
    session.ReadUntilPrompt();
}

// extra is appended as it stands, so each line in it must bring its own newline.
std::string FastRunnerSettings(const std::string& gui, const std::string& extra) {
    return "WinboardPath " + gui +
           "\n"
           "RunnerInterval 100\n"
           "RunnerStartPause 5000\n"
           "RunnerEndPause 0\n"
           "RunnerIdlePause 100\n" +
           extra;
}

// Needs engines.ini in place, as SetUp leaves it. Its three engines give three games.
void CGameSession::CreateRoundRobin() {
    session.Command("ReadPlayers engines.ini");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("CreateRRGames");
}

// Returns what was printed up to text, which may include output of a running game from before line
// was handled.
std::string CGameSession::SendUntil(const std::string& line, const std::string& text) {
    session.Send(line + "\n");
    return session.ReadUntil(text);
}

std::string CGameSession::Query(const std::string& line) { return QueryDuringRun(session, line); }

std::string QueryDuringRun(CZorvSession& session, const std::string& line) {
    // A new number for each query keeps a marker from matching an earlier one; the newline after
    // it tells 1 from 10.
    static int queries = 0;
    const std::string marker = "end-of-query-" + std::to_string(++queries);
    session.Send(line + "\ncom " + marker + "\n");
    std::string text = session.ReadUntil("com " + marker + "\n");
    session.ReadUntil(marker + "\n");
    // Cuts the echoed marker command: 5 is "com " and the newline.
    text.resize(text.size() - marker.size() - 5);
    // What came before the echo of line was printed before line ran.
    const size_t echo = text.rfind(line + "\n");
    if (echo != std::string::npos) text.erase(0, echo);
    const std::string prompt = "\n> ";
    // Several prompts can pile up at the end. "saved.\n\n> " becomes "saved.\n", so the reply
    // keeps its own newline.
    while (text.size() >= prompt.size() &&
           text.compare(text.size() - prompt.size(), prompt.size(), prompt) == 0) {
        text.resize(text.size() - prompt.size());
    }
    return text;
}

std::string CGameSession::GameFile(const std::string& name, const std::string& filesDir) const {
    return session.TargetPathOf(session.GameFolder(filesDir) + name);
}

// Sleeps 10 ms between looks, so it gives up after about 20 seconds plus the time condition itself
// takes. The last look comes after the last sleep.
bool CGameSession::WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        usleep(10000);
    }
    return condition();
}

std::string CGameSession::StartBox(int number, const std::string& white, const std::string& black,
                                   const std::string& bat, const std::string& pgn) {
    const std::string stars(70, '*');
    return "\n" + stars + "\nStarting game no. " + std::to_string(number) +
           "\nWhite: " + Padded(white, 20) + " Black: " + Padded(black, 20) +
           "\nBat: " + Padded(bat, 22) + "\nPgn: " + Padded(pgn, 22) + "\n" + stars + "\n\n> ";
}

std::string CGameSession::ResultBox(int number, const std::string& white, const std::string& black,
                                    const std::string& result) {
    const std::string stars(54, '*');
    return "\n" + stars + "\nGame " + std::to_string(number) + ": " + white + " - " + black +
           " : " + result + "\n" + stars + "\n> ";
}

std::vector<std::string> CGameSession::Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream text(session.ReadFile(name));
    std::string line;
    while (std::getline(text, line)) lines.push_back(line);
    return lines;
}

// Finds processes by the program file they run, so only those started from this session's own
// fakewinboard count.
std::vector<int> CGameSession::GuiProcesses() const {
    std::vector<int> found;
    const std::string gui = session.PathOf("fakewinboard");
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        // A process that has ended or can't be read gives an empty path, which matches nothing.
        if (fs::read_symlink(entry.path() / "exe", ignored).string() == gui) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

::testing::AssertionResult InOrder(const std::string& text,
                                   const std::vector<std::string>& pieces) {
    size_t position = 0;
    for (const std::string& piece : pieces) {
        const size_t found = text.find(piece, position);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure()
                   << "missing (in this order) \"" << piece << "\" in:\n"
                   << text;
        }
        // Going on behind the piece found means a piece listed twice must occur twice.
        position = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}
