// End-to-end: start-up, the banner, the prompt, the command table's own
// commands, the settings file and the log, quitting.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ZorvSession.h"

namespace {

const char* const kHelpIndex =
    "Available help topics:\n\n"
    "AddAllPlayers     AddPlayer      AddGroup          RemovePlayer\n"
    "CreatePlayer      DeletePlayer   Available         Forfeit\n"
    "GetAllResults     HouseKeep      Load              Save\n"
    "ShowPlayer        Spool          ReadPlayers       Replay\n"
    "Reset             RemoveGame     WritePlayers      ShowGames\n"
    "Run               Stop           Progress          Get\n"
    "Set               Table          TextTable         View\n"
    "CreateRRGames     CreateGGames   Quit              Help\n"
    "CreateBrackets    Pair           ShowBrackets      Unspool\n"
    "ReSpool           Game           Player            AddLogFile\n"
    "RemoveLogFile     Alias          Unalias           Sleep\n"
    "Ratings           Sprt           Elo               Openings\n"
    "Slots             Launcher       Stats             Report\n"
    "Export            GamesPerRun\n";

std::string Golden(const std::string& name, const std::string& dir) {
    std::ifstream file(std::string(ZORV_SOURCE_DIR) + "/tests/e2e/golden/" + name);
    std::stringstream text;
    text << file.rdbuf();
    std::string golden = text.str();
    for (size_t at; (at = golden.find("@DIR@")) != std::string::npos;) golden.replace(at, 5, dir);
    return golden;
}

std::string WithoutPrompts(std::string text) {
    for (size_t at; (at = text.find("\n> ")) != std::string::npos;) text.erase(at, 3);
    return text;
}

TEST(ConsoleTest, CommentHelpAndQuitFromPipedInput) {
    CZorvSession session;
    std::string output;
    EXPECT_EQ(session.RunWithInput("com a  b\nhelp\nquit\n", output), 1);
    // Prompts appear wherever the loop found nothing queued, which depends
    // on how fast the reader was; everything else is fixed.
    std::string expected = ExpectedBanner() + "com a  b\na  b\nhelp\n" + kHelpIndex + "quit\n";
    EXPECT_EQ(WithoutPrompts(output), expected);
    // The log holds the same text, each command line once more (LogOnly).
    std::string expectedLog =
        ExpectedBanner() + "com a  b\ncom a  b\na  b\nhelp\nhelp\n" + kHelpIndex + "quit\nquit\n";
    EXPECT_EQ(WithoutPrompts(session.ReadFile("ZORV.log")), expectedLog);
    EXPECT_EQ(session.ReadFile("ZORV.ini"), Golden("default-ZORV.ini", session.Dir()));
}

TEST(ConsoleTest, EditedSettingsFileIsInForceAtTheNextStart) {
    CZorvSession session;
    std::string output;
    session.RunWithInput("quit\n", output);
    std::string settings = session.ReadFile("ZORV.ini");
    size_t at = settings.find("RunnerInterval         2000");
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, 27, "RunnerInterval         750");
    settings += "     alias hi com hello %RunnerInterval\n";
    session.WriteFile("ZORV.ini", settings);

    session.Start();
    session.ReadUntilPrompt();
    EXPECT_EQ(session.Command("hi"), "com hello 750\nhello 750\n");
    EXPECT_EQ(session.Command("set ri 900"), "set ri 900\nParameter ri set.\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    EXPECT_NE(session.ReadFile("ZORV.ini").find("     RunnerInterval         900\n"),
              std::string::npos);
    EXPECT_NE(session.ReadFile("ZORV.ini").find("     alias hi com hello %RunnerInterval\n"),
              std::string::npos);
    EXPECT_NE(session.ReadFile("ZORV.log").find("--- ZORV.ini: ---"), std::string::npos);
}

