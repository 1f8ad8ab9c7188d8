// The command processor of game batch files: comments, the "@if NOT EXIST"
// test, how a command is split, and that nothing in it reaches a shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestGlobals.h"
#include "gamefiles/BatchCommandProcessor.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

// Waits (up to ten seconds) for the program to end.
bool Ends(platform::CProcess& process) {
    const int64_t deadline = platform::MonotonicMilliseconds() + 10000;
    while (process.IsRunning()) {
        if (platform::MonotonicMilliseconds() > deadline) return false;
        platform::SleepMilliseconds(10);
    }
    return true;
}

void InstallFakeGui(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(FAKE_WINBOARD_BINARY, path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

TEST(BatchCommandProcessorTest, ConditionsAndComments) {
    CTempDir dir;
    dir.Write("played.PGN", "");
    const CBatchCommandProcessor processor(dir.Path());
    const struct {
        std::string line;
        std::string command;
    } cases[] = {
        {"@rem Round 3", ""},
        {"@if NOT EXIST missing.PGN wb /a 'b c'", "wb /a 'b c'"},
        {"@if NOT EXIST played.PGN wb /a", ""},
        {"@IF not Exist   missing.PGN   wb  /a ", "wb  /a "},
        {"@if NOT EXIST " + dir.File("played.PGN") + " wb", ""},
        {"@if NOT EXIST /no/such/dir/g1.PGN wb", "wb"},
        {"@if EXIST missing.PGN wb", ""},
        {"wb /a", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(processor.CommandOf(c.line), c.command) << c.line;
}

TEST(BatchCommandProcessorTest, SplitsLikeARawWindowsCommandLine) {
    const struct {
        std::string command;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"\"/opt/my gui/wb\"  /xponder /fcp='a b' /x ",
         "/opt/my gui/wb",
         {"/xponder", "/fcp='a", "b'", "/x"}},
        {"wb /fd=\"/my dir\" /scp='\"my exe\" -x'",
         "wb",
         {"/fd=\"/my", "dir\"", "/scp='\"my", "exe\"", "-x'"}},
        {"wb a;touch b && c $(d) `e` | f > g",
         "wb",
         {"a;touch", "b", "&&", "c", "$(d)", "`e`", "|", "f", ">", "g"}},
        {"\tlone", "lone", {}},
    };
    for (const auto& c : cases) {
        std::string program;
        std::vector<std::string> arguments;
        EXPECT_TRUE(platform::SplitCommandLine(c.command, program, arguments)) << c.command;
        EXPECT_EQ(program, c.program) << c.command;
        EXPECT_EQ(arguments, c.arguments) << c.command;
    }
    std::string program;
    std::vector<std::string> arguments;
    EXPECT_FALSE(platform::SplitCommandLine("   ", program, arguments));
}

// A program path with a blank, in double quotes, and arguments full of
// shell syntax: the program gets them as plain text and nothing else runs.
TEST(BatchCommandProcessorTest, StartsTheProgramWithoutAShell) {
    CTempDir dir;
    const std::string gui = dir.File("my gui/fakewinboard");
    InstallFakeGui(gui);
    const std::string arguments =
        "/sgf=g1.PGN /fcp='x;touch pwned1' /scp=$(touch pwned2) `touch pwned3` && touch "
        "pwned4 ; touch pwned5";
    dir.Write("g1.BAT", "@rem Round 1\n@if NOT EXIST g1.PGN \"" + gui + "\" " + arguments + " ");
    const CBatchCommandProcessor processor(dir.Path());

    // The GUI gets the rest of the line: on Windows as written (its blank at
    // the end included), on POSIX as words that it joins with blanks.
    auto received = [&dir] {
        std::string log = dir.Read("fakegui.log");
        while (log.size() >= 2 && log[log.size() - 2] == ' ') log.erase(log.size() - 2, 1);
        return log;
    };
    std::unique_ptr<platform::CProcess> process = processor.Run(dir.File("g1.BAT"));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(Ends(*process));
    EXPECT_EQ(received(), arguments + "\n");
    EXPECT_NE(dir.Read("g1.PGN"), "");
    for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"}) {
        EXPECT_FALSE(fs::exists(dir.File(name))) << name;
        EXPECT_FALSE(fs::exists(name)) << name;
    }
    // Played: the PGN file is there, so the batch file starts nothing.
    EXPECT_EQ(processor.Run(dir.File("g1.BAT")), nullptr);
    EXPECT_EQ(received(), arguments + "\n");
}

// The program starts in the working directory, but a relative program path
// means the same file as it did before the change of directory.
TEST(BatchCommandProcessorTest, RelativeProgramPathIsTakenInTheCurrentDirectory) {
    CTempDir dir;
    InstallFakeGui(dir.File("bin/fakewinboard"));
    fs::create_directories(dir.File("games"));
    dir.Write("games/g2.BAT", "@if NOT EXIST g2.PGN bin/fakewinboard /sgf=g2.PGN");
    const std::string previous = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(dir.Path()));
    std::unique_ptr<platform::CProcess> process =
        CBatchCommandProcessor(dir.File("games")).Run("games/g2.BAT");
    platform::ChangeDirectory(previous);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(Ends(*process));
    EXPECT_EQ(dir.Read("games/fakegui.log"), "/sgf=g2.PGN\n");
    EXPECT_TRUE(fs::exists(dir.File("games/g2.PGN")));
}

TEST(BatchCommandProcessorTest, NothingStartsWhenTheProgramIsMissing) {
    CTempDir dir;
    dir.Write("g3.BAT", "@if NOT EXIST g3.PGN " + dir.File("nothing-here") + " /a");
    EXPECT_EQ(CBatchCommandProcessor(dir.Path()).Run(dir.File("g3.BAT")), nullptr);
    EXPECT_EQ(CBatchCommandProcessor(dir.Path()).Run(dir.File("no.BAT")), nullptr);
}

}  // namespace
