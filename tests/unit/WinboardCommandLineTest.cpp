// Reading WinBoard's command line in the stand-in, and the XBoard arguments
// made from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/winboard/CommandLine.h"
#include "tools/winboard/GameSetup.h"

namespace {

// The runner hands the rest of the batch line over split at blanks, quotes
// kept; the stand-in joins the pieces again.
std::string AsReceived(const std::string& batchLineRest) {
    // Runs of blanks collapse here, since empty pieces are dropped. Quotes mean nothing to the
    // splitting: /scp='black.exe xb' becomes the two words /scp='black.exe and xb', and Join has
    // to bring them together again.
    std::vector<std::string> words;
    size_t start = 0;
    while (start < batchLineRest.size()) {
        size_t end = batchLineRest.find(' ', start);
        if (end == std::string::npos) end = batchLineRest.size();
        if (end > start) words.push_back(batchLineRest.substr(start, end - start));
        start = end + 1;
    }
    // The program's name comes first, as in the argv of main, and is counted in the size given to
    // Join. The other entries point into words, so argv is filled only after the splitting is
    // done; a later push_back to words could leave them dangling.
    std::vector<char*> argv = {const_cast<char*>("winboard")};
    for (std::string& word : words) argv.push_back(word.data());
    return CCommandLine::Join(static_cast<int>(argv.size()), argv.data());
}

// Stands in for asking XBoard: it knows fUCI (no value), fn (a value) and
// the booleans showCoords and pop.
EOptionKind FakeXBoard(const std::string& name) {
    // Names are compared exactly, letter case included. Whatever is not listed here comes back as
    // Unknown, which is how a test gets an option dropped.
    if (name == "fUCI") return EOptionKind::Flag;
    if (name == "showCoords" || name == "pop") return EOptionKind::Boolean;
    if (name == "fn") return EOptionKind::Valued;
    return EOptionKind::Unknown;
}

// What one reading gives: the setup, and the messages about options and words that were dropped or
// could not be read. A line without faults leaves notes empty, and many tests check just that.
struct SRead {
    CGameSetup setup;
    std::vector<std::string> notes;
};

// Runs the two steps in the order they need: Parse splits the text into options and loose words,
// then the setup takes its fields from them and adds its notes. FakeXBoard is there for the names
// that the reader does not know by itself.
SRead Read(const std::string& text) {
    CCommandLine line(FakeXBoard);
    line.Parse(text);
    SRead read;
    read.setup.Read(line, read.notes);
    return read;
}

// The brackets show where each argument begins and ends. A value with a blank stays visibly one
// argument, as in [./black.exe xb], an empty one shows as [], and a search for [-mg][1] cannot
// match [-mg][10].
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += "[" + word + "]";
    return text;
}

}  // namespace

