// End-to-end: the Get listings and the Set command.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "ZorvSession.h"

namespace {

// Runs one program per test and compares whole replies with the texts built by the helpers below.
// GoogleTest makes a new fixture object for each test, so a value changed by Set in one test never
// reaches another; within a test the values stay, and later checks build on earlier ones.
class CGetSetSessionTest : public testing::Test {
protected:
    void SetUp() override {
        session.Start();
        // The start-up text up to the first prompt is taken here. Without this the first Command
        // of a test could return it in front of its own echo and reply, and the exact comparisons
        // would fail.
        session.ReadUntilPrompt();
    }
    CZorvSession session;
};

// The line under each listing's title. With its newline it is 76 characters long, a length that
// ListingsByTopic counts on when it cuts the head off the general listing.
const char* const kRule =
    "---------------------------------------------------------------------------\n";

// The full text of "Get dt" as long as no default has been changed. Empty values still have the
// padding of the name column, so the spaces at the line ends matter. The type is a number here and
// a word in TourneyVariables, and the two sets of values are separate: Rounds is 7 here and 10
// there.
std::string TourneyDefaults() {
    return std::string("ZORV Tourney default values:\n") + kRule +
           "    TourneyDefaultHashtables       Hashtables\n"
           "    TourneyDefaultTablebases       Tablebases\n"
           "    TourneyDefaultName             My own Winboard tourney\n"
           "    TourneyDefaultWhiteOptions     \n"
           "    TourneyDefaultBlackOptions     \n"
           "    TourneyDefaultPgnFile          default.pgn\n"
           "    TourneyDefaultFilesPath        \n"
           "    TourneyDefaultSubRounds        1\n"
           "    TourneyDefaultRounds           7\n"
           "    TourneyDefaultType             1\n"
           "    TimeDefaultInc                 0\n"
           "    TimeDefaultMps                 0\n"
           "    TimeDefaultTime                300\n"
           "    TourneyDefaultPonder           FALSE\n";
}

// The full text of "Get dr" as long as no table default has been changed. The names are padded to
// 28 characters, wider than the 20 of TableOptions, since each carries the TableDefault prefix.
std::string TableDefaults() {
    return std::string("ZORV Result table default values:\n") + kRule +
           "    TableDefaultPath            table.htm\n"
           "    TableDefaultGames           TRUE\n"
           "    TableDefaultHTML            TRUE\n"
           "    TableDefaultGridPoints      FALSE\n"
           "    TableDefaultGrid            TRUE\n"
           "    TableDefaultNumber          TRUE\n"
           "    TableDefaultSort            TRUE\n"
           "    TableDefaultTotalPoints     TRUE\n"
           "    TableDefaultComparison      TRUE\n"
           "    TableDefaultBuchholz        TRUE\n"
           "    TableDefaultSB              TRUE\n"
           "    TableDefaultRank            TRUE\n"
           "    TableDefaultBar             TRUE\n"
           "    TableDefaultBarGraphic      TRUE\n"
           "    TableDefaultAutoSort        TRUE\n"
           "    TableDefaultElo             FALSE\n";
}

// The result table's options: every one TRUE but those named in off.
std::string TableOptions(const std::vector<std::string>& off = {"GridPoints", "Elo"}) {
    // The path line is fixed text: Set knows no key named Path, so no test here can change it.
    std::string text = std::string("ZORV Result table default values:\n") + kRule +
                       "    Path                table.htm\n";
    // The order of the names is the order of the listing, and the text is compared as a whole, so
    // an option added to the program needs its place here too.
    for (const char* name :
         {"Games", "HTML", "GridPoints", "Grid", "Number", "Sort", "TotalPoints", "Comparison",
          "Buchholz", "SB", "Rank", "Bar", "BarGraphic", "AutoSort", "Elo"}) {
        // Compares the text of the names, letter case included. A name in off that matches no
        // option is passed over silently, and the option meant stays TRUE in the expected text.
        const bool isOff = std::find(off.begin(), off.end(), name) != off.end();
        // Pads by adding 16 spaces and cutting to 16 characters: "Elo" becomes Elo and 13 spaces.
        // With four spaces on either side the value starts after 24 characters, in line with
        // table.htm above. A name longer than 16 characters would be cut short.
        text += "    " + (name + std::string(16, ' ')).substr(0, 16) + "    " +
                (isOff ? "FALSE" : "TRUE") + "\n";
    }
    return text;
}

// The full text of "Get tourney" for a tourney whose variables are untouched, apart from the name
// that can be passed in. As in TourneyDefaults, the empty values keep their trailing spaces.
std::string TourneyVariables(const std::string& name = "Tourney") {
    return std::string("ZORV Tourney related variables:\n") + kRule +
           "    Hashtables          Hashtables, what are those?\n"
           "    Tablebases          I don't know. Are they related to Excel sheets?\n"
           "    Name                " +
           name +
           "\n"
           "    WhiteOptions        \n"
           "    BlackOptions        \n"
           "    PgnFile             default.pgn\n"
           "    FilesPath           \n"
           "    SubRounds           1\n"
           "    Rounds              10\n"
           "    Type                SWISS\n"
           "    Inc                 0\n"
           "    Mps                 0\n"
           "    Time                300\n"
           "    Ponder              FALSE\n";
}

// These comparisons hold only for the values at start-up, so nothing may be set before them in
// this test.
TEST_F(CGetSetSessionTest, ListingsByTopic) {
    EXPECT_EQ(session.Command("Get dt"), "Get dt\n" + TourneyDefaults());
    EXPECT_EQ(session.Command("Get dr"), "Get dr\n" + TableDefaults());
    // A topic need not be one of the words in the list of choices: "total" brings the tourney
    // variables, "result" the table options, and "anything" further down the same as "all".
    EXPECT_EQ(session.Command("Get total"), "Get total\n" + TourneyVariables());
    EXPECT_EQ(session.Command("Get tab"), "Get tab\n" + TableOptions());
    EXPECT_EQ(session.Command("Get result"), "Get result\n" + TableOptions());
    const std::string general = session.Command("Get general");
    // The three lengths are the echo "Get general" with its newline (12), the title line (23) and
    // kRule (76). Only this head is compared exactly; the settings below it are sampled by the
    // next check.
    EXPECT_EQ(general.substr(0, 12 + 23 + 76),
              std::string("Get general\nZORV General settings:\n") + kRule);
    // The newline in front and the one at the end make these two whole, neighbouring lines, so the
    // check also covers their order and the column of the values.
    EXPECT_NE(general.find("\n    SwissMaxStrongSize     16\n    SaveDebugFiles        AUTO\n"),
              std::string::npos)
        << general;
    // Cutting 12 characters takes the echo off the general listing, and what is left must open the
    // full one. The five listings follow each other with one empty line between them and none
    // after the last.
    EXPECT_EQ(session.Command("Get anything"),
              "Get anything\n" + general.substr(12) + "\n" + TourneyDefaults() + "\n" +
                  TableDefaults() + "\n" + TourneyVariables() + "\n" + TableOptions());
    const std::string choices =
        "Possible choises are:\n"
        "    all       Shows all variables (won't fit in one screen)\n"
        "    general   Shows general variables\n"
        "    tourney   Shows Tourney-related variables\n"
        "    res / tab Shows Result table related variables\n"
        "    dt        Shows default settings for tourney variables\n"
        "    dr        Shows default settings for result table variables\n";
    // A missing topic is handled as an unknown one, quoted as an empty word, and does not fall
    // back to the full listing.
    EXPECT_EQ(session.Command("Get"), "Get\nI just don't know what you mean by ''.\n" + choices);
    // Beginning like "dt" and "dr" is not enough: "default" fits neither and is refused.
    EXPECT_EQ(session.Command("Get default"),
              "Get default\nI just don't know what you mean by 'default'.\n" + choices);
}

// A known name with a value it cannot hold: the message says what is wrong
// with the value, and nothing changes.
TEST_F(CGetSetSessionTest, ValuesOutOfRangeAreRefusedAndChangeNothing) {
    // The messages give the full name of the setting, whatever short form was typed: "sub" is
    // answered with SubRounds, "drou" with TourneyDefaultRounds. A number far below the 32-bit
    // range, as for dinc, is still reported as negative and not as malformed. A missing number
    // leaves out the part that quotes the value.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"Set rounds -1", "Rounds must be between 0 and 100000.\n"},
        {"Set sub 100001", "SubRounds must be between 0 and 100000.\n"},
        {"Set time -5", "Time can't be negative.\n"},
        {"Set increment -1", "Inc can't be negative.\n"},
        {"Set mps -40", "Mps can't be negative.\n"},
        {"Set type x", "Type must begin with s (Swiss), r (round robin) or g (gauntlet).\n"},
        {"Set type", "Type must begin with s (Swiss), r (round robin) or g (gauntlet).\n"},
        {"Set drou -3", "TourneyDefaultRounds must be between 0 and 100000.\n"},
        {"Set dsub 200000", "TourneyDefaultSubRounds must be between 0 and 100000.\n"},
        {"Set dtype 3", "TourneyDefaultType must be between 0 and 2.\n"},
        {"Set dtime -5", "TimeDefaultTime can't be negative.\n"},
        {"Set dinc -99999999999", "TimeDefaultInc can't be negative.\n"},
        {"Set sdf maybe", "SaveDebugFiles must be ALWAYS, NEVER or AUTO.\n"},
        // Numbers with something after them, or no number at all.
        {"Set Slots 2x", "Slots must be a whole number, not '2x'.\n"},
        {"Set ri 250ms", "RunnerInterval must be a whole number, not '250ms'.\n"},
        {"Set rptr abc", "ReportRefresh must be a whole number, not 'abc'.\n"},
        {"Set rounds 5x", "Rounds must be a whole number, not '5x'.\n"},
        {"Set time 60s", "Time must be a whole number, not '60s'.\n"},
        {"Set mps 4.5", "Mps must be a whole number, not '4.5'.\n"},
        {"Set dtime 1e3", "TimeDefaultTime must be a whole number, not '1e3'.\n"},
        {"Set ri", "RunnerInterval must be a whole number.\n"},
        // On/off words: every flag, setting, tourney variable or table
        // option, by the same rule.
        {"Set AutoSave enable", "AutoSave must be on or off (or true/false, yes/no, 1/0).\n"},
        {"Set Ponder Y", "Ponder must be on or off (or true/false, yes/no, 1/0).\n"},
        {"Set Games 2", "Games must be on or off (or true/false, yes/no, 1/0).\n"},
        {"Set dbar -1", "TableDefaultBar must be on or off (or true/false, yes/no, 1/0).\n"},
    };
    // One snapshot is taken before all the refused lines and compared after the last of them. It
    // covers every setting at once, so a refused line that changed a different setting would show
    // up as well.
    const std::string before = session.Command("Get all");
    for (const auto& c : cases) {
        EXPECT_EQ(session.Command(c.line), c.line + std::string("\n") + c.message);
    }
    // Must stay ahead of the accepted values below, which do change the listing.
    EXPECT_EQ(session.Command("Get all"), before);
    // The bounds themselves are taken.
    EXPECT_EQ(session.Command("Set rounds 100000"), "Set rounds 100000\nParameter rounds set.\n");
    // Zero is the lower bound of the rounds and 2 the upper bound of the type, so both ends of a
    // range are tried. A success repeats the key as it was typed, unlike a refusal, which gives
    // the full name.
    EXPECT_EQ(session.Command("Set drou 0"), "Set drou 0\nParameter drou set.\n");
    EXPECT_EQ(session.Command("Set dtype 2"), "Set dtype 2\nParameter dtype set.\n");
}

