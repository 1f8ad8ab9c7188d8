// Fuzz entries for the files Zorvane reads: the settings file, player files
// and WinBoard's settings file, and the tourney file.
#include <cstdlib>

#include "FuzzEntries.h"
#include "FuzzSupport.h"
#include "players/PlayerList.h"
#include "settings/Settings.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

// Input: a settings file.
int FuzzSettingsFile(const uint8_t* data, size_t size) {
    CFuzzSettings settings;
    const std::string path = FuzzWriteFile("ZORV.ini", FuzzText(data, size));
    g_pSettings->ReadSettingsFile(path);
    g_pSettings->ShowGeneralSettings();
    g_pSettings->ShowTourneyDefaults();
    g_pSettings->ShowTableDefaults();
    g_pSettings->WriteSettingsFile(path);
    return 0;
}

// Input: a player file, or any other file, which is read as WinBoard's
// settings file.
int FuzzPlayerFile(const uint8_t* data, size_t size) {
    CFuzzSettings settings;
    const std::string path = FuzzWriteFile("players.txt", FuzzText(data, size));
    CPlayerList list;
    list.ReadPlayerFile(path);
    list.ShowAvailable("", false);
    for (const CPlayer& player : list.Players()) player.ShowDetails();
    // What was read is written as a player file, which reads back to as
    // many players.
    const std::string written = FuzzScratchDirectory() + "/written.txt";
    if (list.WritePlayerFile(written)) {
        CPlayerList again;
        again.ReadPlayerFile(written);
        if (again.Count() != list.Count()) std::abort();
    }
    return 0;
}

// Input: a tourney file. One that Load takes must stand everything the
// program does with a tourney that needs no game to be played or paired,
// and, saved, must load again to the same tourney.
int FuzzTourneyFile(const uint8_t* data, size_t size) {
    CFuzzSettings settings;
    const std::string path = FuzzWriteFile("tourney.ini", FuzzText(data, size));
    CTourney tourney("Fuzz");
    SRunState run;
    if (!tourney.Read(path, run)) return 0;
    tourney.FindCurrentRound();
    tourney.ComputeStandings();
    tourney.ShowVariables();
    for (const CPlayer& player : tourney.Players()) tourney.ShowPlayerDetails(player);
    for (const CGame& game : tourney.Games()) {
        tourney.ShowGameLine(game);
        tourney.ShowGameDetails(game);
    }
    tourney.Sprt().Show(tourney.SprtSubject(), tourney.MissedOpeningsNote());
    tourney.SettleResults(false, true);
    tourney.SettleForTable();
    CResultTable table(tourney);
    table.Elo = size % 2 == 0;  // the ratings of whatever games the file holds
    table.SetHTML(false);
    table.Write("stdout");
    table.SetHTML(true);
    table.Write("stdout");
    const std::string saved = FuzzScratchDirectory() + "/saved.ini";
    if (!tourney.Write(saved, SRunState())) std::abort();
    CTourney again("Fuzz");
    if (!again.Read(saved, run)) std::abort();
    // Saved again it gives the same file, but for the runner flag: a loaded
    // tourney never runs.
    const std::string resaved = FuzzScratchDirectory() + "/resaved.ini";
    if (!again.Write(resaved, SRunState())) std::abort();
    std::vector<std::string> first = FuzzLines(FuzzReadFile(saved));
    std::vector<std::string> second = FuzzLines(FuzzReadFile(resaved));
    if (first.size() != second.size() || first.size() < 12) std::abort();
    first[11] = second[11];
    if (first != second) std::abort();
    return 0;
}
