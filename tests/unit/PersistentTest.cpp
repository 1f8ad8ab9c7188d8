// The line stream under the tourney file: how single values read back.
#include <gtest/gtest.h>

#include "TestGlobals.h"
#include "tourney/Game.h"

namespace {

// CPersistent is a base only; a game serves as a plain record here.
class CLineReader : public CGame {};

TEST(PersistentTest, ValuesReadBackLineByLine) {
    CTempDir dir;
    dir.Write("values.txt",
              "TRUE and more\ntrue\nTrue\n1\nFALSE\ntru\n"
              "42abc\nletters\n-7\n4294967295\n"
              "\n"
              "a string with trailing blanks  \n");
    CLineReader reader;
    ASSERT_TRUE(reader.OpenForRead(dir.File("values.txt")));
    const bool flags[] = {true, true, true, false, false, false};
    for (bool expected : flags) {
        bool flag = !expected;
        reader.ReadBool(flag);
        EXPECT_EQ(flag, expected);
    }
    int32_t value = 5;
    reader.ReadInt(value);
    EXPECT_EQ(value, 42);
    reader.ReadInt(value);
    EXPECT_EQ(value, 42);  // a line of letters leaves the value unchanged
    reader.ReadInt(value);
    EXPECT_EQ(value, -7);
    uint32_t unsignedValue = 0;
    reader.ReadInt(unsignedValue);
    EXPECT_EQ(unsignedValue, 4294967295u);
    std::string text = "x";
    reader.ReadString(text);
    EXPECT_EQ(text, "");
    reader.ReadString(text);
    EXPECT_EQ(text, "a string with trailing blanks  ");
    EXPECT_TRUE(reader.ReadOk());
    reader.ReadString(text);  // past the end: unchanged, and the stream failed
    EXPECT_EQ(text, "a string with trailing blanks  ");
    EXPECT_FALSE(reader.ReadOk());
}

// Line ends: a file whose first line ends in CR LF is read as a CR LF
// file; in a file with LF line ends a value keeps a CR of its own.
TEST(PersistentTest, CarriageReturnsAtLineEnds) {
    CTempDir dir;
    const struct {
        const char* contents;
        const char* first;
        const char* second;
    } cases[] = {
        {"mark\r\nvalue \r\n", "mark", "value "},
        {"mark\nvalue\r\n", "mark", "value\r"},
        {"mark\r\nvalue", "mark", "value"},
        {"\r\nvalue\r\n", "", "value"},
    };
    for (const auto& c : cases) {
        dir.Write("lines.txt", c.contents);
        CLineReader reader;
        ASSERT_TRUE(reader.OpenForRead(dir.File("lines.txt")));
        std::string first, second;
        reader.ReadString(first);
        reader.ReadString(second);
        EXPECT_EQ(first, c.first) << c.contents;
        EXPECT_EQ(second, c.second) << c.contents;
        EXPECT_TRUE(reader.ReadOk());
    }
    // What is written with a CR at its end reads back with it.
    CLineReader writer;
    ASSERT_TRUE(writer.OpenForWrite(dir.File("written.txt")));
    writer.WriteString("TOURNEY_FILE");
    writer.WriteString("name\r");
    ASSERT_TRUE(writer.Close());
    CLineReader reader;
    ASSERT_TRUE(reader.OpenForRead(dir.File("written.txt")));
    std::string mark, name;
    reader.ReadString(mark);
    reader.ReadString(name);
    EXPECT_EQ(name, "name\r");
}

TEST(PersistentTest, LongStringsSurviveWriteAndRead) {
    CTempDir dir;
    const std::string longText(5000, 'x');
    CLineReader writer;
    ASSERT_TRUE(writer.OpenForWrite(dir.File("long.txt")));
    writer.WriteString(longText);
    writer.WriteInt(-12);
    writer.WriteBool(false);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(WithUnixLineEnds(dir.Read("long.txt")), longText + "\n-12\nFALSE\n");

    CLineReader reader;
    ASSERT_TRUE(reader.OpenForRead(dir.File("long.txt")));
    std::string text;
    int32_t number = 0;
    bool flag = true;
    reader.ReadString(text);
    reader.ReadInt(number);
    reader.ReadBool(flag);
    EXPECT_EQ(text, longText);
    EXPECT_EQ(number, -12);
    EXPECT_FALSE(flag);
    EXPECT_EQ(reader.LinesLeft(), 0u);
}

TEST(PersistentTest, OpeningAgainClosesTheOldStreamAndBorrowersDoNot) {
    CTempDir dir;
    CLineReader owner;
    ASSERT_TRUE(owner.OpenForWrite(dir.File("first.txt")));
    owner.WriteString("first");
    CLineReader borrower;
    borrower.Attach(owner.Stream());
    borrower.WriteString("borrowed");
    borrower.Attach(nullptr);  // a borrower never writes the file
    EXPECT_EQ(dir.Read("first.txt"), "");
    ASSERT_TRUE(owner.OpenForWrite(dir.File("second.txt")));  // writes first.txt
    EXPECT_EQ(WithUnixLineEnds(dir.Read("first.txt")), "first\nborrowed\n");
    EXPECT_FALSE(owner.OpenForRead(dir.File("missing.txt")));
    EXPECT_EQ(owner.Stream(), nullptr);
    EXPECT_EQ(dir.Read("second.txt"), "");  // written empty when closed
    EXPECT_FALSE(owner.OpenForWrite(""));
}

}  // namespace