TEST(WinboardCommandLineTest, TheBatchFileLineAsTheRunnerHandsItOver) {
    // The game batch file's line for game 12 after the program's path; the
    // black engine has the arguments xb.
    std::string text = AsReceived(
        " /xponder /cp /mg 1 /sgf=c:\\t\\g12.PGN /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
        "/fd=c:\\engines\\white /fcp=white.exe /sd=c:\\engines\\black /scp='black.exe xb'  "
        "/debug /xexit /xpopup /autoflag ");
    // There is no function to ask here, so the reader must tell by itself which options take the
    // next word: /mg takes the 1, while /cp before it stays bare.
    CCommandLine line(nullptr);
    line.Parse(text);
    EXPECT_TRUE(line.Problems().empty());
    EXPECT_TRUE(line.Words().empty());
    std::string options;
    // Writes the options back in one form, so that "/tc 5" and "/sgf=file" are compared alike. The
    // order of the line is part of what is checked.
    for (const SOption& option : line.Options()) {
        options += "/" + option.name + (option.hasValue ? "=" + option.value : "") + " ";
    }
    EXPECT_EQ(options,
              "/xponder /cp /mg=1 /sgf=c:\\t\\g12.PGN /tc=5 /inc=0 /mps=0 /clock /thinking "
              "/xlegal /fd=c:\\engines\\white /fcp=white.exe /sd=c:\\engines\\black "
              "/scp=black.exe xb /debug /xexit /xpopup /autoflag ");

    SRead read = Read(text);
    // The text after << is built only when the check fails, so front() is not called on an empty
    // list. The same holds for the other checks that print a first note.
    EXPECT_TRUE(read.notes.empty()) << read.notes.front();
    EXPECT_FALSE(read.setup.view);
    EXPECT_TRUE(read.setup.debug);
    EXPECT_EQ(read.setup.pgnFile, "c:\\t\\g12.PGN");
    // /tc counts minutes: 5 gives 300 seconds.
    EXPECT_EQ(read.setup.baseSeconds, 300);
    EXPECT_EQ(read.setup.engines[0].dir, "c:\\engines\\white");
    EXPECT_EQ(read.setup.engines[0].command, "white.exe");
    EXPECT_EQ(read.setup.engines[1].dir, "c:\\engines\\black");
    EXPECT_EQ(read.setup.engines[1].command, "black.exe xb");
    // Most options pass through in the order of the line, with a value as an argument of its own.
    // The file of the games, the engine commands and the debug options move to the end. The
    // commands are those handed to GameArguments, not the ones read from the line, and an engine's
    // own arguments stay within the one string.
    EXPECT_EQ(Joined(read.setup.GameArguments("./white.exe", "./black.exe xb", "/d/x.debug")),
              "[-xponder][-cp][-mg][1][-tc][5][-inc][0][-mps][0][-clock][-thinking][-xlegal]"
              "[-fd][c:\\engines\\white][-sd][c:\\engines\\black][-xexit][-xpopup][-autoflag]"
              "[-sgf][c:\\t\\g12.PGN][-fcp][./white.exe][-scp][./black.exe xb]"
              "[-debug][-nameOfDebugFile][/d/x.debug][-saveSettingsOnExit][false][-soundMove][]");
}

TEST(WinboardCommandLineTest, QuotedValuesKeepTheirBlanksAndInnerQuotes) {
    // The three forms of quoting in one line. The blank in "my engines" is cut by AsReceived and
    // must survive the joining. Double quotes inside single quotes belong to the value, because
    // the engine command needs them around a program name with a blank.
    SRead read =
        Read(AsReceived("/fd=\"c:\\my engines\\one\" /fcp='\"my engine.exe\" -x 2' /sd '/opt/two' "
                        "/scp=\"two\" /sgf=g1.PGN"));
    EXPECT_TRUE(read.notes.empty());
    EXPECT_EQ(read.setup.engines[0].dir, "c:\\my engines\\one");
    EXPECT_EQ(read.setup.engines[0].command, "\"my engine.exe\" -x 2");
    EXPECT_EQ(read.setup.engines[1].dir, "/opt/two");
    EXPECT_EQ(read.setup.engines[1].command, "two");
}