// Options the program does not know are named after the banner, and the
// program goes on as it always did.
TEST(ConsoleTest, FirstNonDashArgumentIsTheFirstCommand) {
    const std::string unknown = "(ignored); zorv --help lists the options.\n";
    CZorvSession session;
    session.Start({"-x", "com first", "com second"});
    std::string start = session.ReadUntilPrompt();
    EXPECT_EQ(start, ExpectedBanner() + "Unknown option '-x' " + unknown + "com first\nfirst\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);

    CZorvSession dashes;
    dashes.Start({"-a", "--hlep"});
    EXPECT_EQ(dashes.ReadUntilPrompt(), ExpectedBanner() + "Unknown option '-a' " + unknown +
                                            "Unknown option '--hlep' " + unknown);
    dashes.Send("quit\n");
    EXPECT_EQ(dashes.Wait(), 1);
}

TEST(ConsoleTest, BatchFileNamedOnTheCommandLineRunsFirst) {
    CZorvSession session;
    session.WriteFile("start.TCF", "com one\ncom two\n");
    session.Start({"start"});
    std::string output = WithoutPrompts(session.ReadUntil("\ntwo\n"));
    EXPECT_EQ(output, ExpectedBanner() + "com one\none\ncom two\ntwo\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
}

TEST(ConsoleTest, CommandsOfTheInterpreter) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"   ", "   \n"},
        {"sleep", "sleep\n"},
        {"hou", "hou\n"},      // Housekeep, not Help
        {"hello", "hello\n"},  // checked below: prints the help index
        {"echo shell says hi", "echo shell says hi\nshell says hi\n"},
        {"removelogfile", "removelogfile\nCould not find file ''.\n"},
        {"addlogfile second.log", "addlogfile second.log\n"},
        {"com into both logs", "com into both logs\ninto both logs\n"},
        {"reml second.log", "reml second.log\n"},
        {"reml second.log", "reml second.log\nCould not find file 'second.log'.\n"},
        {"alias", "alias\n    RoundBegin = \n    RoundEnd = \n    GameBegin = \n    GameEnd = \n"},
        {"alias greet com hi  there",
         "alias greet com hi  there\nAdded alias: \n"
         "    greet = com hi  there\n"},
        {"greet", "com hi  there\nhi  there\n"},
        {"!alias greet com bye", "alias greet com bye\nAdded alias: \n    greet = com bye\n"},
        {"alias me com ME",
         "alias me com ME\n"
         "Alias name can't be substring of its value, that leads to an "
         "infinite loop.\n"},
        {"!unalias gre", "unalias gre\nRemoved alias 'gre'\n"},
        {"!unalias greet", "unalias greet\nCan't find alias 'greet'\n"},
        {"unalias -a", "unalias -a\nRemoved all aliases.\n"},
        {"alias", "alias\n"},
    };
    for (const auto& c : cases) {
        std::string output = session.Command(c.line);
        if (std::string(c.line) == "hello") {
            EXPECT_EQ(output, std::string("hello\n") + kHelpIndex);
        } else {
            EXPECT_EQ(output, c.output) << c.line;
        }
    }
    std::string second = session.ReadFile("second.log");
    EXPECT_EQ(second,
              "\n> com into both logs\ncom into both logs\ninto both logs\n\n> "
              "reml second.log\nreml second.log\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    // Shell output reaches the console only, not the logs.
    EXPECT_EQ(session.ReadFile("ZORV.log").find("shell says hi\n"),
              session.ReadFile("ZORV.log").find("echo shell says hi\n") + 5);
}

TEST(ConsoleTest, CdChangesTheWorkingDirectory) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    session.Command("sys mkdir sub");
    EXPECT_EQ(session.Command("cd sub"), "cd sub\n");
    std::string output = session.Command("sys pwd");
    EXPECT_EQ(output, "sys pwd\n" + session.Dir() + "/sub\n");
    session.Command("CD ..");
    EXPECT_EQ(session.Command("sys pwd"), "sys pwd\n" + session.Dir() + "\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
}

TEST(ConsoleTest, EchoOffShowsOnlyTheOutput) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    EXPECT_EQ(session.Command("com %EchoCommand"), "com ON\nON\n");
    session.Send("quit\n");
    session.Wait();
    std::string settings = session.ReadFile("ZORV.ini");
    size_t at = settings.find("EchoCommands           1");
    ASSERT_NE(at, std::string::npos);
    settings[at + 23] = '0';
    session.WriteFile("ZORV.ini", settings);
    session.Start();
    session.ReadUntilPrompt();
    EXPECT_EQ(session.Command("com quiet"), "quiet\n");
    session.Send("QUIT\n");
    EXPECT_EQ(session.Wait(), 1);
}

TEST(ConsoleTest, EveryWordBeginningWithQQuits) {
    for (const char* word : {"QUIT", "quit", "q", "queue"}) {
        CZorvSession session;
        std::string output;
        EXPECT_EQ(session.RunWithInput(std::string(word) + "\ncom not reached\n", output), 1);
        EXPECT_EQ(output.find("\nnot reached"), std::string::npos) << word;
    }
}

// A typed line that begins with "q" but does not quit (an alias, a batch
// file) leaves the console as it was: the lines after it are read and run.
TEST(ConsoleTest, LinesBeginningWithQThatDoNotQuitKeepTheConsoleReading) {
    const struct {
        const char* setup;  // input before the line
        const char* line;
        const char* output;  // what the line prints
    } cases[] = {
        {"!alias qs com hi\n", "qs", "com hi\nhi\n"},
        {"", "qstart", "com from the batch file\nfrom the batch file\n"},
    };
    for (const auto& c : cases) {
        CZorvSession session;
        session.WriteFile("qstart.TCF", "com from the batch file\n");
        std::string output;
        EXPECT_EQ(
            session.RunWithInput(std::string(c.setup) + c.line + "\ncom after\nquit\n", output), 1)
            << c.line;
        output = WithoutPrompts(output);
        EXPECT_NE(output.find(std::string(c.output) + "com after\nafter\nquit\n"),
                  std::string::npos)
            << c.line << "\n"
            << output;
    }
}

