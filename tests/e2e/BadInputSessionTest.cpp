// End to end: every command of the command table given missing, extra and
// garbage arguments, huge and negative numbers, empty words and lines of
// 10,000 characters. Each gives its own message or a clear one, and none
// crashes or changes anything without saying so.
//
// Every run starts from the same small tourney (three players, a round
// robin, game 3 spooled). After each line the state is listed (games,
// players, every setting and variable, aliases, the player list, the
// files); lines that must change nothing are run one after another in one
// session and each listing is compared with the one taken before them.
#include <signal.h>

#include <filesystem>
#include <set>

#include "GameSession.h"

namespace {

namespace fs = std::filesystem;

struct SBadLine {
    const char* line;
    const char* output;  // after the echo of the line; "{DIR}" is the session directory
};

// Lines that change nothing.
const SBadLine kUnchanging[] = {
    {"unalias x y z", "Can't find alias 'x'\n"},
    {"unalias \"\"", "Can't find alias ''\n"},
    {"reml", "Could not find file ''.\n"},
    {"reml x y z", "Could not find file 'x'.\n"},
    {"createg", "Tourney type not Gauntlet.\n"},
    {"createg -1", "Tourney type not Gauntlet.\n"},
    {"com", "\n"},
    {"sleep", ""},
    {"sleep x y z", ""},
    {"sleep -1", ""},
    {"sleep -99999999999", ""},
    {"pair x y z",
     "This command has only effect on swiss tourneys. Try CreateRRGames or CreateGauntletGames "
     "instead.\n"},
    {"pair Alpha Beta",
     "This command has only effect on swiss tourneys. Try CreateRRGames or CreateGauntletGames "
     "instead.\n"},
    {"createb x y z", "1 brackets created.\n\nBracket  1 (0.0)\n     1. Alpha          \n"},
    {"showb x y z", ""},
    {"run x y z", "No such time; the start time stays as it was.\n"},
    {"run c", "Runner start time cleared.\n"},
    {"run cancel now", "No such time; the start time stays as it was.\n"},
    {"stop x y z", "No such time; the stop time stays as it was.\n"},
    {"stop c", "Runner stop time cleared.\n"},
    {"gam", "You didn't specify a game.\n"},
    {"gam x y z", "Game number expected, 'x' found.\n"},
    {"gam -1", "Game number -1 does not exist.\n"},
    {"gam -99999999999", "Game number -2147483648 does not exist.\n"},
    {"gam 99999999999", "Game number 2147483647 does not exist.\n"},
    {"gam \"\"", "Game number expected, '' found.\n"},
    {"gam 1 res",
     "You didn't specify result.\nPossible choices:\n1-0     = white win\n1/2-1/2 = draw\n0-1     "
     "= black win\n"},
    {"gam 1 res x",
     "I don't understand the result 'x'.\nPossible choices:\n1-0     = white win\n1/2-1/2 = "
     "draw\n0-1     = black win\n"},
    {"gam 1 sta",
     "You didn't specify status.\nPossible choices:\n0 = NOTHING DONE\n1 = SPOOLED\n2 = READY\n"},
    {"gam 1 sta x",
     "I don't understand the status 'x'.\nPossible choices:\n0 = NOTHING DONE\n1 = SPOOLED\n2 = "
     "READY\n"},
    {"gam 1 xyz", ""},
    {"pla", "You didn't specify a player.\n"},
    {"pla x y z", "Can't find player x.\n"},
    {"pla -1", "Can't find player -1.\n"},
    {"pla -99999999999", "Can't find player -99999999999.\n"},
    {"pla 99999999999", "Can't find player number 2147483647.\n"},
    {"pla \"\"", "Can't find player .\n"},
    {"pla 1 xyz", "I don't understand the command 'xyz'.\n"},
    {"pla 1 exe", "You must specify the program exe!\n"},
    {"load", "Loading tourney failed: 'tourney.ini' can't be read.\n"},
    {"load x y z", "Loading tourney failed: 'x' can't be read.\n"},
    {"load \"\"", "Loading tourney failed: 'tourney.ini' can't be read.\n"},
    {"read x y z", "Error opening file 'x'\nReading players failed!\n"},
    {"read \"\"",
     "Because no player file was specified, file\n'{DIR}/winboard.ini' is tried.\nError opening "
     "file '{DIR}/winboard.ini'\n"},
    {"wri", "I need a file where to write!\n"},
    {"wri \"\"", "I need a file where to write!\n"},
    {"avai x y z", ""},
    {"adda x y z",
     "A player named 'Alpha' already exists in tourney!\nA player named 'Beta' already exists in "
     "tourney!\nA player named 'Gamma' already exists in tourney!\n"},
    {"addg x y z", ""},
    {"hou x y z", ""},
    {"replay x y z", ""},
    {"delp", "Deleting player failed!\n"},
    {"delp x y z",
     "Can't find player 'x'.\nNote that when deleting, player name is case-sensitive.\n"},
    {"delp -1",
     "Can't find player '-1'.\nNote that when deleting, player name is case-sensitive.\n"},
    {"delp 99999999999",
     "Can't find player '99999999999'.\nNote that when deleting, player name is case-sensitive.\n"},
    {"delp \"\"",
     "Can't find player ''.\nNote that when deleting, player name is case-sensitive.\n"},
    {"add", "Adding player failed!\n"},
    {"add x y z",
     "Adding player failed: player named 'x y z' does not exist.\nPlease notice that names are "
     "case "
     "sensitive.\n"},
    {"add -1", "Adding player failed: player no. -1 does not exist.\n"},
    {"add -99999999999", "Adding player failed: player no. -2147483648 does not exist.\n"},
    {"add 99999999999", "Adding player failed: player no. 2147483647 does not exist.\n"},
    {"add \"\"",
     "Adding player failed: player named '' does not exist.\nPlease notice that names are case "
     "sensitive.\n"},
    {"remp", "Removing player failed, because you didn't specify one!\n"},
    {"remp x y z", "Remove player failed!\n"},
    {"remp -1", "Remove player failed!\n"},
    {"remp 99999999999", "Remove player failed!\n"},
    {"remp \"\"", "Remove player failed!\n"},
    {"forf", "Forfeiting player failed, because you didn't specify one!\n"},
    {"forf x y z", "Can't find player x.\n"},
    {"forf -1", "Can't find player -1.\n"},
    {"forf -99999999999", "Can't find player -99999999999.\n"},
    {"forf 99999999999", "Can't find a player by number 2147483647!\n"},
    {"forf \"\"", "Can't find player .\n"},
    {"remg", "No games removed, because you didn't specify one!\n"},
    {"remg x y z", "I don't understand 'x'; no games removed.\n"},
    {"remg -1", "I don't understand '-1'; no games removed.\n"},
    {"remg -99999999999", "I don't understand '-99999999999'; no games removed.\n"},
    {"remg 99999999999", ""},
    {"remg \"\"", "I don't understand ''; no games removed.\n"},
    {"remg -p", "I don't understand '-p'; no games removed.\n"},
    {"remg -round x", "I don't understand 'x'; no games removed.\n"},
    {"remg -status", "I don't understand ''; no games removed.\n"},
    {"remg -result maybe", "I don't understand 'maybe'; no games removed.\n"},
    {"remg -player Nobody", "Player 'Nobody' is not in this tourney; no games removed.\n"},
    {"resp x y z", "Game 3 spooled.\n"},
    {"showp x y z", "Player named 'x' not found.\n"},
    {"showp -1", ""},
    {"showp 99999999999", ""},
    {"showp \"\"", "Player named '' not found.\n"},
    {"geta x y z", ""},
    {"showg -1", ""},
    {"showg 99999999999", ""},
    {"showg -player Nobody", "Player 'Nobody' is not in this tourney; no games shown.\n"},
    {"spo x y z", "I just don't know what you mean by 'x'.\n"},
    {"spo -1", "I just don't know what you mean by '-1'.\n"},
    {"spo -99999999999", "I just don't know what you mean by '-99999999999'.\n"},
    {"spo 99999999999", ""},
    {"spo \"\"", "I just don't know what you mean by ''.\n"},
    {"spo -p", "I just don't know what you mean by '-p'.\n"},
    {"spo 3 -p", "Can't find player .\nCan't find player ''.\n"},
    {"spo -p Nobody", "Can't find player Nobody.\nCan't find player 'Nobody'.\n"},
    {"spo -p -1", "Can't find player -1.\nCan't find player '-1'.\n"},
    {"spo -r x", ""},
    {"spo -g -1", ""},
    {"set", "Too few arguments."},
    {"set x y z", "I just don't know what you mean by 'x'.\n"},
    {"set \"\"", "I just don't know what you mean by ''.\n"},
    {"set Rounds -1", "Rounds must be between 0 and 100000.\n"},
    {"set Rounds 100001", "Rounds must be between 0 and 100000.\n"},
    {"set sub 2000000000", "SubRounds must be between 0 and 100000.\n"},
    {"set Time -99999999999", "Time can't be negative.\n"},
    {"get",
     "I just don't know what you mean by ''.\nPossible choises are:\n    all       Shows all "
     "variables (won't fit in one screen)\n    general   Shows general variables\n    tourney   "
     "Shows Tourney-related variables\n    res / tab Shows Result table related variables\n    dt  "
     "      Shows default settings for tourney variables\n    dr        Shows default settings for "
     "result table variables\n"},
    {"get x y z",
     "I just don't know what you mean by 'x'.\nPossible choises are:\n    all       Shows all "
     "variables (won't fit in one screen)\n    general   Shows general variables\n    tourney   "
     "Shows Tourney-related variables\n    res / tab Shows Result table related variables\n    dt  "
     "      Shows default settings for tourney variables\n    dr        Shows default settings for "
     "result table variables\n"},
    {"cd x y z", "Can't change directory to 'x y z'.\n"},
    {"cd \"\"", "Can't change directory to '\"\"'.\n"},
    {"addl \"\"", "Can't open log file ''.\n"},
    {"save no/such/dir/t.ini",
     "Saving tourney failed!\n'no/such/dir/t.ini' can't be written: the folder 'no/such/dir' does "
     "not exist.\n"},
    {"sys", ""},
};

struct SChangingLine {
    const char* line;
    const char* output;
    bool prefix;  // the output only begins with this (a game or a random result follows)
};

// Lines whose arguments are garbage but whose command changes something
// whatever they are, saying so (or, for the commands silent by design,
// writing a file that was asked for).
const SChangingLine kChanging[] = {
    {"unalias -All-but-not-this", "Removed all aliases.\n", false},
    {"save \"\"", "Tourney saved.\n", false},
    {"view x y z", "", false},
    {"reset x y z", "Tourney reseted.\n", false},
    {"alias x y z", "Added alias: \n    x = y z\n", false},
    {"unalias", "    RoundBegin = \n    RoundEnd = \n    GameBegin = \n    GameEnd = \n", false},
    {"run", "\n***************\nRunner started.\n***************\n", true},
    {"stop", "\n***************\nRunner stopped.\n***************\n", false},
    {"simulatespooledgames x y z", "Game    3.  2 Beta         -  3 Gamma        result: ", true},
    {"unspool x y z", "Game 3 Beta - Gamma unspooled.\n", false},
    {"createrr x y z",
     "Creating Round Robin games...\nRemoving game 1...removed.\nRemoving game "
     "2...removed.\nRemoving game 3...removed.\nAdding game    1 Alpha        -  2 Beta        "
     "\nAdding game    3 Gamma        -  1 Alpha       \nAdding game    2 Beta         -  3 Gamma  "
     "     \nready.\n",
     false},
    {"save x y z", "Tourney saved.\n", false},
    {"wri x y z", "Players written.\n", false},
    {"tab x y z", "", false},
    {"tex x y z", "", false},
    {"addl x y z", "", false},
    {"spo", "Spooling the next game.\nGame 1 spooled.\n", false},
};

// Every command word of the table except q, which ends the program.
const char* const kCommands[] = {
    "view",
    "reset",
    "alias",
    "unalias",
    "addl",
    "sys",
    "reml",
    "createg",
    "com",
    "sleep",
    "simulatespooledgames",
    "pair",
    "createb",
    "showb",
    "unspool",
    "run",
    "stop",
    "gam",
    "pla",
    "load",
    "save",
    "read",
    "wri",
    "avai",
    "adda",
    "addg",
    "hou",
    "replay",
    "delp",
    "add",
    "remp",
    "forf",
    "remg",
    "resp",
    "showp",
    "geta",
    "showg",
    "spo",
    "set",
    "get",
    "tab",
    "tex",
    "h",
    "createrr",
    "cd",
};

// Commands that change something with any argument, or with a plain word
// (a file name) as their argument.
const std::set<std::string> kChangingCommands = {
    "view", "reset", "alias", "run", "stop", "simulatespooledgames", "unspool", "createrr",
    "save", "wri",   "tab",   "tex", "addl",
};

const char* const kSetup =
    "ReadPlayers engines.ini\nAddAllPlayers\nSet type r\nCreateRRGames\nSpool 3\n";
const char* const kListing = "ShowGames\nShowPlayers\nGet all\nalias\nAvailable\nsys ls\n";

class CBadInputTest : public testing::Test {
protected:
    CBadInputTest() : session({FAKE_WINBOARD_BINARY}) {}

