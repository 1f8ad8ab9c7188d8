// Every program-wide setting and default, and the alias list. One
// instance, g_pSettings, lives from start-up to shutdown; its values are
// kept in "ZORV.ini" in the program directory, read once at start-up and
// written back when the object is destroyed.
//
// REQUIRES for every access from a thread other than the one that owns the
// object: the state lock (base/StateLock.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Variable.h"
#include "settings/AliasList.h"
#include "settings/SetResult.h"

class CTokenizer;

// The most rounds and sub-rounds a tourney takes, its defaults included:
// every round holds a game at least, and a tourney holds at most this many
// games (kMaxGames of the tourney).
constexpr int32_t kMostTourneyRounds = 100000;
// The most games the runner plays at once (the Slots setting): on this
// machine, where each game runs a GUI and two engines, and as jobs of a
// cluster, where a game costs this machine only its share of one query of
// the queue.
constexpr int32_t kMostSlots = 64;
constexpr int32_t kMostClusterSlots = 1024;
// How often a browser reloads the report page at first, in seconds.
constexpr int32_t kDefaultReportRefresh = 30;

// How WinBoard's debug output of a finished game is kept.
enum EDebugFilesMode : int32_t {
    kDebugFilesAlways = 0,
    kDebugFilesNever = 1,
    kDebugFilesAuto = 2,
};

// How the runner starts games: on this machine, or as jobs of a Slurm
// cluster.
enum ELauncher : int32_t {
    kLauncherLocal = 0,
    kLauncherSlurm = 1,
};

