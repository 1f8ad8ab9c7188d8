// The files of the WinBoard stand-in: "winboard.debug", the PGN check, the
// engine check, and its time limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "platform/Platform.h"
#include "tools/winboard/DebugFile.h"
#include "tools/winboard/EngineCheck.h"
#include "tools/winboard/OptionProbe.h"
#include "tools/winboard/PgnCheck.h"
#include "tools/winboard/Watchdog.h"

namespace {

// What the runner does with "winboard.debug": skip four lines, then read
// pieces of at most 254 characters until one begins with "gameends" in any
// case. Returns the index of that piece among the pieces after the four
// lines, or -1.
int RunnerFindsEnd(const std::string& text, std::string* found = nullptr) {
    // A text with fewer than four line ends has nothing behind the header, and the answer is -1 as
    // well.
    size_t position = 0;
    for (int skipped = 0; skipped < 4; ++skipped) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos) return -1;
        position = end + 1;
    }
    // The index counts pieces, not lines. A line of 300 characters and its line feed makes two:
    // one of 254 and one of 47.
    for (int index = 0; position < text.size(); ++index) {
        size_t end = text.find('\n', position);
        size_t length = end == std::string::npos ? text.size() - position : end + 1 - position;
        // The rest of a long line is read as a new piece, so a word from the middle of a line can
        // come to stand at the beginning of a piece.
        if (length > 254) length = 254;
        std::string piece = text.substr(position, length);
        position += length;
        std::string start = piece.substr(0, 8);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 may have.
        for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (start == "gameends") {
            if (found != nullptr) *found = piece;
            return index;
        }
    }
    return -1;
}

// How many pieces the runner reads after the four header lines of text.
int CountPieces(const std::string& text) { return RunnerFindsEnd(text + "gameends\n"); }

}  // namespace

using WinboardDebugFileTest = CGlobalsTest;

TEST(WinboardDebugFileNeutraliseTest, EveryGameEndsIsBrokenUp) {
    // A dash goes between the two halves of the word wherever it stands in the line, and the
    // letter case is kept. Lines without the whole word stay as they are.
    struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"GameEnds(0, (null), 2)", "Game-Ends(0, (null), 2)"},
        {"gameends", "game-ends"},
        {"x GAMEENDS y gameEnds", "x GAME-ENDS y game-Ends"},
        {"GE(27, Black wins on time, 4)", "GE(27, Black wins on time, 4)"},
        {"gameend", "gameend"},
    };
    for (const auto& c : cases) EXPECT_EQ(CDebugFile::Neutralise(c.line), c.expected) << c.line;
}

TEST_F(WinboardDebugFileTest, OnlyTheLastLineEndsTheGameForTheRunner) {
    WriteFile("winboard.debug", "old game\ngameends\n");
    CDebugFile log("winboard.debug", true);
    // Three lines are given and four are written: an empty one fills up the header, since the
    // runner skips four lines whatever they hold.
    ASSERT_TRUE(log.Begin({"one", "two", "three"}));
    EXPECT_EQ(ReadFile("winboard.debug"), "one\ntwo\nthree\n\n") << "four lines, old file gone";

    // The word GameEnds is split between this output and the next. If "Gam" were written at once,
    // the halves would meet in the file without ever having been seen as one word.
    log.CopyOutput("locale = C\nGameEnds(0, (null), 2)\nGam");
    EXPECT_EQ(ReadFile("winboard.debug"),
              "one\ntwo\nthree\n\nlocale = C\nGame-Ends(0, (null), 2)\n")
        << "an incomplete line waits for its end";
    // Completes the line held back; its CR LF is written as a plain line feed. In the long line
    // the word begins at character 252, across the runner's cut after 254.
    log.CopyOutput("eEnds(27, White wins, 4)\r\n" + std::string(250, 'x') +
                   " gameends in a long line\n");
    // A note becomes one line: its line break turns into a blank, "winboard: " goes in front, and
    // the word is broken up as in copied output.
    log.Note("a note about\na gameends");
    log.CopyOutput("last without line end");
    EXPECT_EQ(RunnerFindsEnd(ReadFile("winboard.debug")), -1);

    // Finish first writes the line still waiting for its end, then its own. Otherwise "gameends"
    // would follow directly on that text and not begin a piece.
    log.Finish("1-0");
    std::string text = ReadFile("winboard.debug");
    std::string end;
    int index = RunnerFindsEnd(text, &end);
    EXPECT_EQ(end, "gameends 1-0\n");
    // The end must be the very next piece after all those before it. CountPieces finds their
    // number by putting an end of its own behind the same text.
    EXPECT_EQ(index, CountPieces(text.substr(0, text.size() - end.size())));
    EXPECT_NE(text.find("\nGame-Ends(27, White wins, 4)\n"), std::string::npos);
    EXPECT_NE(text.find("\nwinboard: a note about a game-ends\n"), std::string::npos);
    EXPECT_NE(text.find("\nlast without line end\ngameends 1-0\n"), std::string::npos);
}

