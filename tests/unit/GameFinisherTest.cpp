// A game's life after its GUI: the harvest (result box, the tourney's PGN
// file, the game's files, the table, the hooks), a copy that fails, and
// the recovery at Load of a game whose life a crash cut at any step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "TextLines.h"
#include "execution/GameJournal.h"
#include "execution/GameLauncher.h"
#include "gamefiles/GameRecord.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

namespace fs = std::filesystem;

const char* const kPlayedGame =
    "[Event \"Computer chess game\"]\n"
    "[Site \"host\"]\n"
    "[Round \"-\"]\n"
    "[White \"crafty\"]\n"
    "[Black \"gnu\"]\n"
    "[Result \"0-1\"]\n"
    "\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n";

// The game as the tourney's PGN file holds it once harvested.
const char* const kHarvestedGame =
    "[Event \"Winter cup\"]\n"
    "[Site \"host\"]\n"
    "[Round \"3.2\"]\n"
    "[Number \"1\"]\n"
    "[White \"Crafty\"]\n"
    "[Black \"Gnu\"]\n"
    "[Result \"0-1\"]\n"
    "\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n";

// A launcher whose games' GUIs are gone, or still running when their
// handle is named in running.
class CFakeLauncher : public CGameLauncher {
public:
    std::unique_ptr<CGameProcess> Launch(const std::string&, const std::string&, const BeforeRun&,
                                         std::string&) override {
        return nullptr;
    }
    std::unique_ptr<CGameProcess> Adopt(const std::string& handle) override {
        if (handle != running) return nullptr;
        return std::make_unique<CGameProcess>(std::make_unique<CRunningProcess>(), handle);
    }
    std::string running;

private:
    class CRunningProcess : public platform::CProcess {
    public:
        bool IsRunning() override { return true; }
        bool WaitForExit(int64_t) override { return false; }
        void Kill() override {}
    };
};

class GameJournalTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        Build();
        tourney->SetVariable("Type", "r");
        tourney->SetVariable("SubRounds", "2");
        tourney->AddPlayer(CPlayer("Crafty"));
        tourney->AddPlayer(CPlayer("Gnu"));
        tourney->AddGame(1, 2, 3, 2);
        tourney->AddGame(2, 1, 3, 1);
        tourney->SpoolGame(1);
        tourney->SpoolGame(2);
        Printed();
    }
    void TearDown() override {
        journal.reset();
        table.reset();
        tourney.reset();
        CGlobalsTest::TearDown();
    }
    // The objects as the application wires them, hooks collected.
    void Build() {
        journal.reset();
        table.reset();
        tourney = std::make_unique<CTourney>("Winter cup");
        table = std::make_unique<CResultTable>(*tourney);
        journal = std::make_unique<CGameJournal>(*tourney);
        STourneyLinks links;
        links.saved = [this] { journal->TourneySaved(); };
        tourney->SetLinks(links);
        journal->SetResultsListener([this] {
            tourney->SettleForTable();
            table->SetHTML(true);
            table->Write("");
        });
        journal->SetHookSink([this](const SHook& hook) {
            hooks.push_back(hook.name + " " + Value(hook, "GameENumber") +
                            Value(hook, "GameEResult"));
            if (hook.done) hook.done();
        });
    }
    static std::string Value(const SHook& hook, const std::string& name) {
        for (const SVariable& variable : hook.variables) {
            if (variable.name == name) return variable.value;
        }
        return "";
    }
    const CGame& Game(uint32_t number) { return *tourney->FindGame(number); }

    std::unique_ptr<CTourney> tourney;
    std::unique_ptr<CResultTable> table;
    std::unique_ptr<CGameJournal> journal;
    std::vector<std::string> hooks;
};