TEST(WinboardCommandLineTest, TimeControls) {
    // A plain number is minutes, and with a colon it is minutes and seconds: 1:30 gives 60 + 30 =
    // 90, and 0:05 gives 5. The increment is in seconds, may have a fraction, and is kept as given
    // even when it is -1. The empty line shows the defaults: 300 seconds, no increment, no
    // sessions.
    struct {
        const char* line;
        int64_t base;
        double increment;
        int moves;
    } cases[] = {
        {"/tc 5 /inc 0 /mps 0", 300, 0, 0},
        {"/tc 1:30 /inc 2 /mps 0", 90, 2, 0},
        {"/tc 1:05", 65, 0, 0},
        {"/tc=0:05 /inc=0.5", 5, 0.5, 0},
        {"/tc 40 /inc -1 /mps 40", 2400, -1, 40},
        {"", 300, 0, 0},
    };
    for (const auto& c : cases) {
        SRead read = Read(c.line);
        EXPECT_EQ(read.setup.baseSeconds, c.base) << c.line;
        EXPECT_DOUBLE_EQ(read.setup.incrementSeconds, c.increment) << c.line;
        EXPECT_EQ(read.setup.movesPerSession, c.moves) << c.line;
    }
    // A time that cannot be read leaves the default of 300 seconds, which equals what "5" would
    // give. Only the note naming the text shows that the value was refused.
    SRead odd = Read("/tc 5min");
    EXPECT_EQ(odd.setup.baseSeconds, 300);
    ASSERT_EQ(odd.notes.size(), 1u);
    EXPECT_NE(odd.notes[0].find("5min"), std::string::npos);
}

TEST(WinboardCommandLineTest, PonderSwitchesAndMatchModeReachXBoard) {
    // A position of 0 means that the arguments begin with this text. The line has no /mg, so a
    // match of one game is added behind the options passed on.
    std::string ponder = Joined(Read("/ponder /sgf=g.PGN").setup.GameArguments("a", "b", "d"));
    EXPECT_EQ(ponder.find("[-ponder][-mg][1]"), 0u) << ponder;
    std::string off = Joined(Read("/xponder /mg 3").setup.GameArguments("a", "b", "d"));
    EXPECT_NE(off.find("[-xponder][-mg][3]"), std::string::npos) << off;
    EXPECT_EQ(off.find("[-mg][1]"), std::string::npos) << "a match length given is kept";
}

// A run of games: XBoard gets the number of games and the pause between
// them; a match of no game, which XBoard would never end, is one game.
TEST(WinboardCommandLineTest, ARunOfGamesReachesXBoard) {
    // The arguments are compared from their beginning. In the second row /lgf moves behind -sgf,
    // which leaves -lgi directly before it. The rows with 0, with -3 and without /mg all end up as
    // one game, both in the setup and in what XBoard gets.
    struct SCase {
        const char* line;
        int games;
        const char* arguments;
    } cases[] = {
        {"/mg 4 /matchPause 100 /sgf=g.PGN", 4, "[-mg][4][-matchPause][100][-sgf]"},
        {"/mg=2 /lgf=s.pgn /lgi=-2 /sgf=g.PGN", 2, "[-mg][2][-lgi][-2][-sgf]"},
        {"/mg 0 /sgf=g.PGN", 1, "[-mg][1][-sgf]"},
        {"/mg -3 /sgf=g.PGN", 1, "[-mg][1][-sgf]"},
        {"/sgf=g.PGN", 1, "[-mg][1][-sgf]"},
    };
    for (const SCase& c : cases) {
        SRead read = Read(c.line);
        // Raising 0 or -3 to one game is done without a note.
        EXPECT_TRUE(read.notes.empty()) << c.line;
        EXPECT_EQ(read.setup.games, c.games) << c.line;
        const std::string arguments = Joined(read.setup.GameArguments("a", "b", "d"));
        EXPECT_EQ(arguments.find(c.arguments), 0u) << c.line << ": " << arguments;
    }
}