TEST_F(CGetSetSessionTest, SetMessagesAndValues) {
    // This reply has no newline at its end, unlike the other replies of Set.
    EXPECT_EQ(session.Command("Set"), "Set\nToo few arguments.");
    // Zero is a valid interval. The value is read back through the %-variable next, since the
    // reply alone does not prove that it was stored.
    EXPECT_EQ(session.Command("Set ri 0"), "Set ri 0\nParameter ri set.\n");
    // Echoed lines show the line after substitution.
    EXPECT_EQ(session.Command("com %RunnerInterval"), "com 0\n0\n");
    EXPECT_EQ(session.Command("Set sdf maybe"),
              "Set sdf maybe\nSaveDebugFiles must be ALWAYS, NEVER or AUTO.\n");
    EXPECT_EQ(session.Command("Set nosuchkey 1"),
              "Set nosuchkey 1\nI just don't know what you mean by 'nosuchkey'.\n");
    // The key is found in any letter case, and the refusal is the same as for "type" in lower
    // case.
    EXPECT_EQ(session.Command("Set Type x"),
              "Set Type x\nType must begin with s (Swiss), r (round robin) or g (gauntlet).\n");
    // A shortened key must be long enough to be known: "time" is taken in other tests, "ti" is
    // not.
    EXPECT_EQ(session.Command("Set ti 5"), "Set ti 5\nI just don't know what you mean by 'ti'.\n");
    // Settings take the rest of the line; tourney variables one token.
    session.Command("Set WinboardPath c:\\program files\\winboard.exe");
    // The space in the path survives because a setting takes the rest of the line. The variable
    // may be written shorter than the key: %Winboard gives the value of WinboardPath.
    EXPECT_EQ(session.Command("com %Winboard"),
              "com c:\\program files\\winboard.exe\nc:\\program files\\winboard.exe\n");
    // Without quotes only the first word becomes the name, and "words" is dropped. The quotes on
    // the next line make one token of three words and are not part of the stored value.
    session.Command("Set Name two words");
    session.Command("Set Hashtables \"32 MB each\"");
    // Both replies above went unchecked, so this line is what proves the values. The bar ends the
    // first variable's name and is printed as it stands.
    EXPECT_EQ(session.Command("com %Name|%Hashtable"), "com two|32 MB each\ntwo|32 MB each\n");
}

