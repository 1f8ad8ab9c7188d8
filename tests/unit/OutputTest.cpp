#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GlobalsFixture.h"
#include "io/Output.h"

namespace {

class OutputTest : public CGlobalsTest {
protected:
    // A main log of exactly size bytes, in lines of 100 characters.
    void FillMainLog(COutput& output, int64_t size) {
        std::string text;
        int line = 0;
        while (static_cast<int64_t>(text.size()) < size) {
            std::string next = "line " + std::to_string(line++);
            next.resize(99, '.');
            text += next + "\n";
        }
        text.resize(static_cast<size_t>(size));
        output.Print(text);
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
    EXPECT_EQ(halved.back(), 'x') << "ends with the last text written, once";
    EXPECT_EQ(halved.find("x"), halved.size() - 1);

    output.Print("after\n");  // the log keeps writing to the halved file
    EXPECT_EQ(ReadFile("main.log"), halved + "after\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/main.$$$"));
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
    EXPECT_TRUE(output.AddLog(m_dir + "/a.log"));  // same file by its full name
    EXPECT_EQ(output.LogPaths().size(), 1u);
    EXPECT_EQ(ReadFile("a.log"), "one\n") << "not emptied again";
    EXPECT_FALSE(output.RemoveLog("")) << "the main log stays";

    ASSERT_TRUE(output.AddLog("b.log"));
    ASSERT_TRUE(output.AddLog("c.log"));
    EXPECT_TRUE(output.RemoveLog(""));
    EXPECT_EQ(output.LogPaths().back(), m_dir + "/b.log");
    EXPECT_TRUE(output.RemoveLog("a.log"));  // the main log by its name
    EXPECT_EQ(output.LogPaths().front(), m_dir + "/b.log");
    EXPECT_FALSE(output.RemoveLog("nothing.log"));
    EXPECT_FALSE(output.AddLog("no/such/dir/x.log"));
}

TEST_F(OutputTest, PrintWritesPercentSignsUnchanged) {
    COutput output;
    ASSERT_TRUE(output.AddLog("p.log"));
    output.Print("100% %d %s\n");
    output.Printf("%s|%5d|\n", "x", 42);
    output.LogOnly("only in the log");
    EXPECT_EQ(ReadFile("p.log"), "100% %d %s\nx|   42|\nonly in the log\n");
}

TEST_F(OutputTest, CommandOutputReachesEachLogOnce) {
    COutput output;
    ASSERT_TRUE(output.AddLog("one.log"));
    ASSERT_TRUE(output.AddLog("two.log"));
    EXPECT_TRUE(output.RunCommand("printf 'first\\nlast\\n'; printf 'no end'"));
    EXPECT_EQ(ReadFile("one.log"), "first\nlast\nno end");
    EXPECT_EQ(ReadFile("two.log"), "first\nlast\nno end");
}

}  // namespace
