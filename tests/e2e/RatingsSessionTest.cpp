// End to end with the test GUI: the SPRT of a match stopping an unattended
// run by itself, the Ratings command in a gauntlet, and the Elo column of
// the text and HTML tables.
#include <algorithm>
#include <regex>

#include "GameSession.h"

namespace {

using CRatingsSessionTest = CGameSession;

const char* const kTwoEnginesIni =
    "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n\"beta.exe\" /name=Beta\n}\n";

// A fakegui.cfg in which Alpha wins every game from first to last, Alpha
// having White in the games whose number has the parity of first.
std::string AlphaWinsAll(int first, int last) {
    std::string config;
    for (int game = first; game <= last; ++game) {
        const bool alphaWhite = (game - first) % 2 == 0;
        config += "g" + std::to_string(game) + ".PGN result " + (alphaWhite ? "1-0" : "0-1") + "\n";
    }
    return config;
}

size_t Count(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// A match of 41 games (an odd number of SubRounds: single games) that
// Alpha wins game after game: with elo1 50 the SPRT accepts H1 after the
// seventh (ratings_expected.py: "every game won, elo 0 50"), the runner
// starts no eighth game and TourneyEnd runs once. A new schedule of 40
// games (pairs with the colours reversed) starts the test afresh and
// decides after eight pairs ("every pair won, elo 0 50"; its LLR 3.10).
TEST_F(CRatingsSessionTest, SprtStopsAnUnattendedMatchByItself) {
    session.WriteFile("two.ini", kTwoEnginesIni);
    session.WriteFile("fakegui.cfg", AlphaWinsAll(1, 41));
    for (const char* line :
         {"ReadPlayers two.ini", "AddAllPlayers", "Set type r", "Set sub 41", "CreateRRGames",
          "!alias TourneyEnd com SPRT over", "Set ar on", "Set as on"}) {
        session.Command(line);
    }
    EXPECT_EQ(session.Command("Sprt"),
              "Sprt\nSPRT is off. Set sprt <elo0> <elo1> [<alpha> <beta>] starts it.\n");
    EXPECT_EQ(session.Command("Set sprt 0 50"), "Set sprt 0 50\nParameter sprt set.\n");
    const std::string stars(70, '*');
    std::string output = SendUntil("Run", "SPRT over\n");
    EXPECT_TRUE(InOrder(output, {"Game 7: Alpha - Beta : 1 - 0",
                                 "\n" + stars +
                                     "\nH1 accepted: LLR 3.06 reached the upper bound 2.94.\n"
                                     "SPRT of Alpha against Beta: elo0 0, elo1 50, alpha 0.05, "
                                     "beta 0.05\nTrinomial, 7 games: +7 =0 -0\n"
                                     "No further game is started.\n" +
                                     stars + "\n> ",
                                 "SPRT over\n"}))
        << output;
    // AutoSave has kept the decision: a Load does not decide again. The
    // games' ends follow the block.
    const std::string saved = session.ReadFile("tourney.ini");
    const std::string block = "\nSPRT\n0\n50\n0.05\n0.05\n2\nGAME ENDS\n";
    EXPECT_NE(saved.find(block), std::string::npos) << saved;
    // The runner goes on looking (every 200 ms here) but starts nothing.
    usleep(1500 * 1000);
    output += Query("Sprt");
    EXPECT_EQ(Count(output, "Starting game no."), 7u) << output;
    EXPECT_EQ(Count(output, "SPRT over"), 1u) << output;
    EXPECT_TRUE(InOrder(output, {"Sprt\nSPRT of Alpha against Beta: elo0 0, elo1 50, alpha 0.05, "
                                 "beta 0.05\nTrinomial, 7 games: +7 =0 -0\n"
                                 "LLR 3.06, bounds -2.94 and 2.94: H1 accepted.\n"}))
        << output;
    // Run and Progress say why nothing starts; AutoRun went off with the
    // decision, as at the end of a Swiss tourney.
    const char* const kNote =
        "The SPRT has decided (H1 accepted): no game starts.\n"
        "Set sprt off, or Set sprt with new values, to go on.\n";
    EXPECT_NE(Query("Run").find(kNote), std::string::npos);
    EXPECT_NE(Query("Progress").find(kNote), std::string::npos);
    EXPECT_TRUE(std::regex_search(Query("Get general"), std::regex("\n +AutoRun +FALSE\n")));
    // The decision survives Save and Load.
    session.Command("Stop");
    EXPECT_EQ(Query("Save sprt.ini"), "Save sprt.ini\nTourney saved.\n");
    EXPECT_EQ(Query("Set sprt off"), "Set sprt off\nParameter sprt set.\n");
    EXPECT_EQ(Query("Load sprt.ini"), "Load sprt.ini\nTourney loaded.\n");
    EXPECT_NE(Query("Sprt").find("LLR 3.06, bounds -2.94 and 2.94: H1 accepted.\n"),
              std::string::npos);
    // Every game won and every game lost, rated all the same
    // (ratings_expected.py: "match 7-0 with the prior").
    EXPECT_EQ(Query("Ratings"),
              "Ratings\nRatings from 7 games, the players' mean at 0:\n"
              "Rank Name     Elo   +/-  Games  Score  Draws\n"
              "   1 Alpha   +292   346      7 100.0%   0.0%\n"
              "   2 Beta    -292   346      7   0.0%   0.0%\n");

    // Forty games in pairs: the pentanomial form, from the new games only.
    session.WriteFile("fakegui.cfg", AlphaWinsAll(42, 81));
    session.Command("Set sub 40");
    session.Command("CreateRRGames");
    session.Command("Set ar on");
    output = SendUntil("Run", "SPRT over\n");
    EXPECT_TRUE(InOrder(output, {"Game 57: Beta - Alpha : 0 - 1",
                                 "H1 accepted: LLR 3.10 reached the upper bound 2.94.\n"
                                 "SPRT of Alpha against Beta: elo0 0, elo1 50, alpha 0.05, "
                                 "beta 0.05\nPentanomial, 8 game pairs by points: "
                                 "0: 0, 1/2: 0, 1: 0, 3/2: 0, 2: 8\n"}))
        << output;
    EXPECT_EQ(Count(output, "Starting game no."), 16u) << output;
}

// A gauntlet with its results set by hand: the rating list, then one
// head-to-head line per opponent of the gauntlet player
// (ratings_expected.py: "gauntlet"), and the Elo column of both tables.
TEST_F(CRatingsSessionTest, GauntletLinesAndTheEloColumn) {
    session.WriteFile(
        "four.ini",
        "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n\"beta.exe\" /name=Beta\n"
        "\"gamma.exe\" /name=Gamma\n\"delta.exe\" /name=Delta\n}\n");
    for (const char* line :
         {"ReadPlayers four.ini", "AddAllPlayers", "Set type g", "Set rounds 2",
          "CreateGauntletGames Alpha", "Game 1 res 1-0", "Game 2 res 1/2-1/2", "Game 3 res 0-1",
          "Game 4 res 0-1", "Game 5 res 1-0", "Game 6 res 1/2-1/2"}) {
        session.Command(line);
    }
    EXPECT_EQ(Query("Ratings"),
              "Ratings\nRatings from 6 games, the players' mean at 0:\n"
              "Rank Name     Elo   +/-  Games  Score  Draws\n"
              "   1 Alpha    +80   207      6  66.7%  33.3%\n"
              "   2 Gamma    +80   377      2  50.0%   0.0%\n"
              "   3 Beta     -80   406      2  25.0%  50.0%\n"
              "   4 Delta    -80   406      2  25.0%  50.0%\n"
              "\n"
              "Head to head   Games     W     D     L   Score      Elo     +/-     LOS   Draws\n"
              "Alpha - Beta       2     1     1     0   75.0%   +190.8     inf   84.1%   50.0%\n"
              "Alpha - Gamma      2     1     0     1   50.0%      0.0     inf   50.0%    0.0%\n"
              "Alpha - Delta      2     1     1     0   75.0%   +190.8     inf   84.1%   50.0%\n");
    EXPECT_EQ(Query("Ratings beta alpha"),
              "Ratings beta alpha\n"
              "Head to head  Games     W     D     L   Score      Elo     +/-     LOS   Draws\n"
              "Beta - Alpha      2     0     1     1   25.0%   -190.8     inf   15.9%   50.0%\n");
    EXPECT_EQ(Query("Ratings -anchor Zeta 2000"),
              "Ratings -anchor Zeta 2000\nCan't find player Zeta.\n");

    const std::string text = Query("TextTable -elo");
    EXPECT_TRUE(InOrder(
        text, {"|Pts           |Elo       |\n", "|--------------|----------|\n",
               "|Gamma|10|  1.0 / 2  50%|+80 +/-377|", "|Beta |0=|  0.5 / 2  25%|-80 +/-406|"}))
        << text;
    const std::string html = Query("Table -elo stdout");
    EXPECT_TRUE(InOrder(
        html, {"        <td>Points</td>\n        <td>Elo</td>\n", "<p align=\"left\">Gamma</p>",
               "        <td><p align=\"center\">+80 &plusmn;377</p></td>\n"}))
        << html;
    // Switched off again, the column is gone from both.
    EXPECT_EQ(Query("TextTable -xelo").find("Elo"), std::string::npos);
    EXPECT_EQ(Query("Table stdout").find("Elo"), std::string::npos);

    // The table default gives a new tourney's tables the column, and
    // ZORV.ini keeps it.
    EXPECT_NE(Query("Get dr").find("TableDefaultElo"), std::string::npos);
    session.Command("Set delo on");
    session.Command("Reset");
    session.Command("AddAllPlayers");
    EXPECT_NE(Query("TextTable").find("|Elo"), std::string::npos);
    session.Send("quit\n");
    EXPECT_TRUE(WaitFor([&] {
        return session.ReadFile("ZORV.ini").find("TableDefaultElo                    1") !=
               std::string::npos;
    })) << session.ReadFile("ZORV.ini");
}

}  // namespace

namespace {

// Figures and refusals typed at the prompt: two drawn games have no finite
// error, Set sprt refuses values it can't test and a tourney it can't
// apply to, Ratings a player against himself and an anchor beyond the
// column, Set openingseed a number beyond its range.
TEST_F(CRatingsSessionTest, FiguresOfOneResultAndValuesOutOfRangeAreNotTaken) {
    session.WriteFile("two.ini", kTwoEnginesIni);
    for (const char* line : {"ReadPlayers two.ini", "AddAllPlayers", "Set type r", "Set sub 2",
                             "CreateRRGames", "Game 1 res d", "Game 2 res d"}) {
        session.Command(line);
    }
    EXPECT_EQ(Query("Ratings Alpha Beta"),
              "Ratings Alpha Beta\n"
              "Head to head  Games     W     D     L   Score      Elo     +/-     LOS   Draws\n"
              "Alpha - Beta      2     0     2     0   50.0%      0.0     inf   50.0%  100.0%\n");
    EXPECT_EQ(Query("Ratings Alpha Alpha"),
              "Ratings Alpha Alpha\nAlpha can't be compared with himself: name two players.\n");
    EXPECT_EQ(Query("Ratings -anchor Alpha 1e9"),
              "Ratings -anchor Alpha 1e9\nThe anchor's Elo must lie between -10000 and 10000.\n");
    EXPECT_EQ(Query("Set sprt 0 1e6"),
              "Set sprt 0 1e6\nSet sprt refused: elo0 and elo1 must lie between -1000 and "
              "1000.\n");
    EXPECT_EQ(Query("Set sprt 5 0"), "Set sprt 5 0\nSet sprt refused: elo0 must be below elo1.\n");
    EXPECT_EQ(Query("Set sprt 0 5 0.5 0.5"),
              "Set sprt 0 5 0.5 0.5\nSet sprt refused: alpha and beta must be above 0, with a "
              "sum below 1.\n");
    EXPECT_EQ(Query("Sprt"),
              "Sprt\nSPRT is off. Set sprt <elo0> <elo1> [<alpha> <beta>] starts it.\n");
    for (const char* seed : {"99999999999999999999", "2147483648", "-1", "abc"}) {
        EXPECT_EQ(Query(std::string("Set openingseed ") + seed),
                  std::string("Set openingseed ") + seed +
                      "\nOpeningSeed must be a number from 0 to 2147483647.\n");
    }
    EXPECT_EQ(Query("Set openingseed 2147483647"),
              "Set openingseed 2147483647\nParameter openingseed set.\n");

    // A third player: no match of two any more.
    session.WriteFile("three.ini", kThreeEnginesIni);
    session.Command("ReadPlayers three.ini");
    session.Command("AddPlayer Gamma");
    EXPECT_EQ(Query("Set sprt 0 5"),
              "Set sprt 0 5\nSet sprt refused: SPRT needs a match of two players or a "
              "gauntlet.\n");
}

}  // namespace