// The words an on/off setting takes, as the user sees them: what Set
// prints and what Get shows after. A word refused leaves the value as it
// was (off at first, then on once "on" is taken).
TEST_F(CGetSetSessionTest, OnOffWordsTakenAndRefused) {
    // The last column is what Get shows after the row, so a refused row repeats the value of the
    // row above it: "Y" follows "no" and stays off, "enable" follows "on" and stays on. Rows that
    // are added or moved need this column worked out again. The first row is a word that is taken,
    // which makes each flag's run independent of its value at the start.
    const struct {
        const char* word;
        bool taken;
        bool value;
    } cases[] = {
        {"yes", true, true},     {"no", true, false},  {"Y", false, false},    {"on", true, true},
        {"enable", false, true}, {"of", false, true},  {"2", false, true},     {"-1", false, true},
        {"OFF", true, false},    {"TRUE", true, true}, {"false", true, false}, {"1", true, true},
        {"0", true, false},      {"Yes", true, true},
    };
    // The value Get shows for name in its listing.
    const auto shown = [this](const char* listing, const char* name) {
        // The reply is kept in a variable because the match holds positions inside it and does not
        // own the text. When no line fits, the whole listing is returned, so that a failed
        // comparison shows what was printed.
        const std::string text = session.Command(std::string("Get ") + listing);
        std::smatch match;
        // The newline and four spaces in front tie the name to the start of a line, so Ponder
        // can't be found inside TourneyDefaultPonder.
        const std::regex line(std::string("\n    ") + name + " +(TRUE|FALSE)\n");
        return std::regex_search(text, match, line) ? match[1].str() : text;
    };
    // A setting, a tourney variable and a table option: one rule.
    const struct {
        const char* name;
        const char* listing;
    } flags[] = {{"AutoSave", "general"}, {"Ponder", "tourney"}, {"Elo", "tab"}};
    // All fourteen words are run through for one flag before the next flag starts, because the
    // expected values depend on the order of the rows.
    for (const auto& flag : flags) {
        for (const auto& c : cases) {
            const std::string line = std::string("Set ") + flag.name + " " + c.word;
            EXPECT_EQ(session.Command(line),
                      line + "\n" +
                          (c.taken ? std::string("Parameter ") + flag.name + " set.\n"
                                   : std::string(flag.name) +
                                         " must be on or off (or true/false, yes/no, 1/0).\n"));
            // Read back after refused words too: the message alone would not show that the old
            // value was kept.
            EXPECT_EQ(shown(flag.listing, flag.name), c.value ? "TRUE" : "FALSE") << line;
        }
    }
}

