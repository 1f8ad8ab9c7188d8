#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GlobalsFixture.h"
#include "TextLines.h"
#include "io/Output.h"
#include "platform/Platform.h"

namespace {

class OutputTest : public CGlobalsTest {
protected:
    // A main log of exactly size bytes, in lines of 100 bytes (line end
    // included: logs are text files, "\r\n" on Windows), the last one cut.
    void FillMainLog(COutput& output, int64_t size) {
        const size_t lineEnd = TextLineEndSize();
        std::string text;
        for (int line = 0; line < size / 100; ++line) {
            std::string next = "line " + std::to_string(line);
            next.resize(100 - lineEnd, '.');
            text += next + "\n";
        }
        text += std::string(static_cast<size_t>(size % 100), '.');
        output.Print(text);
    }
    // How many bytes a "\n" takes in a file written in text mode.
    size_t TextLineEndSize() {
        {
            std::ofstream probe(PathOf("line-end.txt"));
            probe << "\n";
        }
        return ReadFile("line-end.txt").size();
    }
};

TEST_F(OutputTest, HalvesTheMainLogAtTheThreshold) {
    COutput output;
    ASSERT_TRUE(output.AddLog("main.log"));
    FillMainLog(output, 4095);
    output.HalveMainLog(4096);
    EXPECT_EQ(ReadFile("main.log").size(), 4095u);  // one byte short: kept

    output.Print("x");  // now exactly 4096 bytes
    output.HalveMainLog(4096);
    std::string halved = ReadFile("main.log");
    EXPECT_LT(halved.size(), 2048u);
    EXPECT_EQ(halved.compare(0, 5, "line "), 0) << "begins at a line boundary";
    EXPECT_EQ(halved.compare(halved.size() - 3, 3, "..x"), 0) << halved;
    EXPECT_EQ(halved.find("x"), halved.size() - 1) << "ends with the last text written, once";

    output.Print("after\n");  // the log keeps writing to the halved file
    EXPECT_EQ(WithUnixLineEnds(ReadFile("main.log")), WithUnixLineEnds(halved) + "after\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("main.$$$")));
}

TEST_F(OutputTest, SmallThresholdsActAs2048) {
    COutput output;
    ASSERT_TRUE(output.AddLog("small.log"));
    FillMainLog(output, 2047);
    output.HalveMainLog(100);
    EXPECT_EQ(ReadFile("small.log").size(), 2047u);
    output.Print("y");
    output.HalveMainLog(100);
    EXPECT_LT(ReadFile("small.log").size(), 1100u);
}

TEST_F(OutputTest, LogsAreAddedOnceAndRemovedLastFirst) {
    COutput output;
    ASSERT_TRUE(output.AddLog("a.log"));
    output.Print("one\n");
    EXPECT_TRUE(output.AddLog(PathOf("a.log")));  // same file by its full name
    EXPECT_EQ(output.LogPaths().size(), 1u);
    EXPECT_EQ(WithUnixLineEnds(ReadFile("a.log")), "one\n") << "not emptied again";
    EXPECT_FALSE(output.RemoveLog("")) << "the main log stays";

    ASSERT_TRUE(output.AddLog("b.log"));
    ASSERT_TRUE(output.AddLog("c.log"));
    EXPECT_TRUE(output.RemoveLog(""));
    EXPECT_EQ(output.LogPaths().back(), PathOf("b.log"));
    EXPECT_TRUE(output.RemoveLog("a.log"));  // the main log by its name
    EXPECT_EQ(output.LogPaths().front(), PathOf("b.log"));
    EXPECT_FALSE(output.RemoveLog("nothing.log"));
    EXPECT_FALSE(output.AddLog("no/such/dir/x.log"));
}

TEST_F(OutputTest, PrintWritesPercentSignsUnchanged) {
    COutput output;
    ASSERT_TRUE(output.AddLog("p.log"));
    output.Print("100% %d %s\n");
    output.Printf("%s|%5d|\n", "x", 42);
    output.LogOnly("only in the log");
    EXPECT_EQ(WithUnixLineEnds(ReadFile("p.log")), "100% %d %s\nx|   42|\nonly in the log\n");
}

TEST_F(OutputTest, CommandOutputReachesEachLogOnce) {
    COutput output;
    ASSERT_TRUE(output.AddLog("one.log"));
    ASSERT_TRUE(output.AddLog("two.log"));
    // The command processor of Windows has no printf: a last line without
    // its line end is for sh only.
    const bool posix = platform::PathSeparator() == '/';
    const std::string expected = posix ? "first\nlast\nno end" : "first\nlast\n";
    EXPECT_TRUE(output.RunCommand(posix ? "printf 'first\\nlast\\n'; printf 'no end'"
                                        : "echo first& echo last"));
    EXPECT_EQ(WithUnixLineEnds(ReadFile("one.log")), expected);
    EXPECT_EQ(WithUnixLineEnds(ReadFile("two.log")), expected);
}

}  // namespace
