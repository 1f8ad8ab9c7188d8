// A game's life after its GUI: the harvest (result box, the tourney's PGN
// file, the game's files, the table, the hooks), a copy that fails, a save
// that fails, and the recovery at Load of a game whose life a crash cut at
// any step, its record in the tourney's game folder, in FilesPath as
// tourney files of before identities kept it, or of another tourney.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "PlayObjects.h"
#include "TextLines.h"
#include "execution/LocalRunnerFiles.h"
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
    explicit CFakeLauncher(std::string* running) : m_running(running) {}
    std::unique_ptr<CGameProcess> Launch(const std::string&, const std::string&, const BeforeRun&,
                                         std::string&) override {
        return nullptr;
    }
    std::unique_ptr<CGameProcess> Adopt(const std::string& handle) override {
        if (handle != *m_running) return nullptr;
        return std::make_unique<CGameProcess>(std::make_unique<CRunningProcess>(), handle);
    }

private:
    class CRunningProcess : public platform::CProcess {
    public:
        bool IsRunning() override { return true; }
        bool WaitForExit(int64_t) override { return false; }
        void Kill() override {}
    };
    std::string* m_running;
};

class GameFinisherTest : public CGlobalsTest {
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
        table.reset();
        play.reset();
        CGlobalsTest::TearDown();
    }
    // The objects as the application wires them, hooks collected.
    void Build() {
        table.reset();
        play.reset();
        play =
            std::make_unique<CPlayObjects>("Winter cup", std::make_unique<CFakeLauncher>(&running),
                                           std::make_unique<CLocalRunnerFiles>());
        tourney = play->tourney.get();
        finisher = play->finisher.get();
        keeper = play->keeper.get();
        table = std::make_unique<CResultTable>(*tourney);
        finisher->SetResultsListener([this] {
            tourney->SettleForTable();
            table->SetHTML(true);
            table->Write("");
        });
        finisher->SetHookSink([this](const SHook& hook) {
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
    // A file of the tourney's game folder, as the test directory sees it.
    std::string InFolder(const std::string& name) const {
        return CGameFolder::FolderName(tourney->Identity()) + platform::PathSeparator() + name;
    }

    std::unique_ptr<CPlayObjects> play;
    CTourney* tourney = nullptr;
    CGameFinisher* finisher = nullptr;
    CTourneyKeeper* keeper = nullptr;
    std::unique_ptr<CResultTable> table;
    std::vector<std::string> hooks;
    std::string running;  // the handle of the GUI that still runs
};

TEST_F(GameFinisherTest, PlayedGameIsRecordedCopiedHookedAndCleanedUp) {
    WriteFile(InFolder("g1.PGN"), kPlayedGame);
    EXPECT_EQ(finisher->GetAllResults(), 1u);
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
        EXPECT_FALSE(fs::exists(InFolder(name))) << name;
    EXPECT_TRUE(table->HTML);
    EXPECT_TRUE(fs::exists("table.htm"));
    EXPECT_EQ(hooks, std::vector<std::string>{"GameEnd 10-1"});
    // Once harvested there is nothing left to harvest.
    EXPECT_EQ(finisher->GetAllResults(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(GameFinisherTest, GameWithoutResultTagIsReadyWithUnknownResult) {
    WriteFile(InFolder("g2.PGN"), "[White \"x\"]\n[Black \"y\"]\n\n1. e4 *\n");
    EXPECT_EQ(finisher->GetAllResults(), 1u);
    EXPECT_NE(Printed().find("Game 2: Gnu - Crafty : *\n"), std::string::npos);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    EXPECT_EQ(Game(2).Result, kResultUnknown);
}

TEST_F(GameFinisherTest, FailedCopyKeepsTheGamesOwnFile) {
    fs::create_directory("pgn-is-a-directory");
    tourney->SetVariable("PgnFile", "pgn-is-a-directory");
    WriteFile(InFolder("g1.PGN"), kPlayedGame);
    EXPECT_EQ(finisher->GetAllResults(), 1u);
    EXPECT_EQ(Printed(),
              "Error copying pgn-file!\n"
              "The game stays in '" +
                  PathOf(InFolder("g1.PGN")) +
                  "'.\n"
                  "\n******************************************************\n"
                  "Game 1: Crafty - Gnu : 0 - 1\n"
                  "******************************************************\n> ");
    EXPECT_EQ(ReadFile(InFolder("g1.PGN")), kPlayedGame);
    EXPECT_FALSE(fs::exists(InFolder("g1.BAT")));
    EXPECT_EQ(Game(1).Status, kStatusReady);
    EXPECT_EQ(Game(1).Result, kResultBlackWins);
    // The game no longer names the file, so removing it leaves the file.
    tourney->RemoveGame(1);
    EXPECT_TRUE(fs::exists(InFolder("g1.PGN")));
}

TEST_F(GameFinisherTest, GetAllResultsTakesWhatHasBeenPlayed) {
    EXPECT_EQ(finisher->GetAllResults(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(tourney->State(), kStatePending);
    WriteFile(InFolder("g2.PGN"), kPlayedGame);
    EXPECT_EQ(finisher->GetAllResults(), 1u);
    EXPECT_EQ(Game(1).Status, kStatusSpooled);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    WriteFile(InFolder("g1.PGN"), kPlayedGame);
    EXPECT_EQ(finisher->GetAllResults(), 1u);
    EXPECT_EQ(tourney->State(), kStateComplete);
    EXPECT_EQ(hooks, (std::vector<std::string>{"GameEnd 20-1", "GameEnd 10-1"}));
}

// With AutoSave a failed save stops play, and the game's files and record
// stay until a save holds the game: what a crash meanwhile would need.
TEST_F(GameFinisherTest, AFailedSaveStopsPlayAndKeepsTheRecord) {
    g_pSettings->AutoSave = true;
    g_pSettings->SaveFile = "no-such-directory/tourney.ini";
    WriteFile(InFolder("g1.PGN"), kPlayedGame);
    EXPECT_EQ(finisher->GetAllResults(), 1u);
    const std::string printed = Printed();
    EXPECT_NE(printed.find("Saving tourney to 'no-such-directory/tourney.ini' failed!\n"),
              std::string::npos);
    EXPECT_NE(printed.find("The tourney could not be saved to 'no-such-directory/tourney.ini', "
                           "so no further game starts.\n"),
              std::string::npos)
        << printed;
    EXPECT_TRUE(finisher->SaveFailed());
    for (const char* name : {"g1.PGN", "g1.state"}) EXPECT_TRUE(fs::exists(InFolder(name))) << name;
    // Saved by hand: play may go on, and nothing of the game is left.
    EXPECT_TRUE(keeper->Save("tourney.ini"));
    EXPECT_FALSE(finisher->SaveFailed());
    for (const char* name : {"g1.PGN", "g1.BAT", "g1.state"})
        EXPECT_FALSE(fs::exists(InFolder(name))) << name;
}

// A restart after a crash at each step of game 1's life: the tourney file
// still has the game SPOOLED (AutoSave had not saved it READY), and the
// game's record says how far it got. A record of another tourney is never
// taken; one of before identities, in FilesPath itself, is as it always was.
TEST_F(GameFinisherTest, RecoveryTakesEachGameOnFromItsStep) {
    g_pSettings->AutoSave = true;
    ASSERT_TRUE(keeper->Save("tourney.ini"));
    const std::string before = ReadFile("tourney.ini");
    const std::string identity = tourney->Identity();
    const std::string folder = CGameFolder::FolderName(identity) + "/";
    SGameRecord started;
    started.identity = identity;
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
    harvested.hooks.resize(1);
    harvested.hooks[0].name = "GameEnd";
    harvested.hooks[0].variables = {{"GameENumber", "1"}, {"GameEResult", "0-1"}};
    SGameRecord hooked = harvested;
    hooked.hooks.clear();
    SGameRecord otherTourney = started;
    otherTourney.identity = "summer01";
    SGameRecord legacy = started;
    legacy.identity.clear();
    legacy.tourneyPgn = "default.pgn";
    SGameRecord otherLegacy = legacy;
    otherLegacy.event = "Summer cup";
    const std::string half = std::string(kHarvestedGame).substr(0, 40);
    const struct {
        const char* what;
        SGameRecord record;
        const char* place;  // where the record and the game's PGN file are
        bool guiRuns;
        const char* gamePgn;     // null: none
        const char* tourneyPgn;  // what the tourney's PGN file holds
        const char* announced;   // null: nothing
        int32_t status;
        std::vector<std::string> hooks;
    } cases[] = {
        {"GUI still playing",
         started,
         folder.c_str(),
         true,
         nullptr,
         "",
         "Game 1 is still being played: its end is awaited.\n",
         kStatusSpooled,
         {}},
        {"finished while down",
         started,
         folder.c_str(),
         false,
         kPlayedGame,
         "",
         "Game 1 was finished while Zorvane was down: harvested.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"not finished",
         started,
         folder.c_str(),
         false,
         nullptr,
         "",
         "Game 1 had not finished: it will be played again.\n",
         kStatusSpooled,
         {}},
        {"cut inside the append",
         harvesting,
         folder.c_str(),
         false,
         kPlayedGame,
         half.c_str(),
         "Game 1 was finished while Zorvane was down: harvested.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"appended, not saved",
         harvested,
         folder.c_str(),
         false,
         kPlayedGame,
         kHarvestedGame,
         "Game 1 was harvested before Zorvane stopped: its result is taken.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"appended, its hook run",
         hooked,
         folder.c_str(),
         false,
         kPlayedGame,
         kHarvestedGame,
         "Game 1 was harvested before Zorvane stopped: its result is taken.\n",
         kStatusReady,
         {}},
        {"another tourney's record in the folder",
         otherTourney,
         folder.c_str(),
         false,
         kPlayedGame,
         "",
         nullptr,
         kStatusSpooled,
         {}},
        {"a record of before identities",
         legacy,
         "",
         false,
         kPlayedGame,
         "",
         "Game 1 was finished while Zorvane was down: harvested.\n",
         kStatusReady,
         {"GameEnd 10-1"}},
        {"another tourney's record of before identities",
         otherLegacy,
         "",
         false,
         kPlayedGame,
         "",
         nullptr,
         kStatusSpooled,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const char* name : {"g1.PGN", "g1.state"}) fs::remove(name);
        WriteFile("tourney.ini", before);
        WriteFile("default.pgn", c.tourneyPgn);
        const std::string place = c.place;
        ASSERT_TRUE(WriteGameRecord(place + "g1.state", c.record));
        if (c.gamePgn != nullptr) WriteFile(place + "g1.PGN", c.gamePgn);
        // Temporary files of saves cut short.
        WriteFile("tourney.ini.a1B2c3", "TOURNEY_FILE\n");
        WriteFile("report.htm.Zz09aB", "<!DOCTYPE html>\n");
        Build();
        hooks.clear();
        running = c.guiRuns ? "gui 1" : "";
        ASSERT_TRUE(keeper->Load(""));
        EXPECT_EQ(tourney->Identity(), identity);
        Printed();
        play->TakeOnGames();
        const std::string printed = Printed();
        if (c.announced != nullptr) {
            EXPECT_EQ(printed.rfind(c.announced, 0), 0u) << printed;
        } else {
            EXPECT_EQ(printed, "");
        }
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
                EXPECT_FALSE(fs::exists(place + name)) << name;
            EXPECT_NE(ReadFile("tourney.ini"), before);
        }
        if (c.announced == nullptr) {
            // Another tourney's files are left as they are.
            EXPECT_EQ(ReadFile(place + "g1.PGN"), kPlayedGame);
            EXPECT_TRUE(fs::exists(place + "g1.state"));
            EXPECT_EQ(ReadFile("default.pgn"), "");
        } else if (!c.guiRuns && c.status == kStatusSpooled) {
            EXPECT_FALSE(fs::exists(place + "g1.state"));
        }
    }
}

}  // namespace