// The result table's options are the last that Set tries: whole names in
// any case, with the on/off words.
TEST_F(CGetSetSessionTest, TableOptions) {
    const char* const names[] = {"Games", "HTML",        "GridPoints", "Grid",     "Number",
                                 "Sort",  "TotalPoints", "Comparison", "Buchholz", "SB",
                                 "Rank",  "Bar",         "BarGraphic", "AutoSort", "Elo"};
    // Grows by one name per accepted Set, until it holds all fifteen and TableOptions expects
    // FALSE everywhere.
    std::vector<std::string> off;
    for (const char* name : names) {
        const std::string line = std::string("Set ") + name + " 0";
        EXPECT_EQ(session.Command(line), line + "\nParameter " + name + " set.\n");
        off.push_back(name);
    }
    EXPECT_EQ(session.Command("Get tab"), "Get tab\n" + TableOptions(off));
    // GridPoints and Elo are off from the start, so the first round could not show that Set
    // reaches them; switching everything on does.
    for (const char* name : names) session.Command(std::string("Set ") + name + " on");
    // The empty list means that no option is off. Leaving the argument out would mean something
    // else: GridPoints and Elo off.
    EXPECT_EQ(session.Command("Get tab"), "Get tab\n" + TableOptions({}));

    struct SCase {
        const char* line;
        bool games;
    } cases[] = {
        {"Set Games 0", false}, {"Set Games yes", true},    {"Set Games no", false},
        {"Set games ON", true}, {"Set GAMES false", false}, {"Set Games TRUE", true},
    };
    for (const SCase& c : cases) {
        // Takes the key as typed out of the line: four characters for "Set " are skipped and the
        // five of the key are kept, so "Set GAMES false" gives GAMES. This fits only keys of five
        // letters.
        EXPECT_EQ(session.Command(c.line), std::string(c.line) + "\nParameter " +
                                               std::string(c.line).substr(4, 5) + " set.\n");
        const std::string listing = session.Command("Get tab");
        EXPECT_NE(listing.find(std::string("    Games               ") +
                               (c.games ? "TRUE" : "FALSE") + "\n"),
                  std::string::npos)
            << c.line << "\n"
            << listing;
    }
    // No Path key, and no prefixes.
    EXPECT_EQ(session.Command("Set Path x.htm"),
              "Set Path x.htm\nI just don't know what you mean by 'Path'.\n");
    EXPECT_EQ(session.Command("Set Gam 1"),
              "Set Gam 1\nI just don't know what you mean by 'Gam'.\n");
}

