// The game batch file: its two lines and the WinBoard command line, for the
// time controls, pondering, options and names with blanks.
#include <gtest/gtest.h>

#include <functional>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "gamefiles/GameBatchFile.h"
#include "tourney/Tourney.h"

namespace {

// Checks the text a game's batch file would hold, comparing strings and starting no GUI. A test
// sets up a tourney and a game, Spec turns them into an SGameBatchSpec, and CGameBatchFile makes
// from that the command line and the two-line text. Expected strings are compared exactly, so
// option order, doubled blanks and the closing blank all count. The last two tests also set the
// spec's run fields by hand and ask RunFits whether one command line can say the run.
CPlayer Engine(const std::string& name, const std::string& exe) {
    CPlayer player(name);
    player.ProgramExe = exe;
    return player;
}

// The tourney's spec of game's batch file with the PGN file and WinBoard
// given.
SGameBatchSpec Spec(const CTourney& tourney, const CGame& game, const std::string& pgn,
                    const std::string& winboard, const std::string& debugFile = std::string()) {
    // The tourney fills in the spec first; the names set after it replace its own, so the expected
    // strings can spell out fixed ones. With debugFile left empty, the command line carries a bare
    // /debug.
    SGameBatchSpec spec = tourney.BatchSpec(game, false);
    spec.pgnName = pgn;
    spec.winboardPath = winboard;
    spec.debugFile = debugFile;
    return spec;
}

class CGameBatchFileTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestGlobals();
        // 300 is in seconds and comes out as /tc 5, in minutes. Tests that leave these three
        // variables alone rely on /tc 5 /inc 0 /mps 0.
        tourney.SetVariable("Time", "300");
        tourney.SetVariable("Inc", "0");
        tourney.SetVariable("Mps", "0");
        Printed([&] {
            tourney.AddPlayer(Engine("A", "a"));
            tourney.AddPlayer(Engine("B", "b"));
        });
        game.Number = 1;
        game.Round = 1;
        game.SubRound = 1;
        // Players are numbered from 1 in the order they were added, so A has White and B has
        // Black.
        game.White = 1;
        game.Black = 2;
    }
    // Reads the fixture's game at the moment of the call, so a test changes game first and
    // composes afterwards.
    CGameBatchFile Compose(const std::string& winboard = "wb") {
        return CGameBatchFile(Spec(tourney, game, "g1.PGN", winboard));
    }
    CTourney tourney{"Batch"};
    CGame game;
};

TEST_F(CGameBatchFileTest, TheExampleGameOfRoundThree) {
    CPlayer white = Engine("White", "white.exe");
    white.Dir = "c:\\engines\\white";
    CPlayer black = Engine("Black", "black.exe");
    black.Dir = "c:\\engines\\black";
    black.InitString = "xb";
    Printed([&] {
        tourney.AddPlayer(white);
        tourney.AddPlayer(black);
    });
    game.Number = 12;
    game.Round = 3;
    // A and B from SetUp hold numbers 1 and 2, so the two engines added here are 3 and 4. SubRound
    // is still 1, which is why the remark says only Round 3.
    game.White = 3;
    game.Black = 4;
    const CGameBatchFile batch(
        Spec(tourney, game, "c:\\t\\g12.PGN", "c:\\program files\\winboard\\winboard.exe"));
    const std::string commandLine =
        "\"c:\\program files\\winboard\\winboard.exe\"  /xponder /cp /mg 1 "
        "/sgf=c:\\t\\g12.PGN /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
        "/fd=c:\\engines\\white /fcp=white.exe /sd=c:\\engines\\black /scp='black.exe xb'  "
        "/debug /xexit /xpopup /autoflag ";
    EXPECT_EQ(batch.CommandLine(), commandLine);
    // The second line runs WinBoard only if the PGN file does not exist, so a batch file run again
    // after its game was written starts nothing.
    EXPECT_EQ(batch.Text(), "@rem Round 3\n@if NOT EXIST c:\\t\\g12.PGN " + commandLine);
}