// The opening of a game: XBoard starts its one-game match from that game
// or position; without one the arguments are as before.
TEST(WinboardCommandLineTest, OpeningsReachXBoard) {
    // The file of games goes behind -sgf, although it stands before it in the line, while its
    // index /lgi keeps its place among the options passed on. The quotes around the path are gone
    // and the blank in it stays.
    SRead game = Read("/mps 0 /lgf=\"/my dir/book.pgn\" /lgi=7 /clock /sgf=g.PGN");
    std::string arguments = Joined(game.setup.GameArguments("a", "b", "d"));
    EXPECT_NE(arguments.find("[-lgi][7]"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("[-sgf][g.PGN][-lgf][/my dir/book.pgn][-fcp]"), std::string::npos)
        << arguments;
    EXPECT_TRUE(game.notes.empty());
    // Unlike /lgf, a position file stays where it was in the line, ahead of the added -mg 1.
    SRead position = Read("/lpf=/b.epd /lpi 3 /sgf=g.PGN");
    arguments = Joined(position.setup.GameArguments("a", "b", "d"));
    EXPECT_EQ(arguments.find("[-lpf][/b.epd][-lpi][3][-mg][1]"), 0u) << arguments;
    // All four opening options, -lgf, -lgi, -lpf and -lpi, begin with -l, so one search covers
    // them.
    EXPECT_EQ(Joined(Read("/sgf=g.PGN").setup.GameArguments("a", "b", "d")).find("-l"),
              std::string::npos);
}

TEST(WinboardCommandLineTest, ExtraOptionsReachXBoardOnlyWhenItKnowsThem) {
    // Two names that FakeXBoard knows, one that it does not, and a switch given a value. The first
    // /fUCI must survive the refusal of the second.
    SRead read = Read("/fUCI /fn 'Deep Thought' /zz 3 /fUCI=false /sgf=g.PGN");
    std::string arguments = Joined(read.setup.GameArguments("a", "b", "d"));
    EXPECT_EQ(arguments.find("[-fUCI][-fn][Deep Thought][-mg][1]"), 0u) << arguments;
    EXPECT_EQ(arguments.find("zz"), std::string::npos);
    // /zz is dropped, and so is the word after it, which XBoard cannot own;
    // a switch cannot be set off by value.
    ASSERT_EQ(read.notes.size(), 3u);
    // Notes on options come before those on loose words: '3' stands ahead of /fUCI=false in the
    // line but is reported last.
    EXPECT_NE(read.notes[0].find("/zz dropped"), std::string::npos) << read.notes[0];
    EXPECT_NE(read.notes[1].find("/fUCI=false dropped"), std::string::npos) << read.notes[1];
    EXPECT_NE(read.notes[2].find("'3' dropped"), std::string::npos) << read.notes[2];
}

// Asking XBoard costs a start of XBoard in every game: the engine options
// of the player files are known without asking.
TEST(WinboardCommandLineTest, EngineOptionsOfPlayerFilesNeedNoQuestionToXBoard) {
    // Records each name that the reader asks about. The answer is Unknown, so an option that was
    // asked about would also be missing from the arguments below.
    std::vector<std::string> asked;
    CCommandLine line([&asked](const std::string& name) {
        asked.push_back(name);
        return EOptionKind::Unknown;
    });
    line.Parse(
        "/sgf=g.PGN /firstFeatures=sigint=0 /secondFeatures 'sigint=0 done=1' "
        "/firstProtocolVersion=1 /secondprotocolversion 1 /fUCI /sUCI /defaultHashSize=16");
    CGameSetup setup;
    std::vector<std::string> notes;
    setup.Read(line, notes);
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_TRUE(notes.empty()) << notes.front();
    // Only the first equals sign parts name and value, so /firstFeatures=sigint=0 has the value
    // sigint=0. Names are known in any letter case but are passed on as written, as
    // -secondprotocolversion shows.
    std::string arguments = Joined(setup.GameArguments("a", "b", "d"));
    EXPECT_EQ(arguments.find("[-firstFeatures][sigint=0][-secondFeatures][sigint=0 done=1]"
                             "[-firstProtocolVersion][1][-secondprotocolversion][1]"
                             "[-fUCI][-sUCI][-defaultHashSize][16]"),
              0u)
        << arguments;
}

TEST(WinboardCommandLineTest, BooleansGetTheTrueOrFalseXBoardNeeds) {
    // A boolean without a value becomes true. The next word is taken as its value only if it is
    // true or false in any letter case, and is passed on in small letters. So "/pop off" gives
    // -pop true, and off is left over as a loose word.
    SRead read = Read("/showCoords /pop=false /showCoords TRUE /pop off /sgf=g.PGN");
    std::string arguments = Joined(read.setup.GameArguments("a", "b", "d"));
    EXPECT_EQ(arguments.find("[-showCoords][true][-pop][false][-showCoords][true][-pop][true]"
                             "[-mg][1]"),
              0u)
        << arguments;
    ASSERT_EQ(read.notes.size(), 1u) << "only true or false is taken from the next word";
    EXPECT_NE(read.notes[0].find("'off' dropped"), std::string::npos) << read.notes[0];
}

TEST(WinboardCommandLineTest, ProblemsAreReportedAndReadingGoesOn) {
    // The quote opened at 'eng never closes, so the value runs to the end of the line and swallows
    // /debug and /scp. That is why debug stays off and only one note is made.
    SRead read = Read("/sgf=g.PGN /fcp='eng -x /debug /scp");
    EXPECT_EQ(read.setup.engines[0].command, "eng -x /debug /scp") << "the rest of the line";
    EXPECT_FALSE(read.setup.debug);
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes[0].find("unterminated quote"), std::string::npos);

    // An option that needs a value but ends the line is reported, and what was read before it
    // still counts.
    SRead missing = Read("/debug /tc");
    EXPECT_TRUE(missing.setup.debug);
    ASSERT_EQ(missing.notes.size(), 1u);
    EXPECT_NE(missing.notes[0].find("/tc has no value"), std::string::npos);
}