// Every settings key, long and short, in any letter case.
TEST_F(CGetSetSessionTest, EverySettingsKeyAndShortKey) {
    // Long and short names stand in pairs. The replies are compared with the key as written here,
    // so each short name is tested as a key of its own.
    const char* const keys[] = {
        "WinboardPath",
        "wp",
        "Computer",
        "co",
        "SaveFile",
        "sf",
        "Extension",
        "ext",
        "PicsDir",
        "pd",
        "BatchDir",
        "bd",
        "LogFileSize",
        "lfs",
        "RunnerInterval",
        "ri",
        "ScheduleInterval",
        "si",
        "SwissPairTimeout",
        "spt",
        "SwissMaxWeakSize",
        "smws",
        "SwissMaxStrongSize",
        "smss",
        "SaveDebugFiles",
        "sdf",
        "MaxBatchFileLines",
        "mbf",
        "EchoCommands",
        "ec",
        "AutoRun",
        "ar",
        "AutoSave",
        "as",
        "TourneyDefaultHashtables",
        "dhash",
        "TourneyDefaultTablebases",
        "dtable",
        "TourneyDefaultName",
        "dname",
        "TourneyDefaultWhiteOptions",
        "dwopt",
        "TourneyDefaultBlackOptions",
        "dbopt",
        "TourneyDefaultPgnFile",
        "dpgn",
        "TourneyDefaultFilesPath",
        "dfp",
        "TourneyDefaultPonder",
        "dpond",
        "TourneyDefaultSubRounds",
        "dsub",
        "TourneyDefaultRounds",
        "drou",
        "TourneyDefaultType",
        "dtype",
        "TableDefaultPath",
        "dpath",
        "TableDefaultGames",
        "dgam",
        "TableDefaultHTML",
        "dhtml",
        "TableDefaultGridPoints",
        "dgridp",
        "TableDefaultGrid",
        "dgrid",
        "TableDefaultNumber",
        "dnum",
        "TableDefaultSort",
        "dsort",
        "TableDefaultTotalPoints",
        "dtotal",
        "TableDefaultComparison",
        "dcompari",
        "TableDefaultBuchholz",
        "dbuch",
        "TableDefaultSB",
        "dsonne",
        "TableDefaultRank",
        "drank",
        "TableDefaultBar",
        "dbar",
        "TableDefaultBarGraphic",
        "dbarg",
        "TableDefaultAutoSort",
        "dautos",
        "TimeDefaultInc",
        "dinc",
        "TimeDefaultMps",
        "dmps",
        "TimeDefaultTime",
        "dtime",
    };
    // An unknown key is answered with neither of the two accepted replies, so it fails the check,
    // while a key may refuse the value without failing.
    for (const std::string key : keys) {
        // "always" is taken by text and SaveDebugFiles and refused, with
        // the key's name, by numbers and flags: each key is known. The
        // echo stays on so that the transcript keeps its command lines.
        const bool echo = key == "EchoCommands" || key == "ec";
        // Switching the echo off would take the command line out of the replies that follow, and
        // each of them is expected to begin with it.
        const std::string command = "Set " + key + (echo ? " 1" : " always");
        const std::string reply = session.Command(command);
        EXPECT_TRUE(
            reply == command + "\nParameter " + key + " set.\n" ||
            (reply.starts_with(command + "\n") && reply.find(" must be ") != std::string::npos))
            << reply;
    }
    EXPECT_EQ(session.Command("Set AUTOSAVE on"), "Set AUTOSAVE on\nParameter AUTOSAVE set.\n");
    // Rests on the loop above: "always" was stored there for SaveDebugFiles, which shows it in
    // capitals, and for Extension, which keeps it as typed. AutoSave refused that word and is on
    // only through the line just before.
    EXPECT_EQ(session.Command("com %AutoSave %SaveDebugFiles %Extension"),
              "com ON ALWAYS always\nON ALWAYS always\n");
}