TEST_F(WinboardDebugFileTest, WithoutDebugNothingIsWritten) {
    // The flag given here must hold for each later call: not even an empty file may appear.
    CDebugFile log("winboard.debug", false);
    log.Begin({"a", "b", "c", "d"});
    log.CopyOutput("line\n");
    log.Finish("*");
    EXPECT_FALSE(platform::Exists("winboard.debug"));
}

using WinboardPgnCheckTest = CGlobalsTest;

TEST_F(WinboardPgnCheckTest, AGameWithoutResultGetsAnUnfinishedOneAppended) {
    // A file that does not exist counts as one without a result, and appending then creates it.
    EXPECT_FALSE(CPgnCheck::HasResult("g1.PGN"));
    // The double quotes in the engine's name are left out of the tag, because they would end its
    // value early.
    ASSERT_TRUE(CPgnCheck::AppendUnfinishedGame("g1.PGN", "fairymax", "my \"eng\""));
    std::string game = ReadFile("g1.PGN");
    // Searching backwards from position 0 can match only at the beginning, so this tests a prefix.
    // It stops before the value of the date, which is not compared.
    EXPECT_EQ(game.rfind("[Event \"?\"]\n[Site \"?\"]\n[Date \"", 0), 0u) << game;
    EXPECT_NE(game.find("\n[Round \"?\"]\n[White \"fairymax\"]\n[Black \"my eng\"]\n"
                        "[Result \"*\"]\n\n*\n"),
              std::string::npos)
        << game;
    // The runner reads the value from the tenth character of the tag line.
    size_t tag = game.find("[Result");
    // The text [Result " takes nine characters, at positions 0 to 8, so the value begins at 9.
    EXPECT_EQ(game[tag + 9], '*');
    EXPECT_EQ(CPgnCheck::ResultOf("g1.PGN"), "*");

    // The file breaks off without a line end. The new game must still begin after an empty line,
    // or its tags would run into the moves.
    WriteFile("g2.PGN", "[Event \"x\"]\n[White \"a\"]\n\n1. e4");
    ASSERT_TRUE(CPgnCheck::AppendUnfinishedGame("g2.PGN", "a", "b"));
    EXPECT_EQ(
        ReadFile("g2.PGN").rfind("[Event \"x\"]\n[White \"a\"]\n\n1. e4\n\n[Event \"?\"]\n", 0), 0u)
        << "what XBoard wrote is kept";
    EXPECT_EQ(CPgnCheck::ResultOf("g2.PGN"), "*");

    // The tag's name is found in small letters too.
    WriteFile("g3.PGN", "[Event \"x\"]\n[result \"1/2-1/2\"]\n\n1/2-1/2\n");
    EXPECT_EQ(CPgnCheck::ResultOf("g3.PGN"), "1/2-1/2");
}

