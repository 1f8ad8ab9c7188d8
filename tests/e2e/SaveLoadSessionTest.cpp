// End to end: whatever the operator types, Save writes a tourney file that
// Load takes back whole; where the tourney's files go (the tourney file,
// the tourney PGN); what Load does with stored Run and Stop times.
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GameSession.h"

namespace {

namespace fs = std::filesystem;

// A time in the calendar form Run and Stop show, made here with the C
// library: "Mon Jan 21 20:00:00 2002\n".
std::string Calendar(int64_t seconds) {
    const time_t time = static_cast<time_t>(seconds);
    struct tm fields;
    localtime_r(&time, &fields);
    char text[64];
    strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &fields);
    return text;
}

// Seconds since 1970 of a local date and time.
int64_t LocalSeconds(int year, int month, int day, int hour, int minute) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&fields));
}

// Four engines, one of them with blanks and a quote in its name.
const char* const kFourEnginesIni =
    "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n"
    "\"beta.exe xb\" /name=Beta /fd=/engines/beta\n"
    "\"gamma.exe\" /name=\"Gamma 2 'x'\"\n"
    "\"delta.exe\" /name=Delta\n"
    "}\n";

// A player file whose one engine has very long values.
std::string LongPlayerFile() {
    return "PLAYER_FILE\nPLAYER\nName:\n" + std::string(3000, 'L') + "\nDir:\n/" +
           std::string(1000, 'd') + "\nInitString:\n" + std::string(2000, 'i') +
           "\nProgramExe:\nlong.exe\nEND_PLAYER\n";
}

// Starts zorv in session with the test GUI as WinboardPath and the engine
// lists in its directory.
void StartWithEngines(CZorvSession& session) {
    session.WriteFile("ZORV.ini", "WinboardPath " + session.PathOf("fakewinboard") + "\n");
    session.WriteFile("engines.ini", kFourEnginesIni);
    session.WriteFile("long.players", LongPlayerFile());
    session.Start();
    session.ReadUntilPrompt();
}

// What the operator can see of the tourney.
std::string Listing(CZorvSession& session) {
    return session.Command("Get tourney") + session.Command("ShowPlayers") +
           session.Command("ShowGames");
}

struct SSequence {
    const char* name;
    std::vector<std::string> lines;
    std::string loadNotes = std::string();  // what Load says before "Tourney loaded."
};

TEST(SaveLoadSessionTest, EveryTourneySaveLoadsBackWhole) {
    const SSequence sequences[] = {
        {"tourney defaults out of range, then Reset",
         {"Set drou -3", "Set dsub 200000", "Set dtype 7", "Set dtime -5", "Set dinc -1", "Reset",
          "ReadPlayers engines.ini", "AddAllPlayers", "Set type g", "CreateGauntletGames 1"}},
        {"gauntlet against players that are not there",
         {"ReadPlayers engines.ini", "AddPlayer 1", "AddPlayer 2", "Set type g", "Set rounds 2",
          "CreateGauntletGames 9", "CreateGauntletGames 3", "CreateGauntletGames -1",
          "CreateGauntletGames Nobody"}},
        {"counts out of range",
         {"ReadPlayers engines.ini", "AddAllPlayers", "Set rounds -1", "Set sub 100001",
          "Set time -5", "Set inc -2", "Set mps -40", "Set type x", "Set type r", "CreateRRGames"}},
        {"long names and values",
         {"ReadPlayers long.players", "ReadPlayers engines.ini", "AddAllPlayers",
          "Set name \"" + std::string(4000, 'n') + "\"",
          "Set wopt \"" + std::string(1000, 'w') + "\"", "Set type r", "CreateRRGames"}},
        {"values at the edges of a line",
         {"ReadPlayers engines.ini", "AddPlayer 3", "AddPlayer 1",
          "Set name \"ends in a carriage return\r\"", "Set bopt \" blanks around \"",
          "Set pgn \"\"", "Set hash TOURNEY_FILE", "Set tableb \"#\"",
          "Player 1 init \"quoted\" and \\escaped\\"}},
        {"round robin with sub-rounds, results and a removed player",
         {"ReadPlayers engines.ini", "AddAllPlayers", "Set sub 2", "Set type r", "CreateRRGames",
          "Spool 1", "Game 2 res 1-0", "Game 3 res d", "Game 4 sta 2", "RemovePlayer 3"}},
        {"Swiss in its second round",
         {"ReadPlayers engines.ini", "AddAllPlayers", "Set type s", "Set rounds 3", "Pair",
          "Game 1 res 1-0", "Game 2 res d", "Pair", "Spool 3", "Run 1.1.2037 20:00"},
         "Start time set to " + Calendar(LocalSeconds(2037, 1, 1, 20, 0))},
    };
    for (const SSequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        CZorvSession session({FAKE_WINBOARD_BINARY});
        StartWithEngines(session);
        for (const std::string& line : sequence.lines) session.Command(line);
        const std::string before = Listing(session);
        ASSERT_EQ(session.Command("Save first.ini"), "Save first.ini\nTourney saved.\n");
        session.Command("Run c");
        EXPECT_EQ(session.Command("Reset"), "Reset\nTourney reseted.\n");
        const std::string loaded = session.Command("Load first.ini");
        EXPECT_EQ(loaded,
                  "Load first.ini\n" + std::string(sequence.loadNotes) + "Tourney loaded.\n");
        EXPECT_EQ(Listing(session), before);
        ASSERT_EQ(session.Command("Save second.ini"), "Save second.ini\nTourney saved.\n");
        EXPECT_EQ(session.ReadFile("second.ini"), session.ReadFile("first.ini"));
        session.Send("quit\n");
        EXPECT_EQ(session.Wait(), 1);
    }
}