// Every tourney variable by its long and its short name, then the listing
// and the %-variables that show them.
TEST_F(CGetSetSessionTest, EveryTourneyVariableAndItsShortName) {
    // Later lines override earlier ones: "hash" stores h1, then "Hashtables" h2, and the listing
    // below shows the last value. The replies vouch for the short names that are overridden. Words
    // that run on past a known name are taken too: "timecontrol" sets Time, "mpsx" sets Mps and
    // "typed" sets Type.
    const char* const commands[] = {
        "set hash h1",         "set Hashtables h2", "set tableb t1",       "set TABLEBASES t2",
        "set name n1",         "set wopt w1",       "set WhiteOptions w2", "set bopt b1",
        "set blackoptions b2", "set pgn p1.pgn",    "set PgnFile p2.pgn",  "set fp f1/",
        "set FilesPath f2/",   "set pond on",       "set sub 2",           "set SubRounds 3",
        "set rou 4",           "set Rounds 5",      "set timecontrol 60",  "set increment 2",
        "set mpsx 40",         "set typed g",       "set ponder off",      "set Ponder 1",
    };
    for (const char* command : commands) {
        // The key is cut out between the first and the second space: in "set hash h1" the second
        // space is at position 8, so four characters from position 4 give "hash".
        EXPECT_EQ(session.Command(command),
                  std::string(command) + "\nParameter " +
                      std::string(command).substr(4, std::string(command).find(' ', 4) - 4) +
                      " set.\n");
    }
    EXPECT_EQ(session.Command("Get tourney"),
              std::string("Get tourney\nZORV Tourney related variables:\n") + kRule +
                  "    Hashtables          h2\n"
                  "    Tablebases          t2\n"
                  "    Name                n1\n"
                  "    WhiteOptions        w2\n"
                  "    BlackOptions        b2\n"
                  "    PgnFile             p2.pgn\n"
                  "    FilesPath           f2/\n"
                  "    SubRounds           3\n"
                  "    Rounds              5\n"
                  "    Type                GAUNTLET\n"
                  "    Inc                 2\n"
                  "    Mps                 40\n"
                  "    Time                60\n"
                  "    Ponder              TRUE\n");
    // Variables and listing show some values differently: Ponder is ON here and TRUE there, and
    // Mps 40 with Time 60 is joined to 40/60, without the increment of 2.
    EXPECT_EQ(session.Command("com %Round %Rounds %SubRounds %TimeControl %Type %Pgn %Ponder"),
              "com 5 5 3s 40/60 GAUNTLET p2.pgn ON\n5 5 3s 40/60 GAUNTLET p2.pgn ON\n");
    session.Command("set mps 0");
    // With no moves per session the time control takes its other form, time and increment: 60 and
    // 2 give 60+2.
    EXPECT_EQ(session.Command("com %TimeControl"), "com 60+2\n60+2\n");
}

}  // namespace