// Which games of a run XBoard has saved whole: a game counts once its move
// text ends in a result; a long game cut between two of XBoard's writes
// does not, and neither does a game with tags alone.
TEST_F(WinboardPgnCheckTest, CompleteGamesOfARun) {
    // The result that counts stands at the end of the move text, here after a comment that tells
    // the reason.
    const std::string one =
        "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 {+0.1/2 0.3} e5\n"
        "{Black resigns} 1-0\n\n";
    // The case "cut" takes off the last six characters, which are the blank, 0-1 and two line
    // feeds. The move text then ends at d5, and the result in the tag must not make up for it.
    const std::string two =
        "[Event \"b\"]\n[Round \"2\"]\n[Result \"0-1\"]\n\n"
        "1. d4 d5 0-1\n\n";
    struct SCase {
        const char* what;
        std::string text;
        std::vector<std::string> results;
    } cases[] = {
        {"none", "", {}},
        {"one", one, {"1-0"}},
        {"two", one + two, {"1-0", "0-1"}},
        {"cut", one + two.substr(0, two.size() - 6), {"1-0"}},
        {"cut before the moves", one + "[Event \"b\"]\n[Result \"0-1\"]\n", {"1-0"}},
        {"no tag, CR LF", "[Event \"c\"]\r\n\r\n1. e4 1/2-1/2\r\n", {"1/2-1/2"}},
        {"no moves", "[Result \"*\"]\n\n*\n", {"*"}},
        {"comment at the end", "[Result \"1-0\"]\n\n1. e4 {won 1-0}\n", {}},
    };
    for (const SCase& c : cases) {
        WriteFile("run.PGN", c.text);
        EXPECT_EQ(CPgnCheck::CompleteResults("run.PGN"), c.results) << c.what;
    }
    // The game in play of a run gets its number and the colours of its turn.
    WriteFile("run.PGN", one);
    // The fourth argument becomes the Round tag, which is a question mark when it is left out, as
    // for g1.PGN above.
    ASSERT_TRUE(CPgnCheck::AppendUnfinishedGame("run.PGN", "second", "first", 2));
    EXPECT_NE(ReadFile("run.PGN").find("\n[Round \"2\"]\n[White \"second\"]\n[Black \"first\"]\n"),
              std::string::npos);
    // The appended game has a result at its end as well, so it is counted with the complete ones.
    EXPECT_EQ(CPgnCheck::CompleteResults("run.PGN"), (std::vector<std::string>{"1-0", "*"}));
}

using WinboardEngineCheckTest = CGlobalsTest;