TEST(WinboardCommandLineTest, TheViewLineShowsTheFileWithoutTakingItForAnOption) {
    // The path begins with a slash, as options do, yet must come out as the value of -lgf.
    SRead read = Read(AsReceived("/ncp /td 0 /home/op/tourney.pgn"));
    EXPECT_TRUE(read.notes.empty());
    EXPECT_TRUE(read.setup.view);
    EXPECT_EQ(Joined(read.setup.ViewArguments()),
              "[-ncp][-td][0][-lgf][/home/op/tourney.pgn][-saveSettingsOnExit][false]"
              "[-soundMove][]");
    SRead relative = Read("/NCP /td 0 tourney.pgn");
    EXPECT_EQ(relative.setup.viewFile, "tourney.pgn") << "option names ignore letter case";
}

// Games played at once name their own debug file, in either form; it is
// the stand-in's to write and never reaches XBoard. Without it the file is
// "winboard.debug".
TEST(WinboardCommandLineTest, DebugFileNamedByTheBatchFile) {
    // The name may follow an equals sign or a blank, the option may begin with a slash or a dash,
    // and its letter case does not matter.
    const struct {
        const char* line;
        const char* debugFile;
    } cases[] = {
        {"/sgf=g7.PGN /fcp=a /scp=b  /debug /debugFile=g7.debug /xexit", "g7.debug"},
        {"/sgf=g7.PGN /fcp=a /scp=b /debug /nameOfDebugFile g8.debug", "g8.debug"},
        {"/sgf=g7.PGN /fcp=a /scp=b /debug -debugfile=g9.debug", "g9.debug"},
        {"/sgf=g7.PGN /fcp=a /scp=b  /debug /xexit", "winboard.debug"},
    };
    for (const auto& c : cases) {
        SRead read = Read(c.line);
        EXPECT_EQ(read.setup.debugFile, c.debugFile) << c.line;
        EXPECT_TRUE(read.notes.empty()) << c.line << ": " << read.notes.front();
        const std::string arguments = Joined(read.setup.GameArguments("a", "b", "/x/xb.debug"));
        EXPECT_EQ(arguments.find("g7.debug"), std::string::npos) << arguments;
        EXPECT_EQ(arguments.find("[-debugFile]"), std::string::npos) << arguments;
        EXPECT_NE(arguments.find("[-nameOfDebugFile][/x/xb.debug]"), std::string::npos);
    }
}
