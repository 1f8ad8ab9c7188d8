/*
 * Checks how settings lines are taken, refused, written to ZORV.ini and read back. A line goes
 * through a tokenizer into ParseSetting, and the tests then look at three things: the result, the
 * field it should have changed and the message it printed. File tests write a baseline with
 * default values first, change one setting and compare the two texts, because some blocks appear
 * only when a value is not the default. ProgramDir has to be set before a settings file is read or
 * written without a path, as that is where ZORV.ini is looked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "GlobalsFixture.h"
#include "TextLines.h"
#include "base/Tokenizer.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

// Files live in the fixture's directory m_dir. Printed() hands over what was printed since its
// last call, so a bare call to it throws away earlier output and the next comparison sees only the
// lines under test.
class SettingsTest : public CGlobalsTest {
protected:
    // Gives the result as it is, so that a refused value (kRefused) can be told from a key nobody
    // knows (kUnknownName). The tokenizer is new for each line, so nothing carries over from the
    // line before.
    static ESetResult Offer(CSettings& settings, const std::string& line) {
        CTokenizer tokenizer;
        tokenizer.SetText(line);
        return settings.ParseSetting(tokenizer);
    }
    // Folds a refusal and an unknown key into false; tests that care which of the two it was call
    // Offer.
    static bool Parse(CSettings& settings, const std::string& line) {
        return Offer(settings, line) == ESetResult::kSet;
    }
    // The settings file with the system's line ends made "\n": the lines
    // are what counts.
    std::string FileLines() const {
        std::string text = ReadFile("ZORV.ini");
        // std::remove only moves the kept characters forward and returns the new end; erase then
        // cuts off the leftover tail.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }
};

// Runs the table twice, first with the long keys and then with the short ones. Both rounds expect
// the long key in the file, so a setting given as "lfs 4096" must come back as LogFileSize 4096. A
// new row needs a value that gets its line written: Slots, GamesPerRun and the Report block are
// left out of the file at their defaults, which is why they are set to something else here.
TEST_F(SettingsTest, EveryKeyAndShortKeyIsReadAndWrittenBack) {
    // key, short key, a value to set, the value as written back.
    const struct {
        const char* key;
        const char* shortKey;
        const char* value;
        const char* written;
    } keys[] = {
        {"WinboardPath", "wp", "c:\\my programs\\wb.exe", "c:\\my programs\\wb.exe"},
        {"Computer", "co", "A fast box", "A fast box"},
        {"SaveFile", "sf", "mine.ini", "mine.ini"},
        {"Extension", "ext", "ZCF", "ZCF"},
        {"PicsDir", "pd", "pics/", "pics/"},
        {"BatchDir", "bd", "/tmp/batch", "/tmp/batch"},
        {"LogFileSize", "lfs", "4096", "4096"},
        {"RunnerInterval", "ri", "500", "500"},
        {"ScheduleInterval", "si", "1500", "1500"},
        {"SwissPairTimeout", "spt", "9", "9"},
        {"SwissMaxWeakSize", "smws", "12", "12"},
        {"SwissMaxStrongSize", "smss", "18", "18"},
        {"SaveDebugFiles", "sdf", "never", "NEVER"},
        {"MaxBatchFileLines", "mbf", "100", "100"},
        {"EchoCommands", "ec", "off", "0"},
        {"AutoRun", "ar", "on", "1"},
        {"AutoSave", "as", "true", "1"},
        {"TourneyDefaultHashtables", "dhash", "64 MB", "64 MB"},
        {"TourneyDefaultTablebases", "dtable", "none", "none"},
        {"TourneyDefaultName", "dname", "Blitz", "Blitz"},
        {"TourneyDefaultWhiteOptions", "dwopt", "/a", "/a"},
        {"TourneyDefaultBlackOptions", "dbopt", "/b", "/b"},
        {"TourneyDefaultPgnFile", "dpgn", "all.pgn", "all.pgn"},
        {"TourneyDefaultFilesPath", "dfp", "games/", "games/"},
        {"TourneyDefaultPonder", "dpond", "1", "1"},
        {"TourneyDefaultSubRounds", "dsub", "2", "2"},
        {"TourneyDefaultRounds", "drou", "9", "9"},
        {"TourneyDefaultType", "dtype", "2", "2"},
        {"TableDefaultPath", "dpath", "t.htm", "t.htm"},
        {"TableDefaultGames", "dgam", "0", "0"},
        {"TableDefaultHTML", "dhtml", "0", "0"},
        {"TableDefaultGridPoints", "dgridp", "1", "1"},
        {"TableDefaultGrid", "dgrid", "0", "0"},
        {"TableDefaultNumber", "dnum", "0", "0"},
        {"TableDefaultSort", "dsort", "0", "0"},
        {"TableDefaultTotalPoints", "dtotal", "0", "0"},
        {"TableDefaultComparison", "dcompari", "0", "0"},
        {"TableDefaultBuchholz", "dbuch", "0", "0"},
        {"TableDefaultSB", "dsonne", "0", "0"},
        {"TableDefaultRank", "drank", "0", "0"},
        {"TableDefaultBar", "dbar", "0", "0"},
        {"TableDefaultBarGraphic", "dbarg", "0", "0"},
        {"TableDefaultAutoSort", "dautos", "0", "0"},
        {"TimeDefaultInc", "dinc", "2", "2"},
        {"TimeDefaultMps", "dmps", "40", "40"},
        {"TimeDefaultTime", "dtime", "90", "90"},
        {"Slots", "slots", "2", "2"},
        {"Report", "rpt", "on", "1"},
        {"ReportRefresh", "rptr", "60", "60"},
        {"Progress", "prl", "true", "1"},
        {"GamesPerRun", "gpr", "2", "2"},
    };
    for (bool useShortKey : {false, true}) {
        // New settings for each round, so the short keys cannot pass on values the long keys had
        // set.
        CSettings settings;
        settings.ProgramDir = m_dir + platform::PathSeparator();
        for (const auto& k : keys) {
            std::string key = useShortKey ? k.shortKey : k.key;
            EXPECT_TRUE(Parse(settings, key + " " + k.value)) << key;
        }
        // An assertion, because the checks below read the file this call writes.
        ASSERT_TRUE(settings.WriteSettingsFile());
        std::string file = WithUnixLineEnds(ReadFile("ZORV.ini"));
        for (const auto& k : keys) {
            EXPECT_NE(file.find(std::string(k.key) + " "), std::string::npos) << k.key;
            // The five blanks before the key and the one after it pick out the setting's own line.
            // Without the last blank "Report" could match ReportRefresh, and "TableDefaultGrid"
            // could match TableDefaultGridPoints.
            size_t at = file.find("     " + std::string(k.key) + " ");
            ASSERT_NE(at, std::string::npos) << k.key;
            // Cuts the line from its indentation up to, but not including, the line end.
            std::string line = file.substr(at, file.find('\n', at) - at);
            // Only the end of the line is compared, so the width of the gap between key and value
            // does not matter. Words are compared in the written form, for instance "never" as
            // NEVER and "off" as 0.
            EXPECT_EQ(line.substr(line.size() - std::string(k.written).size()), k.written) << line;
        }
        // What was written reads back to the same file.
        CSettings again;
        again.ProgramDir = m_dir + platform::PathSeparator();
        ASSERT_TRUE(again.ReadSettingsFile());
        // Goes to a file of its own; the text compared with it was taken from ZORV.ini before the
        // second object read it.
        ASSERT_TRUE(again.WriteSettingsFile(PathOf("again.ini")));
        EXPECT_EQ(WithUnixLineEnds(ReadFile("again.ini")), file);
    }
}

// A text setting takes the rest of the line and keeps its inner and trailing blanks, losing only
// the quotes. Keys match in any case, as "wP" shows. Number and flag settings take one value,
// which must fill the rest of the line apart from blanks.
TEST_F(SettingsTest, ValuesAreReadByTheirType) {
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    EXPECT_TRUE(Parse(settings, "wP c:\\my programs\\winboard.exe"));
    EXPECT_EQ(settings.WinboardPath, "c:\\my programs\\winboard.exe");
    EXPECT_TRUE(Parse(settings, "Computer \"quoted\" rest  "));
    EXPECT_EQ(settings.Computer, "quoted rest  ");
    // A key with nothing after it is fine for a text setting, while the refusals below show that
    // number and flag settings need a value.
    EXPECT_TRUE(Parse(settings, "Computer"));
    EXPECT_EQ(settings.Computer, "");
    // The trailing blank must not spoil the number, though the text setting above keeps its
    // blanks.
    EXPECT_TRUE(Parse(settings, "RunnerInterval 500 "));
    EXPECT_EQ(settings.RunnerInterval, 500);
    EXPECT_TRUE(Parse(settings, "LogFileSize 99999999999999"));
    EXPECT_EQ(settings.LogFileSize, 2147483647) << "clamped, not overflowed";
    EXPECT_EQ(Offer(settings, "NoSuchKey 1"), ESetResult::kUnknownName);

    // A number that is not a whole number alone, or does not fit, is
    // refused with its key named, and the old value stays.
    const struct {
        const char* line;
        const char* message;
    } refused[] = {
        {"RunnerInterval = 500", "RunnerInterval must be a whole number, not '= 500'.\n"},
        {"ri 250ms", "RunnerInterval must be a whole number, not '250ms'.\n"},
        {"SwissPairTimeout", "SwissPairTimeout must be a whole number.\n"},
        {"Slots 2x", "Slots must be a whole number, not '2x'.\n"},
        {"as 7", "AutoSave must be on or off (or true/false, yes/no, 1/0).\n"},
        {"AutoRun enable", "AutoRun must be on or off (or true/false, yes/no, 1/0).\n"},
        {"dpond y", "TourneyDefaultPonder must be on or off (or true/false, yes/no, 1/0).\n"},
        {"dgam", "TableDefaultGames must be on or off (or true/false, yes/no, 1/0).\n"},
    };
    // Never given a line, so it supplies the expected values and the checks below need not repeat
    // the default numbers. RunnerInterval is compared with 500 instead, because it was set above.
    CSettings defaults;
    defaults.ProgramDir = settings.ProgramDir = m_dir + "/";
    // Drops what the lines above printed, so the first refusal is compared alone.
    Printed();
    for (const auto& c : refused) {
        EXPECT_EQ(Offer(settings, c.line), ESetResult::kRefused) << c.line;
        // The message names the long key even when the line used the short one: "ri 250ms" is
        // answered with RunnerInterval, "as 7" with AutoSave.
        EXPECT_EQ(Printed(), c.message);
    }
    EXPECT_EQ(settings.RunnerInterval, 500);
    EXPECT_EQ(settings.SwissPairTimeout, defaults.SwissPairTimeout);
    EXPECT_EQ(settings.Slots, defaults.Slots);
    EXPECT_EQ(settings.AutoSave, defaults.AutoSave);
    EXPECT_EQ(settings.AutoRun, defaults.AutoRun);
    EXPECT_EQ(settings.TourneyDefaultPonder, defaults.TourneyDefaultPonder);
    EXPECT_EQ(settings.TableDefaultGames, defaults.TableDefaultGames);

    for (const char* truth : {"true", "On", "1", "YES"}) {
        // Set to the opposite before each word, so each word has to switch the flag itself and
        // cannot pass on the result of the one before.
        settings.AutoSave = false;
        EXPECT_TRUE(Parse(settings, std::string("as ") + truth));
        EXPECT_TRUE(settings.AutoSave) << truth;
    }
    for (const char* falsehood : {"false", "OFF", "0", "no"}) {
        // The same in the other direction: starting from true, each word has to clear the flag.
        settings.AutoSave = true;
        EXPECT_TRUE(Parse(settings, std::string("as ") + falsehood));
        EXPECT_FALSE(settings.AutoSave) << falsehood;
    }
}

// Modes may be shortened as long as they stay clear: "al", "au" and "n" are enough, but "a" fits
// both ALWAYS and AUTO and is refused. The key may run on past its name, as in SaveDebugFilesMode
// or sdfx. One object goes through the whole table, so the order of rows matters: the refused rows
// expect NEVER because "sdf n" set it just before them.
TEST_F(SettingsTest, DebugFilesModeWords) {
    CSettings settings;
    const struct {
        const char* line;
        bool accepted;
        int32_t mode;
    } cases[] = {
        {"sdf always", true, kDebugFilesAlways},
        {"sdf AL", true, kDebugFilesAlways},
        {"sdf auto", true, kDebugFilesAuto},
        {"sdf au", true, kDebugFilesAuto},
        {"sdf Never", true, kDebugFilesNever},
        {"sdf n", true, kDebugFilesNever},
        {"sdf a", false, kDebugFilesNever},
        {"sdf 2", false, kDebugFilesNever},
        {"sdf", false, kDebugFilesNever},
        {"SaveDebugFilesMode auto", true, kDebugFilesAuto},
        {"sdfx always", true, kDebugFilesAlways},
    };
    Printed();
    for (const auto& c : cases) {
        // A word not understood is refused with a message; the mode stays.
        EXPECT_EQ(Offer(settings, c.line), c.accepted ? ESetResult::kSet : ESetResult::kRefused)
            << c.line;
        EXPECT_EQ(Printed(), c.accepted ? "" : "SaveDebugFiles must be ALWAYS, NEVER or AUTO.\n")
            << c.line;
        EXPECT_EQ(settings.SaveDebugFiles, c.mode) << c.line;
    }
}

// The tourney defaults Reset copies into the tourney are held to the
// bounds of the tourney's own variables, so that the tourney file written
// after a Reset loads again.
const struct SRangeCase {
    // The rows sit on and just past the limits: 100000 rounds are taken and 100001 refused, type 2
    // is taken and 3 refused. "dmps -99999999999" does not fit in 32 bits but still counts as
    // negative, so it gets the range message and not the one about whole numbers.
    const char* line;
    const char* message;  // empty: taken
} kRangeCases[] = {
    {"drou -3", "TourneyDefaultRounds must be between 0 and 100000.\n"},
    {"TourneyDefaultRounds 100001", "TourneyDefaultRounds must be between 0 and 100000.\n"},
    {"dsub 200000", "TourneyDefaultSubRounds must be between 0 and 100000.\n"},
    {"dsub -1", "TourneyDefaultSubRounds must be between 0 and 100000.\n"},
    {"dtype 3", "TourneyDefaultType must be between 0 and 2.\n"},
    {"dtype -1", "TourneyDefaultType must be between 0 and 2.\n"},
    {"dtime -5", "TimeDefaultTime can't be negative.\n"},
    {"dinc -1", "TimeDefaultInc can't be negative.\n"},
    {"dmps -99999999999", "TimeDefaultMps can't be negative.\n"},
    {"dmps 40 moves", "TimeDefaultMps must be a whole number, not '40 moves'.\n"},
    {"drou 100000", ""},
    {"dsub 0", ""},
    {"dtype 2", ""},
    {"dtime 2147483647", ""},
};

TEST_F(SettingsTest, TourneyDefaultsOutOfRangeAreRefusedByName) {
    for (const SRangeCase& c : kRangeCases) {
        // Both write their file into the test's directory when they go.
        CSettings settings;
        // A fresh pair for each row, so that a value taken in one row cannot show up as a
        // difference in a later one.
        CSettings defaults;
        settings.ProgramDir = defaults.ProgramDir = m_dir + "/";
        Printed();
        const bool taken = std::string(c.message).empty();
        EXPECT_EQ(Offer(settings, c.line), taken ? ESetResult::kSet : ESetResult::kRefused)
            << c.line;
        EXPECT_EQ(Printed(), c.message) << c.line;
        // A taken row has changed one of the values compared below, for instance rounds to 100000,
        // so the comparison would fail for it.
        if (taken) continue;
        // The old value stays.
        EXPECT_EQ(settings.TourneyDefaultRounds, defaults.TourneyDefaultRounds) << c.line;
        // The other fields are compared as well as the one named in the line, which also catches a
        // refused value that landed in the wrong field.
        EXPECT_EQ(settings.TourneyDefaultSubRounds, defaults.TourneyDefaultSubRounds) << c.line;
        EXPECT_EQ(settings.TourneyDefaultType, defaults.TourneyDefaultType) << c.line;
        EXPECT_EQ(settings.TimeDefaultTime, defaults.TimeDefaultTime) << c.line;
        EXPECT_EQ(settings.TimeDefaultInc, defaults.TimeDefaultInc) << c.line;
        EXPECT_EQ(settings.TimeDefaultMps, defaults.TimeDefaultMps) << c.line;
    }
}

// A refused line costs only that line. The valid TourneyDefaultType comes last in the file on
// purpose for this check: it can only be taken if reading went on after three refusals.
TEST_F(SettingsTest, SettingsFileWithDefaultsOutOfRangeKeepsTheOldValues) {
    WriteFile("ZORV.ini",
              "     TourneyDefaultRounds                 -3\n"
              "     TourneyDefaultSubRounds              200000\n"
              "     TimeDefaultTime                  -5\n"
              "     TourneyDefaultType                   2\n");
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    Printed();
    // True although three lines are refused; the result does not report bad values, only the
    // printed messages do.
    ASSERT_TRUE(settings.ReadSettingsFile());
    // The defaults of a new CSettings: 7 rounds, 1 sub-round and a time of 300. Changing a default
    // in the program means changing it here too.
    EXPECT_EQ(settings.TourneyDefaultRounds, 7);
    EXPECT_EQ(settings.TourneyDefaultSubRounds, 1);
    EXPECT_EQ(settings.TimeDefaultTime, 300);
    EXPECT_EQ(settings.TourneyDefaultType, 2);
    // Kept in a variable because Printed() can hand the text over only once, and three messages
    // are looked for in it.
    const std::string printed = Printed();
    for (const char* message : {"TourneyDefaultRounds must be between 0 and 100000.\n",
                                "TourneyDefaultSubRounds must be between 0 and 100000.\n",
                                "TimeDefaultTime can't be negative.\n"}) {
        EXPECT_NE(printed.find(message), std::string::npos) << message << printed;
    }
}

// What settings files hold for flags: "1" and "0" as the program writes
// them, the TRUE and FALSE Get shows, on and off, in any case, with the
// blanks of a hand-edited line; all load. A flag or number the program
// would never write is refused by name and keeps its default.
TEST_F(SettingsTest, FlagsAndNumbersOfSettingsFilesLoad) {
    // The first line ends in "\r\n" and the rest in "\n"; both kinds must load from one file. The
    // two bad lines stand last because the log check below expects them, their refusals and the
    // end marker in one unbroken run.
    WriteFile("ZORV.ini",
              "     EchoCommands           0\r\n"
              "     AutoRun                1\n"
              "     AutoSave               TRUE  \n"
              "     TableDefaultGames                  FALSE\n"
              "     TableDefaultElo                    on\n"
              "     Report                 Off\n"
              "     Progress               yes\n"
              "     RunnerInterval         500\n"
              "     Slots                  2x\n"
              "     TourneyDefaultPonder                 7\n");
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    Printed();
    ASSERT_TRUE(settings.ReadSettingsFile());
    EXPECT_FALSE(settings.EchoCommands);
    EXPECT_TRUE(settings.AutoRun);
    EXPECT_TRUE(settings.AutoSave);
    EXPECT_FALSE(settings.TableDefaultGames);
    EXPECT_TRUE(settings.TableDefaultElo);
    EXPECT_FALSE(settings.Report);
    EXPECT_TRUE(settings.Progress);
    EXPECT_EQ(settings.RunnerInterval, 500);
    // "2x" must not be read as 2: Slots stays at its default of 1.
    EXPECT_EQ(settings.Slots, 1);
    EXPECT_FALSE(settings.TourneyDefaultPonder);
    // The log gets each line of the file too, and each refusal after its
    // line.
    const std::string printed = Printed();
    // Starts at the key and not at the indentation, then fixes the order: a line, its refusal, the
    // next line, its refusal, the end marker. Moving or adding lines at the end of the file above
    // breaks this text.
    EXPECT_NE(printed.find("Slots                  2x\nSlots must be a whole number, not '2x'.\n"
                           "     TourneyDefaultPonder                 7\nTourneyDefaultPonder "
                           "must be on or off (or true/false, yes/no, 1/0).\n--- END"),
              std::string::npos)
        << printed;
    // Written back in the program's own form.
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string file = FileLines();
    // Read as TRUE and written as 1: the file keeps the value of a flag, not the word it was given
    // in.
    EXPECT_NE(file.find("     AutoSave               1\n"), std::string::npos) << file;
    EXPECT_NE(file.find("     EchoCommands           0\n"), std::string::npos) << file;
}

// The keyword may be "al", "alias" or "Aliases". The next word is the alias's name, the blanks
// after it are dropped and the rest of the line is its value, so "long  com two words" stores "com
// two words".
TEST_F(SettingsTest, ReadsCommentsAndAliasLines) {
    WriteFile("ZORV.ini",
              "   # indented comment\n"
              "al short com one\n"
              "Aliases long  com two words\n"
              "alias empty\n"
              "AutoRun 1\n");
    CSettings settings;
    settings.ProgramDir = m_dir + platform::PathSeparator();
    ASSERT_TRUE(settings.ReadSettingsFile());
    EXPECT_TRUE(settings.AutoRun);
    // An assertion, because the next line uses the pointer.
    ASSERT_NE(settings.Aliases().Find("short"), nullptr);
    EXPECT_EQ(settings.Aliases().Find("short")->Value(), "com one");
    EXPECT_EQ(settings.Aliases().Find("long")->Value(), "com two words");
    // An alias without a command is still entered in the list; Find gives an entry and not null.
    EXPECT_EQ(settings.Aliases().Find("empty")->Value(), "");
    // Every line goes to the log between the two markers.
    std::string log = Printed();
    EXPECT_NE(log.find("   # indented comment\nal short com one\n"), std::string::npos) << log;
    EXPECT_TRUE(log.find("--- ZORV.ini: ---") < log.find("--- END OF ZORV.ini ---"));
    EXPECT_FALSE(settings.ReadSettingsFile(PathOf("missing.ini")));
}

// Slots: 1 to 64 on this machine, 1 to 1024 on a cluster; more than the
// machine's hardware threads is taken with a warning, and so is a count
// above 64 left by a change of launcher or a file. The file names it, after the runner's pauses,
// only when it is not 1, so that a one-slot file stays as it was.
TEST_F(SettingsTest, SlotsRangeWarningAndPlaceInTheFile) {
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    // The baseline, written while Slots is still 1; later files are compared with it.
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string oneSlot = FileLines();
    EXPECT_EQ(oneSlot.find("Slots"), std::string::npos);
    Printed();
    for (const char* refused : {"Slots 0", "Slots 65", "Slots -2"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(), "Slots must be between 1 and 64 (up to 1024 with Launcher slurm).\n")
            << refused;
    }
    // Text that is no number gets its own message, without the range.
    EXPECT_EQ(Offer(settings, "Slots x"), ESetResult::kRefused);
    EXPECT_EQ(Printed(), "Slots must be a whole number, not 'x'.\n");
    EXPECT_EQ(settings.Slots, 1);
    // The launcher has to change first: with the local one even 65 is refused, so 1024 would not
    // be taken.
    ASSERT_TRUE(Parse(settings, "Launcher slurm"));
    for (const char* refused : {"Slots 0", "Slots 1025"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(), "Slots must be between 1 and 1024.\n") << refused;
    }
    ASSERT_TRUE(Parse(settings, "Slots 1024"));
    EXPECT_EQ(Printed(), "");
    // Only the launcher changes here, yet the slot count set earlier is checked again and
    // reported. The count is not refused; the runner just plays no more than MostSlots() games, 64
    // with the local launcher.
    ASSERT_TRUE(Parse(settings, "Launcher local"));
    EXPECT_EQ(Printed(),
              "Slots 1024 is for games played on a cluster: with Launcher local the runner plays "
              "64 at once.\n");
    EXPECT_EQ(settings.MostSlots(), 64);
    const unsigned threads = std::thread::hardware_concurrency();
    ASSERT_TRUE(Parse(settings, "Slots 64"));
    // hardware_concurrency may return 0 when it cannot tell, and with 64 threads or more there is
    // nothing to warn about. In those cases the output is not read here, and the check after
    // "Slots 1" covers this line too.
    if (threads > 0 && threads < 64) {
        EXPECT_EQ(Printed(), "Slots 64 is more than the " + std::to_string(threads) +
                                 " hardware threads of this machine: engines will share cores "
                                 "and may lose on time.\n");
    }
    ASSERT_TRUE(Parse(settings, "Slots 1"));
    EXPECT_EQ(Printed(), "");
    ASSERT_TRUE(Parse(settings, "slots 2"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string twoSlots = FileLines();
    const std::string pauses = "     RunnerIdlePause        2000\n\n";
    // Has to hold before the next check: substr with a start past the end of the string throws,
    // and a file shorter than the baseline stops here instead.
    ASSERT_EQ(twoSlots.substr(0, oneSlot.size()), oneSlot);
    EXPECT_EQ(twoSlots.substr(oneSlot.size()),
              "#    Game slots: how many games the runner plays at once.\n"
              "     Slots                  2\n\n");
    EXPECT_NE(oneSlot.rfind(pauses), std::string::npos);
}

// Report, ReportRefresh and Progress: a block of their own at the end of
// the file, written only when one of them is not at its default.
TEST_F(SettingsTest, ReportAndProgressRangeAndPlaceInTheFile) {
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    // The baseline, with Report, ReportRefresh and Progress at their defaults.
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string plain = FileLines();
    EXPECT_EQ(plain.find("Report"), std::string::npos);
    Printed();
    // The values just outside each end of the range.
    for (const char* refused : {"ReportRefresh 0", "ReportRefresh 86401"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(), "ReportRefresh must be between 1 and 86400.\n") << refused;
    }
    EXPECT_EQ(Offer(settings, "ReportRefresh x"), ESetResult::kRefused);
    EXPECT_EQ(Printed(), "ReportRefresh must be a whole number, not 'x'.\n");
    // One setting off its default brings in the whole block, so Report 0 and ReportRefresh 30 are
    // written with it although nobody set them.
    ASSERT_TRUE(Parse(settings, "progress on"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string withProgress = FileLines();
    // What stood in the file before must be unchanged, which leaves the new block as a pure
    // addition at the end.
    ASSERT_EQ(withProgress.substr(0, plain.size()), plain);
    EXPECT_EQ(withProgress.substr(plain.size()),
              "#    The report page report.htm after every game, its reload period in\n"
              "#    seconds while the tourney runs, and the progress line after each result.\n"
              "     Report                 0\n"
              "     ReportRefresh          30\n"
              "     Progress               1\n\n");
    // Back at the default the block goes again, and the file equals the baseline character for
    // character.
    ASSERT_TRUE(Parse(settings, "progress off"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    EXPECT_EQ(FileLines(), plain);
}

// GamesPerRun: 1 to 100000, a block of its own at the end of the file,
// written only when it is not 1.
TEST_F(SettingsTest, GamesPerRunRangeAndPlaceInTheFile) {
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string plain = FileLines();
    EXPECT_EQ(plain.find("GamesPerRun"), std::string::npos);
    Printed();
    // The short key gets the same message as the long one, with the long name in it.
    for (const char* refused : {"GamesPerRun 0", "GamesPerRun 100001", "gpr -2"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(), "GamesPerRun must be between 1 and 100000.\n") << refused;
    }
    EXPECT_EQ(Offer(settings, "gpr 2x"), ESetResult::kRefused);
    EXPECT_EQ(Printed(), "GamesPerRun must be a whole number, not '2x'.\n");
    // Neither the values out of range nor "2x" may have changed the count.
    EXPECT_EQ(settings.GamesPerRun, 1);
    ASSERT_TRUE(Parse(settings, "gpr 20"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string twenty = FileLines();
    ASSERT_EQ(twenty.substr(0, plain.size()), plain);
    EXPECT_EQ(twenty.substr(plain.size()),
              "#    Games per run: how many games of one pairing one GUI run plays, the GUI\n"
              "#    and both engines kept from one game to the next.\n"
              "     GamesPerRun            20\n\n");
    // Only the value counts, not that it was set: an explicit 1 leaves no trace in the file.
    ASSERT_TRUE(Parse(settings, "GamesPerRun 1"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    EXPECT_EQ(FileLines(), plain);
}

TEST_F(SettingsTest, LauncherWordsSlurmOptionsAndPlaceInTheFile) {
    CSettings settings;
    settings.ProgramDir = m_dir + "/";
    // The baseline, written with the local launcher, for which the file holds no launcher block.
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string local = FileLines();
    EXPECT_EQ(local.find("Launcher"), std::string::npos);
    Printed();
    // Case does not matter and a beginning of the word is enough: "S" is slurm and "lo" is local.
    // The table ends on a local row, and the refusals after it rely on that when they expect
    // kLauncherLocal.
    const struct {
        const char* line;
        int32_t launcher;
    } words[] = {{"Launcher slurm", kLauncherSlurm},
                 {"la LOCAL", kLauncherLocal},
                 {"Launcher S", kLauncherSlurm},
                 {"Launcher lo", kLauncherLocal}};
    for (const auto& word : words) {
        ASSERT_TRUE(Parse(settings, word.line)) << word.line;
        EXPECT_EQ(settings.Launcher, word.launcher) << word.line;
    }
    // "sbatch" starts like slurm but is no beginning of it, and "localhost" goes on past the end
    // of local; neither may pass as a short form.
    for (const char* refused : {"Launcher", "Launcher sbatch", "Launcher localhost"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(), "Launcher must be local or slurm.\n") << refused;
        EXPECT_EQ(settings.Launcher, kLauncherLocal) << refused;
    }
    // Options are kept as written; one that a shell could not split is
    // refused.
    ASSERT_TRUE(Parse(settings, "SlurmOptions -p chess --comment='a b'"));
    // Stored as one text with its quotes still in place, not split into words.
    EXPECT_EQ(settings.SlurmOptions, "-p chess --comment='a b'");
    // An open single quote, an open double quote and a backslash with nothing after it; the last
    // string holds a single backslash once C++ has read it.
    for (const char* refused : {"so -p 'chess", "so \"x", "so a\\"}) {
        EXPECT_EQ(Offer(settings, refused), ESetResult::kRefused) << refused;
        EXPECT_EQ(Printed(),
                  "SlurmOptions has a quote that is not closed, or ends in a backslash.\n");
    }
    // Three refusals later the options set before them are still there.
    EXPECT_EQ(settings.SlurmOptions, "-p chess --comment='a b'");
    ASSERT_TRUE(Parse(settings, "Launcher slurm"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    const std::string slurm = FileLines();
    // The earlier part must match first, so that the rest of the text is exactly what the launcher
    // added.
    ASSERT_EQ(slurm.substr(0, local.size()), local);
    EXPECT_EQ(slurm.substr(local.size()),
              "#    How games are started: local (on this machine) or slurm (as jobs of a\n"
              "#    Slurm cluster), and the options handed to sbatch for every game.\n"
              "     Launcher               slurm\n"
              "     SlurmOptions           -p chess --comment='a b'\n\n");
    CSettings read;
    // The path is given in full, so this object needs no ProgramDir for reading.
    ASSERT_TRUE(read.ReadSettingsFile(m_dir + "/ZORV.ini"));
    EXPECT_EQ(read.Launcher, kLauncherSlurm);
    EXPECT_EQ(read.SlurmOptions, "-p chess --comment='a b'");
    // Read with Slurm's launcher (which comes after Slots in the file), a
    // count beyond the local bound is taken without a word.
    ASSERT_TRUE(Parse(settings, "Slots 1024"));
    ASSERT_TRUE(settings.WriteSettingsFile());
    // Empties the output, so the check below sees only what reading the file prints.
    Printed();
    CSettings wide;
    ASSERT_TRUE(wide.ReadSettingsFile(m_dir + "/ZORV.ini"));
    EXPECT_EQ(wide.Slots, 1024);
    EXPECT_EQ(Printed().find("is for games played on a cluster"), std::string::npos);
    ASSERT_TRUE(Parse(settings, "Slots 1"));

    // Games of a cluster do not share this machine's cores: no warning for
    // many slots, neither when set nor when read from the file (where
    // Launcher comes after Slots); back to local, the warning comes.
    const unsigned threads = std::thread::hardware_concurrency();
    // The rest needs a machine with a known thread count below 64; elsewhere 64 slots bring no
    // warning, and the last checks would fail.
    if (threads == 0 || threads >= 64) return;
    Printed();
    ASSERT_TRUE(Parse(settings, "Slots 64"));
    EXPECT_EQ(Printed(), "");
    ASSERT_TRUE(settings.WriteSettingsFile());
    CSettings many;
    ASSERT_TRUE(many.ReadSettingsFile(m_dir + "/ZORV.ini"));
    EXPECT_EQ(many.Slots, 64);
    EXPECT_EQ(Printed().find("hardware threads"), std::string::npos);
    // Slots is not set again: changing the launcher alone must bring the warning that was held
    // back for the cluster.
    ASSERT_TRUE(Parse(settings, "Launcher local"));
    EXPECT_NE(Printed().find("Slots 64 is more than the"), std::string::npos);
    // Read with games played here, the file warns once.
    ASSERT_TRUE(settings.WriteSettingsFile());
    CSettings here;
    ASSERT_TRUE(here.ReadSettingsFile(m_dir + "/ZORV.ini"));
    // A count, not a search: Slots and the launcher both lead to this check, and reading a file
    // must not report the same thing twice.
    EXPECT_EQ(CountOccurrences(Printed(), "Slots 64 is more than the"), 1u);
}

}  // namespace
