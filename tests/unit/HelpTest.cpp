#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TextLines.h"
#include "command/Help.h"
#include "io/Output.h"
#include "settings/Settings.h"

namespace {

const char* const kIndexHeading = "Available help topics:";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Every help line goes through g_pOutput; a COutput without logs prints to
// standard output only, which the tests capture.
class HelpTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = g_pOutput;
        g_pOutput = &m_output;
    }
    void TearDown() override { g_pOutput = m_previous; }

    static std::string HelpOutput(const std::string& line) {
        testing::internal::CaptureStdout();
        ShowHelp(line);
        return testing::internal::GetCapturedStdout();
    }

    static std::string TopicOutput(const SHelpTopic& topic) {
        testing::internal::CaptureStdout();
        PrintHelpTopic(topic);
        return testing::internal::GetCapturedStdout();
    }

private:
    COutput m_output;
    COutput* m_previous = nullptr;
};

struct SChoiceCase {
    const char* line;
    const char* firstLine;
};

TEST_F(HelpTest, TopicWordChoosesFirstMatchingTopic) {
    const SChoiceCase cases[] = {
        {"Help", kIndexHeading},
        {"help   \t", kIndexHeading},
        {"help nosuchtopic", "No help topic or setting is called 'nosuchtopic'."},
        // A setting by its whole name, before the topics it begins with;
        // by its short key after them.
        {"help RunnerInterval", "RunnerInterval (ri)"},
        {"help SaveDebugFiles", "SaveDebugFiles (sdf)"},
        {"help autosave", "AutoSave (as)"},
        {"help ri", "RunnerInterval (ri)"},
        {"help la", "Set Launcher local | slurm"},
        {"help Runner", "Run [[<start_date>] <start_time>]"},
        {"help remp", "RemovePlayer (remp) <player>"},
        {"help s", "ShowPlayers (showp) [<number> / <name>]"},
        {"h S", "ShowPlayers (showp) [<number> / <name>]"},
        {"help AddPlayers", "AddPlayer (addp) <player>"},
        {"help spool  \t \n", "Spool (spo) [<item> [<number>]]"},
        {"help createrr", "CreateRRGames (createrr)"},
        {"help createg", "CreateGauntletGames (createg)"},
        {"help createb", "CreateBrackets (createb) [-size <size>] [-down/-up]"},
        {"help unali", "Unalias <alias_name>"},
        {"help unsp", "Unspool"},
        // Longer than the full name RemoveLog, and past the abbreviation.
        {"help removelogfile", "RemoveLog (reml) <log_file>"},
        // A topic's own name wins over a longer name it begins; another
        // prefix of two full names chooses the earlier topic.
        {"help get", "Get <variable>"},
        {"help ge", "GetAllResults (geta)"},
        {"help slots", "Set Slots <n>"},
        {"help openingseed", "Set openings <file> | none"},
        {"help launcher", "Set Launcher local | slurm"},
        {"help elo", "Set elo on | off"},
        {"help sleep", "Sleep <milliseconds>"},
        {"help ratings", "Ratings [-anchor <player> <elo>] [<player> [<player>]]"},
        {"help getv", "Get <variable>"},
        {"help q", "Quit (q)"},
        {"help hou", "Housekeep (hou)"},
        {"help help", "Help (h) <topic>"},
    };
    for (const SChoiceCase& c : cases) {
        EXPECT_EQ(FirstLine(HelpOutput(c.line)), c.firstLine) << "line: " << c.line;
    }
}