TEST_F(GameJournalTest, PlayedGameIsRecordedCopiedHookedAndCleanedUp) {
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_EQ(journal->GetAllResults(), 1u);
    EXPECT_EQ(Printed(),
              "\n******************************************************\n"
              "Game 1: Crafty - Gnu : 0 - 1\n"
              "******************************************************\n> ");
    EXPECT_EQ(ReadFile("default.pgn"), kHarvestedGame);
    const CGame& game = Game(1);
    EXPECT_EQ(game.Status, kStatusReady);
    EXPECT_EQ(game.Result, kResultBlackWins);
    EXPECT_EQ(game.BatFile, "");
    EXPECT_EQ(game.PgnFile, "");
    for (const char* name : {"g1.PGN", "g1.BAT", "g1.state"})
        EXPECT_FALSE(fs::exists(name)) << name;
    EXPECT_TRUE(table->HTML);
    EXPECT_TRUE(fs::exists("table.htm"));
    EXPECT_EQ(hooks, std::vector<std::string>{"GameEnd 10-1"});
    EXPECT_FALSE(journal->HooksPending());
    // Once harvested there is nothing left to harvest.
    EXPECT_EQ(journal->GetAllResults(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(GameJournalTest, GameWithoutResultTagIsReadyWithUnknownResult) {
    WriteFile("g2.PGN", "[White \"x\"]\n[Black \"y\"]\n\n1. e4 *\n");
    EXPECT_EQ(journal->GetAllResults(), 1u);
    EXPECT_NE(Printed().find("Game 2: Gnu - Crafty : *\n"), std::string::npos);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    EXPECT_EQ(Game(2).Result, kResultUnknown);
}

TEST_F(GameJournalTest, FailedCopyKeepsTheGamesOwnFile) {
    fs::create_directory("pgn-is-a-directory");
    tourney->SetVariable("PgnFile", "pgn-is-a-directory");
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_EQ(journal->GetAllResults(), 1u);
    EXPECT_EQ(Printed(),
              "Error copying pgn-file!\n"
              "The game stays in 'g1.PGN'.\n"
              "\n******************************************************\n"
              "Game 1: Crafty - Gnu : 0 - 1\n"
              "******************************************************\n> ");
    EXPECT_EQ(ReadFile("g1.PGN"), kPlayedGame);
    EXPECT_FALSE(fs::exists("g1.BAT"));
    EXPECT_EQ(Game(1).Status, kStatusReady);
    EXPECT_EQ(Game(1).Result, kResultBlackWins);
    // The game no longer names the file, so removing it leaves the file.
    tourney->RemoveGame(1);
    EXPECT_TRUE(fs::exists("g1.PGN"));
}

TEST_F(GameJournalTest, GetAllResultsTakesWhatHasBeenPlayed) {
    EXPECT_EQ(journal->GetAllResults(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(tourney->State(), kStatePending);
    WriteFile("g2.PGN", kPlayedGame);
    EXPECT_EQ(journal->GetAllResults(), 1u);
    EXPECT_EQ(Game(1).Status, kStatusSpooled);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_EQ(journal->GetAllResults(), 1u);
    EXPECT_EQ(tourney->State(), kStateComplete);
    EXPECT_EQ(hooks, (std::vector<std::string>{"GameEnd 20-1", "GameEnd 10-1"}));
}

// With AutoSave a failed save stops play, and the game's files and record
// stay until a save holds the game: what a crash meanwhile would need.
TEST_F(GameJournalTest, AFailedSaveStopsPlayAndKeepsTheRecord) {
    g_pSettings->AutoSave = true;
    g_pSettings->SaveFile = "no-such-directory/tourney.ini";
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_EQ(journal->GetAllResults(), 1u);
    const std::string printed = Printed();
    EXPECT_NE(printed.find("Saving tourney to 'no-such-directory/tourney.ini' failed!\n"),
              std::string::npos);
    EXPECT_NE(printed.find("The tourney could not be saved to 'no-such-directory/tourney.ini', "
                           "so no further game starts.\n"),
              std::string::npos)
        << printed;
    EXPECT_TRUE(journal->SaveFailed());
    for (const char* name : {"g1.PGN", "g1.state"}) EXPECT_TRUE(fs::exists(name)) << name;
    // Saved by hand: play may go on, and nothing of the game is left.
    EXPECT_TRUE(tourney->Save("tourney.ini"));
    EXPECT_FALSE(journal->SaveFailed());
    for (const char* name : {"g1.PGN", "g1.BAT", "g1.state"})
        EXPECT_FALSE(fs::exists(name)) << name;
}

// A restart after a crash at each step of game 1's life: the tourney file
// still has the game SPOOLED (AutoSave had not saved it READY), and the
// game's record says how far it got.
TEST_F(GameJournalTest, RecoveryTakesEachGameOnFromItsStep) {
    g_pSettings->AutoSave = true;
    ASSERT_TRUE(tourney->Save("tourney.ini"));
    const std::string before = ReadFile("tourney.ini");
    SGameRecord started;
    started.event = "Winter cup";
    started.tourneyPgn = "default.pgn";
    started.number = 1;
    started.round = 3;
    started.subRound = 2;
    started.white = "Crafty";
    started.black = "Gnu";
    started.handle = "gui 1";
    SGameRecord harvesting = started;
    harvesting.step = SGameRecord::kHarvesting;
    harvesting.pgnOffset = 0;
    SGameRecord harvested = harvesting;
    harvested.step = SGameRecord::kHarvested;
    harvested.result = kResultBlackWins;
    harvested.hooks = {{"GameEnd", {{"GameENumber", "1"}, {"GameEResult", "0-1"}}, nullptr}};
    SGameRecord hooked = harvested;
    hooked.hooks.clear();
    SGameRecord otherTourney = started;
    otherTourney.event = "Summer cup";
    const std::string half = std::string(kHarvestedGame).substr(0, 40);
    const struct {
        const char* what;
        SGameRecord record;
        bool guiRuns;
        const char* gamePgn;     // null: none
        const char* tourneyPgn;  // what the tourney's PGN file holds
        const char* announced;   // null: nothing
        int32_t status;
        std::vector<std::string> hooks;
    } cases[] = {
        {"GUI still playing",
         started,
         true,
         nullptr,
         "",
         "Game 1 is still being played: its end is awaited.\n",
         kStatusSpooled,
         {}},
        {"finished while down",
         started,
         false,
         kPlayedGame,
         "",
         "Game 1 was finished while Zorvane was down: harvested.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"not finished",
         started,
         false,
         nullptr,
         "",
         "Game 1 had not finished: it will be played again.\n",
         kStatusSpooled,
         {}},
        {"cut inside the append",
         harvesting,
         false,
         kPlayedGame,
         half.c_str(),
         "Game 1 was finished while Zorvane was down: harvested.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"appended, not saved",
         harvested,
         false,
         kPlayedGame,
         kHarvestedGame,
         "Game 1 was harvested before Zorvane stopped: its result is taken.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"appended, its hook run",
         hooked,
         false,
         kPlayedGame,
         kHarvestedGame,
         "Game 1 was harvested before Zorvane stopped: its result is taken.\n",
         kStatusReady,
         {}},
        {"another tourney's record",
         otherTourney,
         false,
         kPlayedGame,
         "",
         nullptr,
         kStatusSpooled,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("tourney.ini", before);
        WriteFile("default.pgn", c.tourneyPgn);
        ASSERT_TRUE(WriteGameRecord("g1.state", c.record));
        if (c.gamePgn != nullptr) WriteFile("g1.PGN", c.gamePgn);
        if (c.gamePgn == nullptr) fs::remove("g1.PGN");
        // Temporary files of saves cut short.
        WriteFile("tourney.ini.a1B2c3", "TOURNEY_FILE\n");
        WriteFile("report.htm.Zz09aB", "<!DOCTYPE html>\n");
        Build();
        hooks.clear();
        ASSERT_TRUE(tourney->Load());
        Printed();
        CFakeLauncher launcher;
        if (c.guiRuns) launcher.running = "gui 1";
        const std::vector<SAdoptedGame> adopted = journal->Recover(launcher);
        const std::string printed = Printed();
        if (c.announced != nullptr) {
            EXPECT_EQ(printed.rfind(c.announced, 0), 0u) << printed;
        } else {
            EXPECT_EQ(printed, "");
        }
        EXPECT_EQ(adopted.size(), c.guiRuns ? 1u : 0u);
        EXPECT_EQ(tourney->IsInPlay(1), c.guiRuns);
        EXPECT_EQ(Game(1).Status, c.status);
        EXPECT_EQ(hooks, c.hooks);
        EXPECT_FALSE(fs::exists("tourney.ini.a1B2c3"));
        EXPECT_FALSE(fs::exists("report.htm.Zz09aB"));
        if (c.status == kStatusReady) {
            // In the PGN file once, and nothing of the game left.
            EXPECT_EQ(ReadFile("default.pgn"), kHarvestedGame);
            EXPECT_EQ(Game(1).Result, kResultBlackWins);
            for (const char* name : {"g1.PGN", "g1.BAT", "g1.state"})
                EXPECT_FALSE(fs::exists(name)) << name;
            EXPECT_NE(ReadFile("tourney.ini"), before);
        }
        if (!c.guiRuns && c.status == kStatusSpooled && c.announced != nullptr) {
            EXPECT_FALSE(fs::exists("g1.state"));
        }
    }
}

}  // namespace