TEST(SaveLoadSessionTest, GauntletPlayerMustBeATourneyPlayer) {
    CZorvSession session({FAKE_WINBOARD_BINARY});
    StartWithEngines(session);
    session.Command("ReadPlayers engines.ini");
    session.Command("AddPlayer 1");
    session.Command("AddPlayer 2");
    session.Command("Set type g");
    session.Command("Set rounds 2");
    EXPECT_EQ(session.Command("CreateGauntletGames Beta"),
              "CreateGauntletGames Beta\n"
              "Creating Gauntlet games...\n"
              "Adding game    2 Beta         -  1 Alpha       \n"
              "Adding game    1 Alpha        -  2 Beta        \n");
    const std::string games = session.Command("ShowGames");
    for (const char* number : {"9", "3", "-1", "0"}) {
        const std::string line = std::string("CreateGauntletGames ") + number;
        EXPECT_EQ(session.Command(line), line + "\nCan't find player " + number +
                                             ".\nI don't know which player you refer to by '" +
                                             number + "'.\n");
    }
    EXPECT_EQ(session.Command("ShowGames"), games);
    EXPECT_EQ(session.Command("Spool -a"), "Spool -a\nGame 1 spooled.\nGame 2 spooled.\n");
    const std::string batch = session.ReadFile(session.GameFolder() + "g1.BAT");
    ASSERT_NE(batch, "");
    EXPECT_EQ(batch.find("/scp= "), std::string::npos);
}

// The settings file is read before the banner: a tourney default out of
// range is refused there with its key, and the default stays.
TEST(SaveLoadSessionTest, SettingsFileDefaultsOutOfRange) {
    CZorvSession session;
    session.WriteFile("ZORV.ini",
                      "     TourneyDefaultRounds                 -3\n"
                      "     TourneyDefaultSubRounds              200000\n"
                      "     TourneyDefaultType                   5\n"
                      "     TimeDefaultTime                  90\n");
    session.Start();
    const std::string start = session.ReadUntilPrompt();
    EXPECT_EQ(start.rfind("TourneyDefaultRounds must be between 0 and 100000.\n"
                          "TourneyDefaultSubRounds must be between 0 and 100000.\n"
                          "TourneyDefaultType must be between 0 and 2.\n",
                          0),
              0u)
        << start;
    session.Command("Reset");
    const std::string variables = session.Command("Get tourney");
    for (const char* line :
         {"    SubRounds           1\n", "    Rounds              7\n",
          "    Type                ROUND ROBIN\n", "    Time                90\n"}) {
        EXPECT_NE(variables.find(line), std::string::npos) << line << variables;
    }
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    const std::string settings = session.ReadFile("ZORV.ini");
    EXPECT_NE(settings.find("     TourneyDefaultRounds                 7\n"), std::string::npos);
}

// The tourney's files go together into FilesPath: the tourney file of the
// first Save, the tourney PGN, the table and the game files. A path given
// to Save stays relative to the current directory.
using CFilesPathSessionTest = CGameSession;

TEST_F(CFilesPathSessionTest, TourneyFilesGoIntoFilesPath) {
    fs::create_directory(session.PathOf("files"));
    CreateRoundRobin();
    session.Command("Set fp files/");
    EXPECT_EQ(Query("Spool 1"), "Spool 1\nGame 1 spooled.\n");
    SendUntil("Run", ResultBox(1, "Alpha", "Beta", "1 - 0"));
    Query("Stop");
    EXPECT_NE(session.ReadFile("files/default.pgn").find("[Number \"1\"]"), std::string::npos);
    EXPECT_TRUE(session.FileExists("files/table.htm"));
    EXPECT_FALSE(session.FileExists("default.pgn"));

    EXPECT_EQ(Query("Save"), "Save\nTourney saved.\n");
    EXPECT_TRUE(session.FileExists("files/tourney.ini"));
    EXPECT_FALSE(session.FileExists("tourney.ini"));
    EXPECT_NE(Query("Get general").find("    SaveFile              files/tourney.ini\n"),
              std::string::npos);
    // An absolute PGN file stays where it is named.
    session.Command("Set pgn " + session.PathOf("all.pgn"));
    EXPECT_EQ(Query("Spool 2"), "Spool 2\nGame 2 spooled.\n");
    SendUntil("Run", ResultBox(2, "Gamma", "Alpha", "1 - 0"));
    Query("Stop");
    EXPECT_NE(session.ReadFile("all.pgn").find("[Number \"2\"]"), std::string::npos);

    // A path given to Save is taken from the current directory, and is
    // remembered as it was given, "tourney.ini" too.
    EXPECT_EQ(Query("Save tourney.ini"), "Save tourney.ini\nTourney saved.\n");
    session.Command("Set name Changed");
    EXPECT_EQ(Query("Save"), "Save\nTourney saved.\n");
    EXPECT_NE(session.ReadFile("tourney.ini").find("\nChanged\n"), std::string::npos);
    EXPECT_EQ(session.ReadFile("files/tourney.ini").find("\nChanged\n"), std::string::npos);
}