// Every setting has its line of help, in lines of at most 72 characters.
TEST_F(HelpTest, EverySettingHasItsHelp) {
    EXPECT_EQ(HelpOutput("help AutoSave"),
              "AutoSave (as)\n-------------\n"
              "A setting: the tourney is saved after every game and before destructive\n"
              "commands (on or off).\nSet AutoSave <value> changes it, Get general shows it.\n");
    // (Slots, Launcher and Report have topics of their own, which help shows.)
    for (const std::string& key : CSettings::Keys()) {
        std::string heading;
        std::string text;
        ASSERT_TRUE(CSettings::HelpOnSetting(key, false, heading, text)) << key;
        EXPECT_EQ(heading.substr(0, key.size() + 2), key + " (") << key;
        for (const std::string& line : SplitLines(text))
            EXPECT_LE(line.size(), 72u) << key << ": " << line;
    }
}

TEST_F(HelpTest, TopicsWithFixedWordingPrintExactly) {
    EXPECT_EQ(
        HelpOutput("help reset"),
        "Reset\n-----\nClears the whole tourney, and sets the variable-values to defaults.\n");
    EXPECT_EQ(HelpOutput("help unspool"),
              "Unspool\n-------\n"
              "Takes the results of games that have been played, then deletes the\n"
              "batch files of all games that are still spooled and sets their status to\n"
              "NOTHING DONE.\n");
}

// A text that stops in the middle of a sentence, or says nothing, leaves
// the operator guessing. The last line of every text (before an example)
// ends a sentence; Help and Unalias end in a list introduced by a colon.
TEST_F(HelpTest, EveryTopicEndsWithAWholeSentence) {
    for (const SHelpTopic& topic : HelpTopics()) {
        std::vector<std::string> lines = SplitLines(TopicOutput(topic));
        while (!lines.empty() && lines.back().starts_with("Example:")) lines.pop_back();
        ASSERT_GE(lines.size(), 3u) << topic.fullName;
        const std::string& last = lines.back();
        const std::string name = topic.fullName;
        if (name == "Help" || name == "Unalias") continue;
        EXPECT_TRUE(last.ends_with('.') || last.ends_with(".)")) << name << ": " << last;
    }
}

// What RemoveGame does with a word it does not understand: nothing (it used
// to say that it removed every game).
TEST_F(HelpTest, RemoveGameSaysWhenNothingIsRemoved) {
    const std::string text = HelpOutput("help remg");
    EXPECT_EQ(text.find("removes every game"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing is removed without any argument, nor\n"
                        "when the first word is neither a game number nor an option, a word\n"
                        "beginning with - is no option, an option's value is not understood or\n"
                        "a player named is not in the tourney; a message says why.\n"),
              std::string::npos)
        << text;
}

TEST_F(HelpTest, EveryTopicIsUnderlinedByItsHeadingLength) {
    for (const SHelpTopic& topic : HelpTopics()) {
        std::vector<std::string> lines = SplitLines(TopicOutput(topic));
        ASSERT_GE(lines.size(), 3u) << topic.fullName;
        EXPECT_EQ(lines[0], topic.heading);
        EXPECT_EQ(lines[1], std::string(lines[0].size(), '-')) << topic.fullName;
    }
}

// The index and the Help topic offer names to type; each must lead to a
// topic rather than back to the index.
TEST_F(HelpTest, EveryOfferedNameLeadsToATopic) {
    std::vector<std::string> indexLines = SplitLines(HelpOutput("help"));
    std::vector<std::string> helpLines = SplitLines(HelpOutput("help help"));
    // The names stand below the index's title and its empty line, and below
    // the Help topic's line that ends in ":".
    std::vector<std::string> nameLines(indexLines.begin() + 2, indexLines.end());
    auto listStart = std::find_if(helpLines.begin(), helpLines.end(),
                                  [](const std::string& line) { return line.ends_with(':'); });
    ASSERT_NE(listStart, helpLines.end());
    nameLines.insert(nameLines.end(), listStart + 1, helpLines.end());
    size_t names = 0;
    for (const std::string& line : nameLines) {
        std::istringstream words(line);
        std::string name;
        while (words >> name) {
            ++names;
            EXPECT_NE(FindHelpTopic(name), nullptr) << name;
        }
    }
    EXPECT_GT(names, 0u);
}

}  // namespace