// Lines typed ahead (a pipe) are prepared when their turn comes, not while
// the line before them is still to run: each use of an alias or a variable
// sees what the line just before it set.
TEST(ConsoleTest, TypedAheadLinesSeeWhatTheLinesBeforeThemSet) {
    std::string input;
    std::string expected;
    for (int i = 1; i <= 100; ++i) {
        const std::string n = std::to_string(i);
        input += "!alias v" + n + " com alias " + n + "\nv" + n + "\n";
        input += "set name t" + n + "\ncom name %Name\n";
        expected += "com alias " + n + "\nalias " + n + "\n";
        expected += "com name t" + n + "\nname t" + n + "\n";
    }
    CZorvSession session;
    std::string output;
    EXPECT_EQ(session.RunWithInput(input + "quit\n", output), 1);
    // Only the lines of the uses and their output, in order.
    std::string uses;
    std::istringstream lines(WithoutPrompts(output));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("com ") || line.starts_with("name ") ||
            (line.starts_with("alias ") && !line.starts_with("alias v"))) {
            uses += line + "\n";
        }
    }
    EXPECT_EQ(uses, expected);
}

// The start-up command runs first even when the typed lines are all read
// and queued before the main thread gets to the command loop (its banner
// cannot be written until the test reads).
TEST(ConsoleTest, StartUpCommandRunsBeforeLinesAlreadyTyped) {
    CZorvSession session;
    session.HoldOutputAtStart();
    session.Start({"com initial"});
    session.Send("com typed\nquit\n");
    session.CloseInput();
    // Time for the console reader, if it runs already, to queue both lines.
    ::usleep(500000);
    std::string output;
    EXPECT_EQ(session.Wait(&output), 1);
    EXPECT_EQ(WithoutPrompts(output),
              ExpectedBanner() + "com initial\ninitial\ncom typed\ntyped\nquit\n");
}

// At the end of its input the program runs what is queued, then quits as
// Quit does (AutoSave saves the tourney), without a prompt or a wait: with
// nothing to do, at once.
TEST(ConsoleTest, EndOfInputRunsTheQueuedLinesThenQuits) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    session.Send("sleep 300\ncom still running\nSet AutoSave on\nSet name Saved-at-the-end\n");
    session.CloseInput();
    std::string rest;
    EXPECT_EQ(session.Wait(&rest), 1);
    EXPECT_EQ(WithoutPrompts(rest),
              "sleep 300\ncom still running\nstill running\nSet AutoSave on\n"
              "Parameter AutoSave set.\nSet name Saved-at-the-end\nParameter name set.\n");
    EXPECT_NE(session.ReadFile("tourney.ini").find("\nSaved-at-the-end\n"), std::string::npos);
    EXPECT_NE(session.ReadFile("ZORV.ini").find("AutoSave               1"), std::string::npos);

    // No input at all (zorv </dev/null): the banner, and the end.
    CZorvSession empty;
    std::string output;
    EXPECT_EQ(empty.RunWithInput("", output), 1);
    EXPECT_EQ(WithoutPrompts(output), ExpectedBanner());
    EXPECT_TRUE(empty.FileExists("ZORV.ini"));
}

// The program's own options: --help and --version answer and end with
// status 0, before any file is read or written.
TEST(ConsoleTest, HelpAndVersionAnswerAndEnd) {
    for (const char* option : {"--help", "-h"}) {
        CZorvSession session;
        std::string output;
        EXPECT_EQ(session.RunWithInput("", output, {option}), 0) << option;
        EXPECT_TRUE(output.starts_with("Usage: zorv [<command>]\n       zorv --help | --version\n"))
            << output;
        EXPECT_NE(output.find("at the end of its input zorv finishes the games in hand"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find("README.md"), std::string::npos) << output;
        EXPECT_FALSE(session.FileExists("ZORV.ini"));
        EXPECT_FALSE(session.FileExists("ZORV.log"));
    }
    for (const char* option : {"--version", "-V"}) {
        CZorvSession session;
        std::string output;
        EXPECT_EQ(session.RunWithInput("", output, {"demo", option}), 0) << option;
        EXPECT_TRUE(std::regex_match(
            output, std::regex("Zorvane \\(zorv\\) version 0\\.42\n"
                               "Build: commit (unknown|[^ ,]+ of [0-9]{4}-[0-9]{2}-[0-9]{2}), "
                               "[^,]+, "
                               "[^,]+, for [^\n]+\n")))
            << output;
        EXPECT_FALSE(session.FileExists("ZORV.ini"));
    }
}

TEST(ConsoleTest, VeryLongLinesAreCutNotFatal) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    std::string output = session.Command("com " + std::string(10000, 'x'));
    // The console line is cut to 510 characters: echo and comment.
    EXPECT_EQ(output, "com " + std::string(506, 'x') + "\n" + std::string(506, 'x') + "\n");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
}

}  // namespace