TEST_F(CGameBatchFileTest, CommandLineVariants) {
    const std::string tail =
        "/clock /thinking /xlegal /fcp=a /scp=b  /debug /xexit /xpopup /autoflag ";
    // Each case names one change to the default tourney and the whole line it must give. Whole
    // minutes stand alone, other times get two-digit seconds: 300 gives 5, 90 gives 1:30 and 65
    // gives 1:05.
    struct SCase {
        const char* what;
        std::function<void(CTourney&)> change;
        std::string expected;
    } cases[] = {
        {"default", [](CTourney&) {},
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc 0 /mps 0 " + tail},
        {"90 s", [](CTourney& t) { t.SetVariable("Time", "90"); },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 1:30 /inc 0 /mps 0 " + tail},
        {"65 s", [](CTourney& t) { t.SetVariable("Time", "65"); },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 1:05 /inc 0 /mps 0 " + tail},
        {"40 moves",
         [](CTourney& t) {
             // With moves per session set, the increment is not passed on: Inc is 3 here, yet the
             // line says /inc -1.
             t.SetVariable("Mps", "40");
             t.SetVariable("Inc", "3");
         },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc -1 /mps 40 " + tail},
        {"increment", [](CTourney& t) { t.SetVariable("Inc", "2"); },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc 2 /mps 0 " + tail},
        {"ponder", [](CTourney& t) { t.SetVariable("Ponder", "1"); },
         "wb  /ponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc 0 /mps 0 " + tail},
        {"tourney options",
         [](CTourney& t) {
             t.SetVariable("WhiteOptions", "/wo 1");
             t.SetVariable("BlackOptions", "/bo 2");
         },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
         "/wo 1 /bo 2 /fcp=a /scp=b  /debug /xexit /xpopup /autoflag "},
        {"blanks and arguments",
         [](CTourney& t) {
             // A plays White and B Black, so only A's /fw and B's /sb may appear, never /fb or
             // /sw. A program name with a blank gets double quotes of its own inside the single
             // quotes that join it to its arguments.
             CPlayer& a = CTourneyTestAccess::Players(t)[0];
             a.Dir = "/my engines/a";
             a.ProgramExe = "my a";
             a.InitString = "-x 1";
             a.WhiteOptions = "/fw";
             a.BlackOptions = "/fb";
             CPlayer& b = CTourneyTestAccess::Players(t)[1];
             b.Dir = "/engines/b";
             b.WhiteOptions = "/sw";
             b.BlackOptions = "/sb";
         },
         "wb  /xponder /cp /mg 1 /sgf=g1.PGN /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
         "/fd=\"/my engines/a\" /fcp='\"my a\" -x 1' /fw /sd=/engines/b /scp=b /sb  "
         "/debug /xexit /xpopup /autoflag "},
    };
    for (const SCase& c : cases) {
        // A new tourney for each case keeps one case's variables from leaking into the next. The
        // fixture's game still fits it, as the players are again 1 and 2.
        CTourney fresh{"Batch"};
        fresh.SetVariable("Time", "300");
        fresh.SetVariable("Inc", "0");
        fresh.SetVariable("Mps", "0");
        Printed([&] {
            fresh.AddPlayer(Engine("A", "a"));
            fresh.AddPlayer(Engine("B", "b"));
        });
        // Must follow AddPlayer, since the last case edits players 0 and 1 of the list in place.
        c.change(fresh);
        EXPECT_EQ(CGameBatchFile(Spec(fresh, game, "g1.PGN", "wb")).CommandLine(), c.expected)
            << c.what;
    }
}

TEST_F(CGameBatchFileTest, WinboardPathWithABlankIsQuoted) {
    EXPECT_EQ(Compose("/opt/win board/winboard").CommandLine().substr(0, 36),
              "\"/opt/win board/winboard\"  /xponder ");
}

TEST_F(CGameBatchFileTest, RemarkNamesTheSubRoundFromTwoOn) {
    game.Round = 3;
    // Sub-rounds 0 and 1 both leave the suffix out. The compared piece includes the line end, so a
    // stray "-0" or "-1" would fail.
    for (uint32_t subRound : {0u, 1u}) {
        game.SubRound = subRound;
        EXPECT_EQ(Compose().Text().substr(0, 13), "@rem Round 3\n") << subRound;
    }
    game.SubRound = 2;
    EXPECT_EQ(Compose().Text().substr(0, 15), "@rem Round 3-2\n");
    // The second line ends in a blank and no line end.
    EXPECT_EQ(Compose().Text().back(), ' ');
}

// A run of several games of one pairing is one GUI command line: the
// number of games with the pause between them, and the openings the GUI
// steps through; one game writes the line it always did.
TEST_F(CGameBatchFileTest, RunsOfGames) {
    // The line is cut where a run adds to it: /matchPause goes between /mg and /sgf, the opening
    // options between clock and tail.
    const std::string head = "wb  /xponder /cp ";
    const std::string clock = "/tc 5 /inc 0 /mps 0 ";
    const std::string tail =
        "/clock /thinking /xlegal /fcp=a /scp=b  /debug /xexit /xpopup /autoflag ";
    struct SCase {
        const char* what;
        uint32_t games;
        // Index 0 means no opening, and the options are left out. A single game, or a run on the
        // same opening, passes the index as it is, such as 7. A stepping run passes -2 for each
        // pair or -1 for each game instead.
        uint32_t openingIndex;
        ERunOpenings openings;
        bool positions;
        std::string expected;
    } cases[] = {
        {"one game", 1, 0, ERunOpenings::kSame, false, head + "/mg 1 /sgf=g1.PGN " + clock + tail},
        {"no count given", 0, 0, ERunOpenings::kSame, false,
         head + "/mg 1 /sgf=g1.PGN " + clock + tail},
        {"one game stepping", 1, 7, ERunOpenings::kEachPair, false,
         head + "/mg 1 /sgf=g1.PGN " + clock + "/lgf=s.pgn /lgi=7 " + tail},
        {"four games", 4, 0, ERunOpenings::kSame, false,
         head + "/mg 4 /matchPause 100 /sgf=g1.PGN " + clock + tail},
        {"sub-rounds of one line", 6, 7, ERunOpenings::kSame, false,
         head + "/mg 6 /matchPause 100 /sgf=g1.PGN " + clock + "/lgf=s.pgn /lgi=7 " + tail},
        {"pairs step", 4, 1, ERunOpenings::kEachPair, false,
         head + "/mg 4 /matchPause 100 /sgf=g1.PGN " + clock + "/lgf=s.pgn /lgi=-2 " + tail},
        {"positions step", 2, 1, ERunOpenings::kEachPair, true,
         head + "/mg 2 /matchPause 100 /sgf=g1.PGN " + clock + "/lpf=s.pgn /lpi=-2 " + tail},
        {"each game its own", 3, 1, ERunOpenings::kEachGame, false,
         head + "/mg 3 /matchPause 100 /sgf=g1.PGN " + clock + "/lgf=s.pgn /lgi=-1 " + tail},
    };
    for (const SCase& c : cases) {
        SGameBatchSpec spec = Spec(tourney, game, "g1.PGN", "wb");
        spec.games = c.games;
        // Set in every case, so the lines without /lgf show that index 0 alone drops the file.
        spec.openingFile = "s.pgn";
        spec.openingIndex = c.openingIndex;
        spec.openingIsPosition = c.positions;
        spec.runOpenings = c.openings;
        const CGameBatchFile batch(spec);
        EXPECT_EQ(batch.CommandLine(), c.expected) << c.what;
        EXPECT_EQ(batch.Text(), "@rem Round 1\n@if NOT EXIST g1.PGN " + c.expected) << c.what;
        EXPECT_TRUE(CGameBatchFile::RunFits(spec)) << c.what;
    }
}

// The GUI's counting index begins at the file's first opening: a run whose
// pairs step from another cannot be said on its command line.
TEST_F(CGameBatchFileTest, RunFitsOnlyWhereTheGuiCanStep) {
    // One game fits from any index, and so does a run that keeps its opening. A stepping run fits
    // only from index 0 or 1: four games in pairs fit from 1 but not from 5, because the -2 on the
    // line leaves no room for a start.
    struct SCase {
        uint32_t games;
        uint32_t openingIndex;
        ERunOpenings openings;
        bool fits;
    } cases[] = {
        {1, 5, ERunOpenings::kEachPair, true},  {4, 0, ERunOpenings::kEachPair, true},
        {4, 5, ERunOpenings::kSame, true},      {4, 1, ERunOpenings::kEachPair, true},
        {4, 5, ERunOpenings::kEachPair, false}, {2, 2, ERunOpenings::kEachPair, false},
        {3, 1, ERunOpenings::kEachGame, true},  {3, 4, ERunOpenings::kEachGame, false},
    };
    for (const SCase& c : cases) {
        SGameBatchSpec spec = Spec(tourney, game, "g1.PGN", "wb");
        spec.games = c.games;
        spec.openingFile = "s.pgn";
        spec.openingIndex = c.openingIndex;
        spec.runOpenings = c.openings;
        EXPECT_EQ(CGameBatchFile::RunFits(spec), c.fits)
            << c.games << " games from " << c.openingIndex;
    }
}

}  // namespace