TEST_F(WinboardEngineCheckTest, TheEngineProgramMustBeAnExecutable) {
    ::mkdir("engines", 0755);
    ::mkdir("bin", 0755);
    // One of the names has a blank, for the case with a quoted command.
    for (const char* name : {"engines/eng", "engines/my eng", "bin/onpath"}) {
        WriteFile(name, "#!/bin/sh\n");
        ::chmod((m_dir + "/" + name).c_str(), 0755);
    }
    // This file is not given the right to execute, so finding it is not enough for the check.
    WriteFile("engines/plain", "not a program");
    std::string oldPath;
    platform::GetEnvironment("PATH", oldPath);
    // Only the test's own directory is searched, so programs installed on the machine cannot
    // change the outcome.
    platform::SetEnvironment("PATH", m_dir + "/bin");
    // A program found in the engine's directory gets "./" in front, inside the quotes if there are
    // any, since it is started from there. With no directory a relative path stays as it is, and a
    // program found through PATH keeps its bare name. Arguments are kept, with extra blanks before
    // them removed.
    struct {
        const char* dir;
        const char* command;
        const char* resolved;  // null: the check fails
    } cases[] = {
        {"engines", "eng -xb", "./eng -xb"},
        {"", "engines/eng", "engines/eng"},
        {"engines", "\"my eng\" 1", "\"./my eng\" 1"},
        {"engines", "onpath", "onpath"},
        {"", "  onpath  x", "onpath x"},
        {"/nowhere", "eng", nullptr},
        {"engines", "plain", nullptr},
        {"engines", "missing", nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        CEngineCheck check;
        bool ok = check.Check(c.dir, c.command);
        EXPECT_EQ(ok, c.resolved != nullptr) << c.command << ": " << check.Reason();
        if (ok) {
            EXPECT_EQ(check.Resolved(), c.resolved) << c.command;
        } else {
            EXPECT_FALSE(check.Reason().empty()) << c.command;
        }
    }
    CEngineCheck absolute;
    EXPECT_TRUE(absolute.Check("engines", m_dir + "/bin/onpath"));
    EXPECT_FALSE(absolute.Check("/nowhere", m_dir + "/bin/onpath")) << "it could not run there";
    // The variable belongs to the whole process, so later tests need the old value. The checks
    // above are EXPECT and not ASSERT: a failed one goes on and still reaches this line.
    platform::SetEnvironment("PATH", oldPath);
    // For display only the file's name is left, without quotes, directories or the engine's
    // arguments.
    EXPECT_EQ(CEngineCheck::DisplayName("\"c:\\x y\\black.exe\" xb"), "black.exe");
}

TEST(WinboardWatchdogTest, LimitsFollowTheTimeControl) {
    // The rows fit these sums. Silence is the base time, the increment and 30 seconds: 60 + 1 + 30
    // = 91. The budget is both clocks and 60 seconds: 2 * 300 + 60 = 660. An increment of 1 adds
    // 400, giving 580, and sessions of 40 moves give 10 * 300 + 60 = 3060. A negative increment
    // adds nothing.
    struct {
        int64_t base;
        double increment;
        int moves;
        int64_t budget;   // seconds
        int64_t silence;  // seconds
    } cases[] = {
        {300, 0, 0, 660, 330},    {5, 0, 0, 70, 35}, {60, 1, 0, 580, 91},
        {300, -1, 40, 3060, 330}, {0, 0, 0, 60, 30},
    };
    for (const auto& c : cases) {
        CWatchdog watchdog(c.base, c.increment, c.moves);
        EXPECT_EQ(watchdog.BudgetMilliseconds(), c.budget * 1000) << c.base << "/" << c.moves;
        EXPECT_EQ(watchdog.SilenceMilliseconds(), c.silence * 1000) << c.base << "/" << c.moves;
    }
    // Check takes the time since the start and the time without output, both in milliseconds, and
    // answers with the reason to stop or "" to go on. The limits here are 70 and 35 seconds: the
    // first call is below both, and each of the others exceeds one.
    CWatchdog watchdog(5, 0, 0);
    EXPECT_EQ(watchdog.Check(69000, 34000), "");
    EXPECT_NE(watchdog.Check(71000, 0).find("70 seconds"), std::string::npos);
    EXPECT_NE(watchdog.Check(40000, 36000).find("nothing for 35 seconds"), std::string::npos);
}

TEST(WinboardOptionProbeTest, XBoardsComplaintTellsTheKind) {
    // The kind follows from the word that XBoard complains about. If it is the option itself, the
    // option is unknown. If it is the first probe word, unrecognized as an argument, the option
    // left it alone and is a switch. If it is the second, the first was taken as a value. A
    // complaint about a bad integer or boolean value also shows that the first word was taken.
    // Other output tells nothing and counts as unknown.
    struct {
        const char* output;
        EOptionKind kind;
    } cases[] = {
        {"xboard: Unrecognized argument -fooBar\n", EOptionKind::Unknown},
        {"xboard: Unrecognized argument -zorvProbeFirst\n", EOptionKind::Flag},
        {"xboard: Unrecognized argument -zorvProbeSecond\n", EOptionKind::Valued},
        {"xboard: Bad integer value -zorvProbeFirst\n", EOptionKind::Valued},
        {"xboard: Unrecognized boolean argument value -zorvProbeFirst\n", EOptionKind::Boolean},
        {"xboard: Unrecognized boolean argument value -zorvProbeFirst\n", EOptionKind::Boolean},
        {"(xboard): Gtk-WARNING **: cannot open display:\n", EOptionKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COptionProbe::Interpret("fooBar", c.output), c.kind) << c.output;
    }
}