// AutoSave's first save, before any Save or Load, goes into FilesPath too;
// the next start finds it through the remembered SaveFile.
TEST_F(CFilesPathSessionTest, AutoSaveBeforeAnySaveGoesIntoFilesPath) {
    fs::create_directory(session.PathOf("files"));
    CreateRoundRobin();
    session.Command("Set fp files/");
    session.Command("Set AutoSave on");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    EXPECT_FALSE(session.FileExists("tourney.ini"));
    ASSERT_TRUE(session.FileExists("files/tourney.ini"));
    session.Start();
    session.ReadUntilPrompt();
    EXPECT_EQ(session.Command("Load"), "Load\nTourney loaded.\n");
    EXPECT_NE(session.Command("Get tourney").find("    FilesPath           files/\n"),
              std::string::npos);
}

TEST(SaveLoadSessionTest, ViewShowsThePgnFileInFilesPath) {
    CZorvSession session;
    session.WriteFile("fakewb", "#!/bin/sh\nfor a in \"$@\"; do echo \"arg:$a\"; done\n");
    fs::permissions(session.PathOf("fakewb"), fs::perms::owner_all);
    session.Start();
    session.ReadUntilPrompt();
    session.Command("Set wp " + session.PathOf("fakewb"));
    session.Command("Set fp games/");
    EXPECT_EQ(session.Command("View"), "View\narg:/ncp\narg:/td\narg:0\narg:games/default.pgn\n");
}

// A tourney saved with pending Run and Stop times and loaded later: times
// that have passed are dropped and said so, and only an open window (start
// passed, stop ahead) starts the runner.
using CLoadScheduleSessionTest = CGameSession;

TEST_F(CLoadScheduleSessionTest, PassedTimesAreDroppedUnlessTheWindowIsOpen) {
    CreateRoundRobin();
    ASSERT_EQ(Query("Save t.ini"), "Save t.ini\nTourney saved.\n");
    const std::vector<std::string> saved = Lines("t.ini");
    ASSERT_GE(saved.size(), 12u);
    auto withTimes = [&](int64_t start, int64_t stop) {
        std::vector<std::string> lines = saved;
        lines[9] = std::to_string(start);
        lines[10] = std::to_string(stop);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        session.WriteFile("t.ini", text);
    };
    auto calendar = [](int64_t time) {
        const std::string text = Calendar(time);
        return text.substr(0, text.size() - 1);
    };
    const int64_t now = static_cast<int64_t>(time(nullptr));
    const int64_t evening = now - 12 * 3600;
    const int64_t morning = now - 3600;
    const int64_t tonight = now + 12 * 3600;

    // Loaded the next morning: the start of last evening is dropped, and
    // so is the stop of this morning; nothing starts.
    withTimes(evening, morning);
    EXPECT_EQ(Query("Load t.ini"), "Load t.ini\nStart time " + calendar(evening) +
                                       " has passed and is dropped.\nStop time " +
                                       calendar(morning) +
                                       " has passed and is dropped.\nTourney loaded.\n");
    // The schedule looks once a second: a start would be there by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(Query("com nothing started"), "com nothing started\nnothing started\n");
    ASSERT_EQ(Query("Save t2.ini"), "Save t2.ini\nTourney saved.\n");
    EXPECT_EQ(Lines("t2.ini")[9], "0");
    EXPECT_EQ(Lines("t2.ini")[10], "0");

    // A start ahead is kept.
    withTimes(tonight, 0);
    EXPECT_EQ(Query("Load t.ini"),
              "Load t.ini\nStart time set to " + Calendar(tonight) + "Tourney loaded.\n");
    EXPECT_EQ(Query("Run c"), "Run c\nRunner start time cleared.\n");

    // The window is open: both are kept, and the runner starts.
    withTimes(evening, tonight);
    const std::string output = SendUntil("Load t.ini", "Runner started.");
    EXPECT_TRUE(InOrder(output, {"Start time set to " + Calendar(evening) + "Stop time set to " +
                                     Calendar(tonight) + "Tourney loaded.\n",
                                 "Runner started."}))
        << output;
    Query("Stop");
}

}  // namespace
