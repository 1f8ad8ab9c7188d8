// The platform layer's promises that differ most between POSIX and Windows:
// paths, text files, named events, arguments passed to a program, and
// ending a program. The same tests run in the Linux and (under wine) in the
// Windows test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestGlobals.h"
#include "platform/NamedEvent.h"
#include "platform/Platform.h"

namespace {

bool OnWindows() { return platform::PathSeparator() == '\\'; }

TEST(PlatformTest, AbsolutePaths) {
    const struct {
        std::string path;
        bool posix;
        bool windows;
    } cases[] = {
        {"/usr/games", true, true},  // rooted on the current drive
        {"games/g1.PGN", false, false},
        {"", false, false},
        {"c:\\program files\\winboard", false, true},
        {"C:/WinBoard", false, true},
        {"c:g1.PGN", false, false},  // relative to drive c's own directory
        {"\\\\server\\share\\t", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsAbsolutePath(c.path), OnWindows() ? c.windows : c.posix) << c.path;
    }
}

TEST(PlatformTest, FullPathsAndUniqueDirectories) {
    CTempDir dir;
    std::string first;
    std::string second;
    ASSERT_TRUE(platform::CreateUniqueDirectory(dir.File("run."), first));
    ASSERT_TRUE(platform::CreateUniqueDirectory(dir.File("run."), second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(platform::IsDirectory(first));
    EXPECT_TRUE(platform::IsDirectory(second));

    const std::string separator(1, platform::PathSeparator());
    const std::string previous = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(first));
    std::string full;
    ASSERT_TRUE(platform::FullPath("a/../b/./c", full));
    platform::ChangeDirectory(previous);
    EXPECT_TRUE(platform::IsAbsolutePath(full)) << full;
    EXPECT_EQ(full.substr(full.size() - 4), separator + "b" + separator + "c") << full;
}

TEST(PlatformTest, DirectoriesAreMadeWithTheirParentsAndRemovedOnlyWhenEmpty) {
    CTempDir dir;
    const std::string separator(1, platform::PathSeparator());
    const std::string deep = dir.File("a" + separator + "b" + separator + "c" + separator);
    ASSERT_TRUE(platform::MakeDirectories(deep));
    EXPECT_TRUE(platform::IsDirectory(deep));
    EXPECT_TRUE(platform::MakeDirectories(deep));  // there already
    ASSERT_TRUE(platform::ReplaceFile(deep + "g1.PGN", "game"));
    EXPECT_FALSE(platform::RemoveEmptyDirectory(deep));
    EXPECT_TRUE(platform::IsDirectory(deep));
    ASSERT_TRUE(platform::DeleteFile(deep + "g1.PGN"));
    EXPECT_TRUE(platform::RemoveEmptyDirectory(deep));
    EXPECT_FALSE(platform::Exists(deep));
    // A file in the way is no directory.
    ASSERT_TRUE(platform::ReplaceFile(dir.File("file"), "x"));
    EXPECT_FALSE(platform::MakeDirectories(dir.File("file" + separator + "d")));
}

// Appends that come at the same moment each land whole, none in another's
// place: two tourneys may append games to one PGN file.
TEST(PlatformTest, AppendsAtTheSameMomentEachLandWhole) {
    CTempDir dir;
    const std::string path = dir.File("default.pgn");
    const size_t kWriters = 4;
    const size_t kAppends = 25;
    const size_t kLength = 20000;
    std::vector<std::thread> writers;
    for (size_t w = 0; w < kWriters; ++w) {
        writers.emplace_back([&path, w] {
            const std::string block(kLength, static_cast<char>('a' + w));
            for (size_t k = 0; k < kAppends; ++k) EXPECT_TRUE(platform::AppendToFile(path, block));
        });
    }
    for (std::thread& writer : writers) writer.join();
    const std::string text = dir.Read("default.pgn");
    ASSERT_EQ(text.size(), kWriters * kAppends * kLength);
    for (size_t at = 0; at < text.size(); at += kLength)
        EXPECT_EQ(text.substr(at, kLength), std::string(kLength, text[at])) << "at " << at;
}

// Text files have the system's line ends and read back as written.
TEST(PlatformTest, TextFilesHaveTheSystemsLineEnds) {
    CTempDir dir;
    ASSERT_TRUE(platform::ReplaceTextFile(dir.File("t.ini"), "one\ntwo\n\nlast"));
    const std::string bytes = dir.Read("t.ini");
    EXPECT_EQ(bytes, OnWindows() ? "one\r\ntwo\r\n\r\nlast" : "one\ntwo\n\nlast");
    ASSERT_TRUE(platform::ReplaceFile(dir.File("b.bin"), "one\ntwo\n"));
    EXPECT_EQ(dir.Read("b.bin"), "one\ntwo\n") << "a plain file is written byte for byte";
}

TEST(PlatformTest, NamedEventsAreFoundByNameWhileHeld) {
    EXPECT_EQ(platform::CNamedEvent::Open("PlatformTest.none"), nullptr);
    {
        std::shared_ptr<platform::CNamedEvent> created =
            platform::CNamedEvent::Create("PlatformTest.e", false);
        ASSERT_NE(created, nullptr);
        EXPECT_FALSE(created->Wait(20));
        std::shared_ptr<platform::CNamedEvent> opened =
            platform::CNamedEvent::Open("PlatformTest.e");
        ASSERT_NE(opened, nullptr);
        opened->Set();
        EXPECT_TRUE(created->Wait(0));
        EXPECT_TRUE(created->IsSet()) << "manual reset: a wait leaves it set";
        // Creating it again gives the same event, in the state it is in.
        EXPECT_TRUE(platform::CNamedEvent::Create("PlatformTest.e", false)->IsSet());
        created->Reset();
        EXPECT_FALSE(opened->IsSet());
    }
    EXPECT_EQ(platform::CNamedEvent::Open("PlatformTest.e"), nullptr) << "gone with its holders";
}

// Every argument reaches the program as it was given, whatever blanks,
// quotes and backslashes it holds (on Windows the command line is quoted
// for the C runtime's reading of it).
TEST(PlatformTest, ArgumentsReachTheProgramUnchanged) {
    const std::vector<std::string> arguments = {
        "plain",           "two words", "",
        "a\"quote",        "ends in\\", "\\\\server\\x",
        "back\\\\\"slash", "tab\there", "&echo pwned>pwned.txt",
        "caf\xc3\xa9"};
    std::vector<std::string> lines;
    std::vector<std::string> all = {"--print-arguments"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(platform::RunProgramCaptured(
        FAKE_WINBOARD_BINARY, all, [&lines](const std::string& line) { lines.push_back(line); }));
    std::vector<std::string> expected;
    for (const std::string& argument : arguments) expected.push_back(argument + "\n");
    EXPECT_EQ(lines, expected);
}

// A program that cannot be started is reported with the system's reason,
// fit to end a sentence of ours ("Can't start WinBoard '...': <reason>.").
TEST(PlatformTest, AProgramThatCannotStartSaysWhy) {
    CTempDir dir;
    std::string whyNot;
    EXPECT_FALSE(platform::RunProgramCaptured(
        dir.File("missing.exe"), {}, [](const std::string&) {}, &whyNot));
    ASSERT_FALSE(whyNot.empty());
    EXPECT_NE(whyNot.back(), '.') << whyNot;
    EXPECT_EQ(whyNot.find('\n'), std::string::npos) << whyNot;
}

// With its errors, a program's two outputs arrive in the order written, and
// its exit status comes back; a program that cannot start gives -1.
TEST(PlatformTest, CapturedWithErrorsKeepsBothOutputsAndTheStatus) {
    std::vector<std::string> lines;
    EXPECT_EQ(platform::RunProgramCapturedWithErrors(
                  FAKE_WINBOARD_BINARY, {"--fail", "3", "out line", "error: line"},
                  [&lines](const std::string& line) { lines.push_back(line); }),
              3);
    EXPECT_EQ(lines, (std::vector<std::string>{"out line\n", "error: line\n"}));
    CTempDir dir;
    std::string whyNot;
    EXPECT_EQ(platform::RunProgramCapturedWithErrors(
                  dir.File("missing.exe"), {}, [](const std::string&) {}, &whyNot),
              -1);
    EXPECT_FALSE(whyNot.empty());
}

// Kill ends a program that would never end by itself.
TEST(PlatformTest, KillEndsAHangingProgram) {
    CTempDir dir;
    dir.Write("fakegui.cfg", "* hang\n");
    std::unique_ptr<platform::CProcess> process =
        platform::StartDetached(FAKE_WINBOARD_BINARY, {"/sgf=g1.PGN"}, dir.Path());
    ASSERT_NE(process, nullptr);
    const int64_t deadline = platform::MonotonicMilliseconds() + 10000;
    while (dir.Read("winboard.debug").empty() && platform::MonotonicMilliseconds() < deadline) {
        platform::SleepMilliseconds(20);
    }
    EXPECT_TRUE(process->IsRunning());
    EXPECT_FALSE(process->WaitForExit(50)) << "a hanging program does not end by waiting";
    process->Kill();
    EXPECT_FALSE(process->IsRunning());
    EXPECT_TRUE(process->WaitForExit(0));
}

// WaitForExit wakes when the program ends, not when its time is up.
TEST(PlatformTest, WaitForExitWakesAtTheEnd) {
    CTempDir dir;
    dir.Write("fakegui.cfg", "* delay 200\n");
    std::unique_ptr<platform::CProcess> process =
        platform::StartDetached(FAKE_WINBOARD_BINARY, {"/sgf=g1.PGN"}, dir.Path());
    ASSERT_NE(process, nullptr);
    const int64_t start = platform::MonotonicMilliseconds();
    EXPECT_TRUE(process->WaitForExit(60000));
    EXPECT_LT(platform::MonotonicMilliseconds() - start, 30000);
    EXPECT_FALSE(process->IsRunning());
}

// A program started at a gate runs only when its caller lets it: it is
// known (its identity) before it has done anything.
TEST(PlatformTest, AGatedStartRunsOnlyWhenLetGo) {
    CTempDir dir;
    const std::string line = std::string(FAKE_WINBOARD_BINARY) + " /sgf=g1.PGN";
    std::string seen;
    EXPECT_EQ(platform::StartCommandLine(line, dir.Path(),
                                         [&](platform::CProcess& held) {
                                             seen = held.Identity();
                                             return false;
                                         }),
              nullptr);
    EXPECT_FALSE(seen.empty());
    platform::SleepMilliseconds(200);
    EXPECT_FALSE(platform::Exists(dir.File("g1.PGN"))) << "a refused program never ran";
    std::unique_ptr<platform::CProcess> process =
        platform::StartCommandLine(line, dir.Path(), [](platform::CProcess&) { return true; });
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(process->WaitForExit(30000));
    EXPECT_TRUE(platform::Exists(dir.File("g1.PGN")));
}

// A program is found again by its identity, from another handle (as a
// restarted program finds its games' GUIs), while it runs, and not after.
TEST(PlatformTest, AProgramIsFoundAgainByItsIdentity) {
    CTempDir dir;
    dir.Write("fakegui.cfg", "* hang\n");
    std::unique_ptr<platform::CProcess> process =
        platform::StartDetached(FAKE_WINBOARD_BINARY, {"/sgf=g1.PGN"}, dir.Path());
    ASSERT_NE(process, nullptr);
    const std::string identity = process->Identity();
    ASSERT_FALSE(identity.empty());
    std::unique_ptr<platform::CProcess> found = platform::FindProcess(identity);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), process->Id());
    EXPECT_TRUE(found->IsRunning());
    EXPECT_EQ(platform::FindProcess(identity + "0"), nullptr);
    EXPECT_EQ(platform::FindProcess("not an identity"), nullptr);
    found->Kill();
    EXPECT_TRUE(process->WaitForExit(10000));
    EXPECT_FALSE(found->IsRunning());
    EXPECT_EQ(platform::FindProcess(identity), nullptr);
}

}  // namespace