class CSettings {
public:
    // Sets every default, ProgramDir and the four empty hook aliases.
    CSettings();
    // Writes the settings file (WriteSettingsFile with no name); when that
    // fails, says so on standard output.
    virtual ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Reads the settings file (ProgramDir + "ZORV.ini" when path is empty,
    // after removing the temporary files of its writes that a crash cut
    // short), copying every line into the log files. False only when the
    // file cannot be opened.
    bool ReadSettingsFile(const std::string& path = std::string());
    // Writes all settings and aliases, replacing the file in one step.
    // Reports nothing; false when the file could not be written.
    bool WriteSettingsFile(const std::string& path = std::string());
    // Writes the settings file when a setting or an alias has changed since
    // it was last read or written, so that a crash loses none of them.
    // Reports nothing; a failure is tried again at the next call. Called by
    // the command loop after each line and by the runner after each look.
    // REQUIRES: the state lock is held.
    void SaveIfChanged();
    // Applies one "key value" line. A value the key cannot hold (a count
    // that is no whole number or is out of its range, a flag that is no
    // on/off word of ReadOnOff, a SaveDebugFiles or Launcher word not
    // understood, SlurmOptions with a quote not closed) is refused with a
    // message naming the key, and the old value stays. Slots above the
    // machine's hardware threads are taken with a warning when games play
    // here (Launcher local); the settings file warns once, after its last
    // line.
    // Slots goes up to MostSlots(); a file (or a change of Launcher) that
    // leaves a local launcher with more is taken with a warning, and the
    // runner plays kMostSlots games at once.
    ESetResult ParseSetting(const CTokenizer& line);
    // The most games played at once with the launcher set now.
    int32_t MostSlots() const {
        return Launcher == kLauncherSlurm ? kMostClusterSlots : kMostSlots;
    }

    // Help on the setting that word names: its key, or with shortKeys also
    // its short key, ASCII case ignored. heading is "RunnerInterval (ri)",
    // text a line of what it means and a line that says how to change and
    // show it. False when no setting has that name.
    static bool HelpOnSetting(const std::string& word, bool shortKeys, std::string& heading,
                              std::string& text);
    // Every key, in the order of the settings file.
    static std::vector<std::string> Keys();

    // The listings of the Get command.
    void ShowGeneralSettings() const;
    void ShowTourneyDefaults() const;
    void ShowTableDefaults() const;

    // The settings' %-variables, in the order they are tried.
    void AppendVariables(std::vector<SVariable>& variables) const;
    // The default settings file: ProgramDir + "ZORV.ini".
    std::string DefaultFilePath() const;

    bool AddAlias(const std::string& name, const std::string& value) {
        return m_aliases.AddAlias(name, value);
    }
    CAliasList& Aliases() { return m_aliases; }
    const CAliasList& Aliases() const { return m_aliases; }

    // Directory of the running executable, ending in the path separator.
    // Not stored in the settings file.
    std::string ProgramDir;

    // General settings.
    std::string WinboardPath;
    std::string Computer = "A PC computer.";
    std::string SaveFile = "tourney.ini";
    std::string Extension = "TCF";
    std::string PicsDir;
    std::string BatchDir;
    int32_t LogFileSize = 2097152;
    int32_t RunnerInterval = 2000;
    int32_t ScheduleInterval = 2000;
    int32_t SwissPairTimeout = 5;
    int32_t SwissMaxWeakSize = 10;
    int32_t SwissMaxStrongSize = 16;
    int32_t SaveDebugFiles = kDebugFilesAuto;
    int32_t MaxBatchFileLines = 2048;
    bool EchoCommands = true;
    bool AutoRun = false;
    bool AutoSave = false;
    // The runner's pauses, in milliseconds: the longest wait for WinBoard's
    // debug file after a start, the pause after a game, and the pause when
    // nothing is spooled.
    int32_t RunnerStartPause = 10000;
    int32_t RunnerEndPause = 5000;
    int32_t RunnerIdlePause = 2000;
    // How many games the runner plays at once, from 1 to MostSlots().
    int32_t Slots = 1;
    // How many consecutive games of one pairing one GUI run plays, the GUI
    // and both engines kept between them: from 1 (a GUI run for every game)
    // to kMostTourneyRounds, as many games as a pairing can have.
    int32_t GamesPerRun = 1;
    // How games are started (ELauncher), and the options handed to Slurm's
    // sbatch for every game, split into words as a shell would (never run by
    // one).
    int32_t Launcher = kLauncherLocal;
    std::string SlurmOptions;
    // The report page "report.htm", written after every game when on, and
    // how often a browser showing it reloads it while the tourney runs, in
    // seconds; the progress line after each result box.
    bool Report = false;
    int32_t ReportRefresh = kDefaultReportRefresh;
    bool Progress = false;

    // Tourney defaults, copied into the tourney by its Reset.
    std::string TourneyDefaultHashtables = "Hashtables";
    std::string TourneyDefaultTablebases = "Tablebases";
    std::string TourneyDefaultName = "My own Winboard tourney";
    std::string TourneyDefaultWhiteOptions;
    std::string TourneyDefaultBlackOptions;
    std::string TourneyDefaultPgnFile = "default.pgn";
    std::string TourneyDefaultFilesPath;
    bool TourneyDefaultPonder = false;
    int32_t TourneyDefaultSubRounds = 1;
    int32_t TourneyDefaultRounds = 7;
    int32_t TourneyDefaultType = 1;

    // Result-table defaults.
    std::string TableDefaultPath = "table.htm";
    bool TableDefaultGames = true;
    bool TableDefaultHTML = true;
    bool TableDefaultGridPoints = false;
    bool TableDefaultGrid = true;
    bool TableDefaultNumber = true;
    bool TableDefaultSort = true;
    bool TableDefaultTotalPoints = true;
    bool TableDefaultComparison = true;
    bool TableDefaultBuchholz = true;
    bool TableDefaultSB = true;
    bool TableDefaultRank = true;
    bool TableDefaultBar = true;
    bool TableDefaultBarGraphic = true;
    bool TableDefaultAutoSort = true;
    // The Elo column of a new tourney's tables (at start and at Reset).
    bool TableDefaultElo = false;

    // Time-control defaults.
    int32_t TimeDefaultInc = 0;
    int32_t TimeDefaultMps = 0;
    int32_t TimeDefaultTime = 300;

private:
    // The settings file's whole text for the settings as they are.
    std::string FileText() const;
    void RemoveTemporaryFiles() const;

    // Slots above the machine's hardware threads, or above what the local
    // launcher plays, are taken with a warning unless the games play on a
    // cluster.
    void WarnAboutSharedCores() const;

    CAliasList m_aliases;
    // False, with the message, when value is more slots than the local
    // launcher plays (any count fits Slurm's; StoreValue checks the range).
    bool SlotsFitLauncher(const std::string& value) const;
    bool m_readingFile = false;  // ReadSettingsFile warns once at its end
    // The text the settings file holds, as last read or written.
    std::string m_written;
};

extern CSettings* g_pSettings;