    // Runs zorv on the small tourney, then the lines, then quit; returns
    // what it printed, prompts left out.
    std::string Run(const std::string& lines) {
        for (const fs::directory_entry& entry : fs::directory_iterator(session.Dir())) {
            const std::string name = entry.path().filename().string();
            if (name != "zorv" && name != "fakewinboard") fs::remove_all(entry.path());
        }
        session.WriteFile("ZORV.ini", "WinboardPath " + session.PathOf("fakewinboard") + "\n");
        session.WriteFile("engines.ini", kThreeEnginesIni);
        for (const auto& [name, contents] : m_batchFiles) session.WriteFile(name, contents);
        std::string output;
        EXPECT_EQ(session.RunWithInput(kSetup + lines + "quit\n", output), 1);
        // Whether a prompt comes between two lines depends on whether the
        // command loop caught up with the console reader: after a whole
        // line it is left out whole; after a line left open (the runner's
        // banner) its line feed ends that line.
        for (size_t at = output.find("\n> "); at != std::string::npos;
             at = output.find("\n> ", at)) {
            if (at > 0 && output[at - 1] == '\n') {
                output.erase(at, 3);
            } else {
                output.erase(at + 1, 2);
            }
        }
        return output;
    }

    // The text between the first from after start and the next to.
    static std::string Between(const std::string& text, const std::string& from,
                               const std::string& to, size_t& start) {
        const size_t begin = text.find(from, start);
        if (begin == std::string::npos) return "<missing " + from + ">";
        const size_t end = text.find(to, begin + from.size());
        if (end == std::string::npos) return "<missing " + to + ">";
        start = end;
        return text.substr(begin + from.size(), end - begin - from.size());
    }

    std::string Expected(const std::string& output) const {
        std::string text = output;
        for (size_t at = text.find("{DIR}"); at != std::string::npos; at = text.find("{DIR}")) {
            text.replace(at, 5, session.Dir());
        }
        return text;
    }

    // A batch file of one line; running its name runs the line uncut (a
    // typed line is cut at 510 characters).
    std::string BatchFileWith(const std::string& line) {
        const std::string name = "long" + std::to_string(m_batchFiles.size());
        m_batchFiles.emplace_back(name + ".TCF", line + "\n");
        return name;
    }

    CZorvSession session;
    std::vector<std::pair<std::string, std::string>> m_batchFiles;
};

TEST_F(CBadInputTest, LinesThatChangeNothing) {
    // Each line of 10,000 characters, as one word and as 5,000 words, for
    // every command that does not change things anyway.
    std::vector<std::string> longLines;
    std::string words;
    for (int k = 0; k < 5000; ++k) words += "x ";
    for (const char* command : kCommands) {
        if (kChangingCommands.count(command) == 0) {
            longLines.push_back(
                BatchFileWith(std::string(command) + " " + std::string(10000, 'w')));
            longLines.push_back(BatchFileWith(std::string(command) + " " + words));
        }
    }
    std::string input = "com @@listing\n" + std::string(kListing);
    size_t rows = 0;
    for (const SBadLine& bad : kUnchanging) {
        input += "com @@" + std::to_string(rows) + "\n" + bad.line + "\ncom @@" +
                 std::to_string(rows) + "end\n" + kListing;
        ++rows;
    }
    for (const std::string& line : longLines) {
        input += "com @@" + std::to_string(rows) + "\n" + line + "\ncom @@" + std::to_string(rows) +
                 "end\n" + kListing;
        ++rows;
    }
    const std::string output = Run(input + "com @@done\n");
    size_t at = 0;
    const std::string listing = Between(output, "\n@@listing\n", "com @@0\n", at);
    for (size_t row = 0; row < rows; ++row) {
        const std::string mark = "@@" + std::to_string(row);
        const std::string next = row + 1 < rows ? "com @@" + std::to_string(row + 1) : "com @@done";
        const std::string printed =
            Between(output, "\n" + mark + "\n", "com " + mark + "end\n", at);
        const std::string after = Between(output, "\n" + mark + "end\n", next + "\n", at);
        if (row < std::size(kUnchanging)) {
            const SBadLine& bad = kUnchanging[row];
            EXPECT_EQ(printed, bad.line + std::string("\n") + Expected(bad.output)) << bad.line;
            EXPECT_EQ(after, listing) << bad.line;
        } else {
            const std::string& line = longLines[row - std::size(kUnchanging)];
            EXPECT_EQ(after, listing) << session.ReadFile(line + ".TCF").substr(0, 40);
        }
    }
    EXPECT_NE(output.find("\n@@done\n"), std::string::npos);
}

TEST_F(CBadInputTest, LinesThatChangeSomethingSaySo) {
    for (const SChangingLine& bad : kChanging) {
        const std::string output = Run(std::string("com @@\n") + bad.line + "\ncom @@end\n");
        size_t at = 0;
        const std::string printed = Between(output, "\n@@\n", "com @@end\n", at);
        const std::string expected = bad.line + std::string("\n") + Expected(bad.output);
        if (bad.prefix) {
            EXPECT_EQ(printed.substr(0, expected.size()), expected) << bad.line;
        } else {
            EXPECT_EQ(printed, expected) << bad.line;
        }
        EXPECT_NE(output.find("\n@@end\n"), std::string::npos) << bad.line;
    }
    // Lines of 10,000 characters to these commands: zorv goes on.
    std::string words;
    for (int k = 0; k < 5000; ++k) words += "x ";
    for (const std::string& command : kChangingCommands) {
        for (const std::string& argument : {std::string(10000, 'w'), words}) {
            m_batchFiles.clear();
            const std::string batch = BatchFileWith(command + " " + argument);
            const std::string output = Run(batch + "\ncom @@end\n");
            EXPECT_NE(output.find("\n@@end\n"), std::string::npos) << command;
        }
    }
}

// Every word beginning with q quits, whatever follows it.
TEST_F(CBadInputTest, QuitWithGarbageQuits) {
    const std::string output = Run("quit x y z -1 99999999999\ncom still here\n");
    EXPECT_EQ(output.find("still here"), std::string::npos);
}

// A sleep of 24 days (the most a number can ask) still lets the program be
// ended with Ctrl-C or SIGTERM.
TEST_F(CBadInputTest, HugeSleepEndsWhenTheProgramIsAskedToQuit) {
    Run("");
    session.Start();
    session.ReadUntilPrompt();
    session.Send("sleep 99999999999\n");
    session.ReadUntil("sleep 99999999999\n");
    ::usleep(300000);
    ::kill(session.Pid(), SIGTERM);
    EXPECT_EQ(session.Wait(nullptr, 3000), 1);
}

}  // namespace
