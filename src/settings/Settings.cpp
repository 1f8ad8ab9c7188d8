/*
 * Keeps the settings as tables of keys, where a row ties a key and its short form to the CSettings
 * field holding the value and, for integers, to a range. ReadSettingsFile passes the file's lines
 * to ParseSetting, which finds the row and lets StoreValue check and store the text; FileText goes
 * the other way, from the fields to the whole file. The listings and the help look up the same
 * rows. m_written remembers the text the default file stands for, so that SaveIfChanged can tell
 * whether to write, and m_readingFile holds back checks that depend on two settings while a file
 * is half read.
 */
#include "settings/Settings.h"

#include <climits>
#include <fstream>
#include <thread>
#include <variant>

#include "base/ArgList.h"
#include "base/Format.h"
#include "base/MatchCommand.h"
#include "base/SettingWords.h"
#include "base/ShellWords.h"
#include "base/TextUtil.h"
#include "base/Tokenizer.h"
#include "io/Output.h"
#include "platform/Platform.h"

CSettings* g_pSettings = nullptr;

namespace {

// The field is a plain int32_t, but a type of its own in the variant makes StoreValue and
// FileValue treat the value as a word (ALWAYS, NEVER, AUTO) and not as a number.
struct SDebugFilesMode {
    int32_t CSettings::*field;
};

// Wraps an int32_t field for the same reason as SDebugFilesMode: the value is typed and written as
// "local" or "slurm", never as the number stored.
struct SLauncherChoice {
    int32_t CSettings::*field;
};

// Options for a program, split as a shell would split them.
struct SShellWords {
    // Holds the options as typed. StoreValue splits them just to see whether they can be split and
    // keeps the unsplit text, so the file gets back what the user wrote.
    std::string CSettings::*field;
};

// One key of the settings file, with where its value lives. The variant's
// alternative is the value's type; an integer must lie from low to high.
struct SSettingKey {
    // The full name: written to the file, shown in listings and messages, and the text by which
    // kSettingHelp is searched.
    const char* key;
    // Accepted wherever FindKey is used, but not written to the file. It must differ from the
    // other keys, long and short, since FindKey takes the first row that fits.
    const char* shortKey;
    // StoreValue and FileValue each visit this variant with one overload per alternative. A new
    // alternative needs an overload in both, or std::visit does not compile.
    std::variant<std::string CSettings::*, int32_t CSettings::*, bool CSettings::*, SDebugFilesMode,
                 SLauncherChoice, SShellWords>
        field;
    // The bounds are inclusive and are checked for plain int32_t fields alone; the other
    // alternatives ignore them. A row that gives neither bound takes any int32_t, and one that
    // gives just low has no upper limit.
    int32_t low = INT32_MIN;
    int32_t high = INT32_MAX;
};

// General settings, in the order of the settings file.
const SSettingKey kGeneralKeys[] = {
    {"WinboardPath", "wp", &CSettings::WinboardPath},
    {"Computer", "co", &CSettings::Computer},
    {"SaveFile", "sf", &CSettings::SaveFile},
    {"Extension", "ext", &CSettings::Extension},
    {"PicsDir", "pd", &CSettings::PicsDir},
    {"BatchDir", "bd", &CSettings::BatchDir},
    {"LogFileSize", "lfs", &CSettings::LogFileSize},
    {"RunnerInterval", "ri", &CSettings::RunnerInterval},
    {"ScheduleInterval", "si", &CSettings::ScheduleInterval},
    {"SwissPairTimeout", "spt", &CSettings::SwissPairTimeout},
    {"SwissMaxWeakSize", "smws", &CSettings::SwissMaxWeakSize},
    {"SwissMaxStrongSize", "smss", &CSettings::SwissMaxStrongSize},
    {"SaveDebugFiles", "sdf", SDebugFilesMode{&CSettings::SaveDebugFiles}},
    {"MaxBatchFileLines", "mbf", &CSettings::MaxBatchFileLines},
    {"EchoCommands", "ec", &CSettings::EchoCommands},
    {"AutoRun", "ar", &CSettings::AutoRun},
    {"AutoSave", "as", &CSettings::AutoSave},
};

// Written as one block by FileText and shown by ShowTourneyDefaults, which names its keys itself:
// a row added here reaches the file at once, but the listing only when it is added there too.
const SSettingKey kTourneyDefaultKeys[] = {
    {"TourneyDefaultHashtables", "dhash", &CSettings::TourneyDefaultHashtables},
    {"TourneyDefaultTablebases", "dtable", &CSettings::TourneyDefaultTablebases},
    {"TourneyDefaultName", "dname", &CSettings::TourneyDefaultName},
    {"TourneyDefaultWhiteOptions", "dwopt", &CSettings::TourneyDefaultWhiteOptions},
    {"TourneyDefaultBlackOptions", "dbopt", &CSettings::TourneyDefaultBlackOptions},
    {"TourneyDefaultPgnFile", "dpgn", &CSettings::TourneyDefaultPgnFile},
    {"TourneyDefaultFilesPath", "dfp", &CSettings::TourneyDefaultFilesPath},
    {"TourneyDefaultPonder", "dpond", &CSettings::TourneyDefaultPonder},
    // Reset copies these into the tourney, whose file must load again: the
    // same bounds as Set gives the tourney's own counts and type.
    {"TourneyDefaultSubRounds", "dsub", &CSettings::TourneyDefaultSubRounds, 0, kMostTourneyRounds},
    {"TourneyDefaultRounds", "drou", &CSettings::TourneyDefaultRounds, 0, kMostTourneyRounds},
    {"TourneyDefaultType", "dtype", &CSettings::TourneyDefaultType, 0, 2},
};

// The table defaults that FileText writes in every file. TableDefaultElo has a table of its own
// because its line is left out while it is off.
const SSettingKey kTableDefaultKeys[] = {
    {"TableDefaultPath", "dpath", &CSettings::TableDefaultPath},
    {"TableDefaultGames", "dgam", &CSettings::TableDefaultGames},
    {"TableDefaultHTML", "dhtml", &CSettings::TableDefaultHTML},
    {"TableDefaultGridPoints", "dgridp", &CSettings::TableDefaultGridPoints},
    {"TableDefaultGrid", "dgrid", &CSettings::TableDefaultGrid},
    {"TableDefaultNumber", "dnum", &CSettings::TableDefaultNumber},
    {"TableDefaultSort", "dsort", &CSettings::TableDefaultSort},
    {"TableDefaultTotalPoints", "dtotal", &CSettings::TableDefaultTotalPoints},
    {"TableDefaultComparison", "dcompari", &CSettings::TableDefaultComparison},
    {"TableDefaultBuchholz", "dbuch", &CSettings::TableDefaultBuchholz},
    {"TableDefaultSB", "dsonne", &CSettings::TableDefaultSB},
    {"TableDefaultRank", "drank", &CSettings::TableDefaultRank},
    {"TableDefaultBar", "dbar", &CSettings::TableDefaultBar},
    {"TableDefaultBarGraphic", "dbarg", &CSettings::TableDefaultBarGraphic},
    {"TableDefaultAutoSort", "dautos", &CSettings::TableDefaultAutoSort},
};

// Only low is given, so high stays INT32_MAX; PrintRange recognizes that pair and says that the
// value can't be negative instead of printing a range.
const SSettingKey kTimeDefaultKeys[] = {
    {"TimeDefaultInc", "dinc", &CSettings::TimeDefaultInc, 0},
    {"TimeDefaultMps", "dmps", &CSettings::TimeDefaultMps, 0},
    {"TimeDefaultTime", "dtime", &CSettings::TimeDefaultTime, 0},
};

// The runner's pauses: general settings kept in a block of their own at the
// end of the file.
const SSettingKey kRunnerPauseKeys[] = {
    {"RunnerStartPause", "rsp", &CSettings::RunnerStartPause},
    {"RunnerEndPause", "rep", &CSettings::RunnerEndPause},
    {"RunnerIdlePause", "rip", &CSettings::RunnerIdlePause},
};

// The runner's game slots.
const SSettingKey kSlotKeys[] = {
    {"Slots", "slots", &CSettings::Slots, 1, kMostClusterSlots},
};

// The Elo column's table default, kept after the file's other blocks.
const SSettingKey kTableEloKeys[] = {
    {"TableDefaultElo", "delo", &CSettings::TableDefaultElo},
};

// The report page and the progress line.
const SSettingKey kReportKeys[] = {
    {"Report", "rpt", &CSettings::Report},
    {"ReportRefresh", "rptr", &CSettings::ReportRefresh, 1, 86400},
    {"Progress", "prl", &CSettings::Progress},
};

// The games of one GUI run, after every other block of the file.
const SSettingKey kRunKeys[] = {
    {"GamesPerRun", "gpr", &CSettings::GamesPerRun, 1, kMostTourneyRounds},
};

// How games are started.
const SSettingKey kLauncherKeys[] = {
    {"Launcher", "la", SLauncherChoice{&CSettings::Launcher}},
    {"SlurmOptions", "so", SShellWords{&CSettings::SlurmOptions}},
};

// Walks the tables in the order in which FileText writes them. FindKey and Keys see a setting only
// through this walk, so a new table must be added here as well as to FileText; a table missing
// here would be written to the file but not recognized when the file is read again.
template <typename Visitor>
void ForEachKey(Visitor visit) {
    for (const SSettingKey& key : kGeneralKeys) visit(key);
    for (const SSettingKey& key : kTourneyDefaultKeys) visit(key);
    for (const SSettingKey& key : kTableDefaultKeys) visit(key);
    for (const SSettingKey& key : kTimeDefaultKeys) visit(key);
    for (const SSettingKey& key : kRunnerPauseKeys) visit(key);
    for (const SSettingKey& key : kSlotKeys) visit(key);
    for (const SSettingKey& key : kLauncherKeys) visit(key);
    for (const SSettingKey& key : kTableEloKeys) visit(key);
    for (const SSettingKey& key : kReportKeys) visit(key);
    for (const SSettingKey& key : kRunKeys) visit(key);
}

// Returns the row whose full or short key equals name, letter case ignored, or null. The rows are
// constants that last as long as the program, so callers may keep the pointer and compare it by
// address, as ParseSetting does with kSlotKeys and kLauncherKeys.
const SSettingKey* FindKey(const std::string& name) {
    const SSettingKey* found = nullptr;
    ForEachKey([&](const SSettingKey& key) {
        // The walk can't be left early, so the test for null is what keeps the first match when a
        // later row would fit as well.
        if (found == nullptr && (EqualsNoCase(name, key.key) || EqualsNoCase(name, key.shortKey))) {
            found = &key;
        }
    });
    return found;
}

// One line of help for each setting, and the Get listing that shows it.
struct SSettingHelp {
    // Must be spelled exactly like the full key of the setting's row: HelpOnSetting compares the
    // two with letter case.
    const char* key;
    // The word to put after Get: "general", "dt" or "dr". It has to name the listing that really
    // shows the key, because HelpOnSetting prints it as advice.
    const char* listing;
    // A phrase without a full stop at its end; HelpOnSetting puts "A setting: " before it and the
    // full stop after it.
    const char* text;
};

// Tied to the key tables by name alone. The order does not matter, but a setting without a row
// here gets no help, as HelpOnSetting then returns false.
const SSettingHelp kSettingHelp[] = {
    {"WinboardPath", "general", "the GUI every game is started with (WinBoard, or the stand-in)"},
    {"Computer", "general", "a text describing your computer"},
    {"SaveFile", "general", "the tourney file Save and Load use without a name"},
    {"Extension", "general", "the extension of batch files of commands (at first TCF)"},
    {"PicsDir", "general", "the folder of the pictures of the HTML table's bars"},
    {"BatchDir", "general", "a folder where batch files of commands are looked for too"},
    {"LogFileSize", "general", "ZORV.log is halved when it reaches this many bytes"},
    {"RunnerInterval", "general",
     "milliseconds between the runner's looks at a game (100 at least)"},
    {"ScheduleInterval", "general",
     "milliseconds between the schedule's looks at the Run and Stop times (1000 at least)"},
    {"SwissPairTimeout", "general", "seconds the pairing of one Swiss bracket layout may take"},
    {"SwissMaxWeakSize", "general",
     "the largest bracket in which weak colour wishes are kept (Pair -we)"},
    {"SwissMaxStrongSize", "general",
     "the largest bracket in which strong colour wishes are kept (Pair -st)"},
    {"SaveDebugFiles", "general",
     "which GUI debug files are kept as g<N>.debug: ALWAYS, NEVER or AUTO (games without a "
     "result)"},
    {"MaxBatchFileLines", "general", "the most lines of a batch file of commands that are run"},
    {"EchoCommands", "general", "shows each command line as it is run (on or off)"},
    {"AutoRun", "general",
     "the runner spools the next game itself and pairs the next Swiss round (on or off)"},
    {"AutoSave", "general",
     "the tourney is saved after every game and before destructive commands (on or off)"},
    {"TourneyDefaultHashtables", "dt", "Hashtables of a new tourney (at start and after Reset)"},
    {"TourneyDefaultTablebases", "dt", "Tablebases of a new tourney"},
    {"TourneyDefaultName", "dt", "the name of a new tourney"},
    {"TourneyDefaultWhiteOptions", "dt", "WhiteOptions of a new tourney"},
    {"TourneyDefaultBlackOptions", "dt", "BlackOptions of a new tourney"},
    {"TourneyDefaultPgnFile", "dt", "the PGN file of a new tourney"},
    {"TourneyDefaultFilesPath", "dt", "FilesPath of a new tourney"},
    {"TourneyDefaultPonder", "dt", "Ponder of a new tourney (on or off)"},
    {"TourneyDefaultSubRounds", "dt", "SubRounds of a new tourney (0 to 100000)"},
    {"TourneyDefaultRounds", "dt", "Rounds of a new tourney (0 to 100000)"},
    {"TourneyDefaultType", "dt", "the type of a new tourney: 0 Swiss, 1 round robin, 2 gauntlet"},
    {"TableDefaultPath", "dr", "the file of the HTML table when Table names none"},
    {"TableDefaultGames", "dr", "the tables' Games option at first: games after the points"},
    {"TableDefaultHTML", "dr", "the tables' HTML option at first"},
    {"TableDefaultGridPoints", "dr", "the tables' GridPoints option at first: points per opponent"},
    {"TableDefaultGrid", "dr", "the tables' Grid option at first: the single results"},
    {"TableDefaultNumber", "dr", "the tables' Number option at first: a column of numbers"},
    {"TableDefaultSort", "dr", "the tables' Sort option at first: rows in standings order"},
    {"TableDefaultTotalPoints", "dr", "the tables' TotalPoints option at first"},
    {"TableDefaultComparison", "dr",
     "the tables' Comparison option at first: Sonneborn-Berger (and Buchholz)"},
    {"TableDefaultBuchholz", "dr", "the tables' Buchholz option at first"},
    {"TableDefaultSB", "dr", "the tables' Sonneborn-Berger option at first"},
    {"TableDefaultRank", "dr", "the tables' Rank option at first: a column of ranks"},
    {"TableDefaultBar", "dr", "the tables' Bar option at first: a bar of points"},
    {"TableDefaultBarGraphic", "dr", "the tables' BarGraphic option at first: the bar in pictures"},
    {"TableDefaultAutoSort", "dr",
     "the tables' AutoSort option at first: sorted once every game is READY"},
    {"TimeDefaultInc", "dt", "Inc of a new tourney: seconds added per move"},
    {"TimeDefaultMps", "dt", "Mps of a new tourney: moves per session (0: the whole game)"},
    {"TimeDefaultTime", "dt", "Time of a new tourney: seconds for the game or session"},
    {"RunnerStartPause", "general",
     "milliseconds the runner waits for a started GUI's debug file before the game fails"},
    {"RunnerEndPause", "general", "milliseconds of pause after a game before the next starts"},
    {"RunnerIdlePause", "general",
     "milliseconds between the runner's looks when nothing is spooled"},
    {"Slots", "general", "how many games the runner plays at once (see help slots)"},
    {"Launcher", "general", "local or slurm: where games are played (see help launcher)"},
    {"SlurmOptions", "general", "the sbatch options of every game with Launcher slurm"},
    {"TableDefaultElo", "dr", "the tables' Elo option at first: ratings with their errors"},
    {"Report", "general", "writes report.htm after every game (on or off; see help report)"},
    {"ReportRefresh", "general", "seconds between the report page's reloads (1 to 86400)"},
    {"Progress", "general", "a progress line after each result box (on or off)"},
    {"GamesPerRun", "general",
     "games of one pairing one GUI run plays, the GUI and engines kept (see help gpr)"},
};

// Reads "AL…" as ALWAYS, "AU…" as AUTO and "N…" as NEVER; false otherwise.
bool ReadDebugFilesMode(const std::string& value, int32_t& mode) {
    // Two letters are needed to tell ALWAYS from AUTO, so a lone "A" is refused, while "N" is
    // enough for NEVER. What follows the letters is not looked at, and mode stays as it was when
    // nothing fits.
    if (StartsWithNoCase(value, "AL")) {
        mode = kDebugFilesAlways;
    } else if (StartsWithNoCase(value, "AU")) {
        mode = kDebugFilesAuto;
    } else if (StartsWithNoCase(value, "N")) {
        mode = kDebugFilesNever;
    } else {
        return false;
    }
    return true;
}

// Reads "local" or "slurm", or the beginning of one, letter case ignored;
// false otherwise.
bool ReadLauncher(const std::string& value, int32_t& launcher) {
    // The arguments stand the other way round than in ReadDebugFilesMode: the full word must begin
    // with the value. So "s" and "SLU" mean slurm, while "slurmx" is refused. An empty value
    // begins any word and would be taken for local, hence the first test.
    const auto beginsWord = [&value](const char* word) {
        return !value.empty() && StartsWithNoCase(word, value);
    };
    if (beginsWord("local")) {
        launcher = kLauncherLocal;
    } else if (beginsWord("slurm")) {
        launcher = kLauncherSlurm;
    } else {
        return false;
    }
    return true;
}

// Anything but kLauncherSlurm reads as "local". Both words are ones ReadLauncher accepts, so a
// written file can be read back.
const char* LauncherWord(int32_t launcher) {
    return launcher == kLauncherSlurm ? "slurm" : "local";
}

// Prints why an integer value of key was refused.
void PrintRange(const SSettingKey& key) {
    // A lower bound of 0 without an upper one gets the simpler sentence: a refused -5 for
    // TimeDefaultInc gives "TimeDefaultInc can't be negative.", while a 3 for TourneyDefaultType
    // gives "TourneyDefaultType must be between 0 and 2."
    if (key.low == 0 && key.high == INT32_MAX) {
        g_pOutput->Printf("%s can't be negative.\n", key.key);
    } else {
        g_pOutput->Printf("%s must be between %d and %d.\n", key.key, key.low, key.high);
    }
}

// Stores value into the key's field by the key's type. A value that is not
// a whole number (an integer) or an on/off word (a boolean), an integer out
// of the key's range and a debug-files mode that is not understood are
// refused with a message.
ESetResult StoreValue(CSettings& settings, const SSettingKey& key, const std::string& value) {
    // std::visit calls the overload that matches the alternative held by key.field. Each overload
    // either stores the value and returns kSet, or prints a message with the key's name and
    // returns kRefused, which is what ESetResult promises to the callers.
    struct SStore {
        CSettings& settings;
        const SSettingKey& key;
        const std::string& value;
        ESetResult operator()(std::string CSettings::*field) const {
            settings.*field = value;
            return ESetResult::kSet;
        }
        ESetResult operator()(int32_t CSettings::*field) const {
            // The number is read into a local first, so that a value refused for its form or its
            // range leaves the setting as it was.
            int32_t number = 0;
            if (!ReadWholeNumber(value, number)) {
                g_pOutput->Print(WholeNumberRefusal(key.key, value));
                return ESetResult::kRefused;
            }
            if (number < key.low || number > key.high) {
                PrintRange(key);
                return ESetResult::kRefused;
            }
            settings.*field = number;
            return ESetResult::kSet;
        }
        ESetResult operator()(bool CSettings::*field) const {
            if (ReadOnOff(value, settings.*field)) return ESetResult::kSet;
            g_pOutput->Print(OnOffRefusal(key.key));
            return ESetResult::kRefused;
        }
        ESetResult operator()(SDebugFilesMode mode) const {
            if (ReadDebugFilesMode(value, settings.*(mode.field))) return ESetResult::kSet;
            g_pOutput->Printf("%s must be ALWAYS, NEVER or AUTO.\n", key.key);
            return ESetResult::kRefused;
        }
        ESetResult operator()(SLauncherChoice choice) const {
            // Trimmed because ReadLauncher wants the value to be the beginning of a word: "local"
            // with a blank behind it is longer than the word and would be refused. The debug-files
            // mode needs no such care at its end, since it ignores what follows the first letters.
            if (ReadLauncher(Trim(value), settings.*(choice.field))) return ESetResult::kSet;
            g_pOutput->Printf("%s must be local or slurm.\n", key.key);
            return ESetResult::kRefused;
        }
        ESetResult operator()(SShellWords words) const {
            // The words are thrown away after the test. Refusing an open quote here means that the
            // setting does not come to hold text that SplitShellWords can't split by way of Set or
            // the file.
            std::vector<std::string> split;
            if (SplitShellWords(value, split)) {
                settings.*(words.field) = value;
                return ESetResult::kSet;
            }
            g_pOutput->Printf("%s has a quote that is not closed, or ends in a backslash.\n",
                              key.key);
            return ESetResult::kRefused;
        }
    };
    return std::visit(SStore{settings, key, value}, key.field);
}

// The value as the settings file writes it.
std::string FileValue(const CSettings& settings, const SSettingKey& key) {
    // The counterpart of SStore: what an overload returns here must be text that the matching
    // overload there takes, or a setting would be lost between writing the file and reading it.
    struct SText {
        const CSettings& settings;
        std::string operator()(std::string CSettings::*field) const { return settings.*field; }
        std::string operator()(int32_t CSettings::*field) const {
            return FormatNumber(settings.*field);
        }
        std::string operator()(bool CSettings::*field) const { return settings.*field ? "1" : "0"; }
        std::string operator()(SDebugFilesMode mode) const {
            return FormatDebugFilesMode(settings.*(mode.field));
        }
        std::string operator()(SLauncherChoice choice) const {
            return LauncherWord(settings.*(choice.field));
        }
        std::string operator()(SShellWords words) const { return settings.*(words.field); }
    };
    return std::visit(SText{settings}, key.field);
}

// The value as the Get listings show it.
std::string ShownValue(const CSettings& settings, const SSettingKey& key) {
    // get_if yields a pointer to the stored member pointer, or null for another type. In
    // settings.**flag the second star fetches the member pointer and the first, together with the
    // dot, applies it to settings.
    if (auto flag = std::get_if<bool CSettings::*>(&key.field)) {
        return FormatBool(settings.**flag);
    }
    return FileValue(settings, key);
}

// Pads the key with blanks to width, so the values of a block stand in one column: "Slots" with
// width 23 is followed by 18 blanks. The width must be greater than the longest key of the block,
// because a key that fills it would run into its value and could not be told from it when the file
// is read.
std::string KeyLine(const CSettings& settings, const SSettingKey& key, int width) {
    return FormatText("     %-*s%s\n", width, key.key, FileValue(settings, key).c_str());
}

// Ends with the heading of the alias lines, which FileText writes directly after it. Each line is
// empty or starts with '#', so ReadSettingsFile skips the whole text. The file is built anew at
// each writing, so comments added by hand are not carried over.
const char* const kFileHeader =
    "#    Zorvane settings file.\n"
    "#\n"
    "#    This file is automatically generated by ZORV.\n"
    "#    You can edit the values of options in this file,\n"
    "#    but if you do it when ZORV is running, the changes\n"
    "#    will be overwritten.\n"
    "#\n"
    "#    The character '#' denotes comment, ie. lines which start\n"
    "#    with it are treated as comments.\n"
    "\n"
    "\n"
    "#    Command aliases\n";

// Comment lines written before each general setting; keys without an
// entry (SaveDebugFiles) have none.
std::string GeneralComment(const std::string& key) {
    // Built at the first call and then reused. Each text must start every line with '#' and end in
    // a line break: FileText puts the key's line right behind it.
    static const std::pair<const char*, const char*> comments[] = {
        {"WinboardPath", "#    Path to Winboard.exe\n"},
        {"Computer", "#    String describing your computer\n"},
        {"SaveFile", "#    Default savefile\n"},
        {"Extension", "#    Batch file extension\n"},
        {"PicsDir", "#    Pictures directory\n"},
        {"BatchDir",
         "#    Batch files directory. This directory will be searched for bat files if not "
         "found in current dir\n"},
        {"LogFileSize",
         "#    Log file size. If ZORV.log gets bigger than this limit, it will be halved.\n"},
        {"RunnerInterval",
         "#    Runner interval in milliseconds. Runner will see every N milliseconds if game is "
         "finished or another is ready to start.\n"},
        {"ScheduleInterval",
         "#    ScheduleInterval in milliseconds. Schedule will see every N milliseconds if "
         "runner state should be switched.\n"},
        {"SwissPairTimeout",
         "#    Swiss pairing timeout in seconds. Sometimes swiss pairing will end up into\n"
         "#    an almost infinite-running state, which will be automatically interrupted after "
         "N seconds.\n"},
        {"SwissMaxWeakSize",
         "#    Max bracket size when weak color preference is forced in swiss tourneys.\n"
         "#    Weak color preference means changing colors on each round.\n"},
        {"SwissMaxStrongSize",
         "#    Max bracket size when strong color preference is forced in swiss tourneys.\n"
         "#    Strong color preference means that difference of whites and blacks stays <= 2.\n"},
        {"MaxBatchFileLines",
         "#    Maximum file size for batch files. Since batch files must be preprosessed\n"
         "#    it is wise to limit their size to some reasonable number to avoid program "
         "crashing.\n"},
        {"EchoCommands",
         "#    Echo commands. If you use aliases or variables and want to see how your\n"
         "#    commands really evaluate, turn this on.\n"},
        {"AutoRun",
         "#    AutoRun. Spools games automatically and in swiss tourneys also pairs rounds \n"
         "#    automatically until tourney is finished.\n"},
        {"AutoSave",
         "#    AutoSave. Tourney is automatically saved after every game, before quitting "
         "etc.\n"},
    };
    // key is a std::string, so this compares the characters and not the addresses of two literals.
    for (const auto& [name, comment] : comments) {
        if (key == name) return comment;
    }
    return std::string();
}

// Prints the heading, a rule of 75 dashes and one line per name, in the order given. Every name
// must be a key that FindKey knows, since the row found is used at once. A name longer than width
// is printed whole and merely pushes its value to the right.
void ShowListing(const CSettings& settings, const char* heading, int width,
                 std::initializer_list<const char*> names) {
    g_pOutput->Print(heading);
    g_pOutput->Print(std::string(75, '-') + "\n");
    for (const char* name : names) {
        const SSettingKey* key = FindKey(name);
        g_pOutput->Printf("    %-*s     %-s\n", width, key->key,
                          ShownValue(settings, *key).c_str());
    }
}

}  // namespace

// Finds the setting's row first and then its help by the full key, so a short key leads to the
// same text. heading and text are filled only when the result is true.
bool CSettings::HelpOnSetting(const std::string& word, bool shortKeys, std::string& heading,
                              std::string& text) {
    const SSettingKey* key = FindKey(word);
    // FindKey accepts short keys as well. Unless shortKeys is set, a word that matched by its
    // short key is turned down here: "sf" then finds nothing, while "savefile" still finds
    // SaveFile.
    if (key == nullptr || (!shortKeys && !EqualsNoCase(word, key->key))) return false;
    for (const SSettingHelp& help : kSettingHelp) {
        // One side is made a std::string so that the texts are compared; two const char pointers
        // would be compared by address.
        if (std::string(help.key) != key->key) continue;
        heading = std::string(key->key) + " (" + key->shortKey + ")";
        // Only the sentence is wrapped, at 72; the line with Set and Get is added behind it
        // unwrapped. For SaveFile that line reads "Set SaveFile <value> changes it, Get general
        // shows it."
        text = WrapWords(std::string("A setting: ") + help.text + ".", 72) + "\nSet " + key->key +
               " <value> changes it, Get " + help.listing + " shows it.\n";
        return true;
    }
    return false;
}

// The full keys alone, in the order of ForEachKey; short keys are left out.
std::vector<std::string> CSettings::Keys() {
    std::vector<std::string> keys;
    ForEachKey([&](const SSettingKey& key) { keys.push_back(key.key); });
    return keys;
}

CSettings::CSettings() {
    std::string executable = platform::ExecutablePath();
    // ProgramDir keeps the separator at its end, so a file name can be appended directly, as
    // DefaultFilePath does. It has to be set before DefaultWinboardPath is asked, which takes it
    // as its argument.
    size_t separator = executable.find_last_of(platform::PathSeparator());
    if (separator != std::string::npos) ProgramDir = executable.substr(0, separator + 1);
    WinboardPath = platform::DefaultWinboardPath(ProgramDir);
    // The hooks are the first aliases of the list. CAliasList::AddAlias redefines a name in place,
    // so a hook that is given a new value keeps its position in the list, and with it in the file.
    for (const char* hook : {"RoundBegin", "RoundEnd", "GameBegin", "GameEnd"}) {
        m_aliases.AddAlias(hook, "");
    }
}

// Writes the default file without asking whether anything changed; the comparison with m_written
// is made in SaveIfChanged alone. The members are still alive here, as they are destroyed after
// the body has run.
CSettings::~CSettings() {
    // The output is gone by now (it closes before the settings are written),
    // so a failure goes straight to the console.
    if (!WriteSettingsFile()) {
        platform::WriteStandardOutput(
            FormatText("Can't write the settings file '%s'.\n", DefaultFilePath().c_str()));
    }
}

// With an empty ProgramDir this is the bare file name, and so a file in the current directory.
std::string CSettings::DefaultFilePath() const { return ProgramDir + "ZORV.ini"; }

// Deletes the files beside the settings file that IsTemporaryNameOf counts as temporary names of
// ZORV.ini. When the directory can't be listed nothing is deleted and nothing is reported.
void CSettings::RemoveTemporaryFiles() const {
    // Listing needs a directory name, so an empty ProgramDir becomes "."; the deletion below can
    // go on using ProgramDir + name, which is then a path relative to the same directory.
    const std::string directory = ProgramDir.empty() ? std::string(".") : ProgramDir;
    std::vector<std::string> names;
    if (!platform::ListDirectory(directory, names)) return;
    for (const std::string& name : names) {
        if (IsTemporaryNameOf(name, "ZORV.ini")) platform::DeleteFile(ProgramDir + name);
    }
}

bool CSettings::ReadSettingsFile(const std::string& path) {
    // Done just for the default file: a path given by the caller may lie in another directory,
    // where nothing should be cleared away.
    if (path.empty()) RemoveTemporaryFiles();
    std::ifstream file(path.empty() ? DefaultFilePath() : path);
    // On failure the settings and m_written stay as they are, so a program without a settings file
    // goes on with the values it has.
    if (!file) return false;
    g_pOutput->LogOnly(
        "--- ZORV.ini: -----------------------------------------------------------------\n");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        g_pOutput->LogOnly(line);
        // FileText indents its alias and key lines by five blanks. They must go before the test
        // for '#', and also before the search for the first blank, which would otherwise find the
        // indentation instead of the gap after "alias".
        std::string text = TrimStart(line, " \t");
        if (text.empty() || text[0] == '#') continue;
        CArgList args(text, true);
        if (MatchCommand(args.Arg(0), "alias", -1)) {
            // What follows the first blank is the definition. From "alias e2 echo move" it is "e2
            // echo move"; the first word becomes the name and the rest the value, so a value may
            // hold blanks.
            size_t blank = text.find(' ');
            std::string definition =
                blank == std::string::npos ? std::string() : TrimStart(text.substr(blank), " ");
            CArgList definitionArgs(definition, true);
            // A line with the word alias and nothing behind it defines nothing.
            if (definitionArgs.Count() > 0) {
                AddAlias(definitionArgs.Arg(0), TextAfterFirstWord(definition));
            }
            // An alias line is finished here and must not reach ParseSetting as if "alias" were a
            // key.
            continue;
        }
        CTokenizer tokenizer;
        tokenizer.SetText(text);
        // Unknown keys pass silently; a value out of its key's range is
        // refused with a message, so that a hand-edited file cannot give the
        // tourney a count its file could not hold.
        m_readingFile = true;
        // The result is ignored, so one bad line does not keep the later ones from being read.
        // m_readingFile is set around the call because FileText writes Slots before Launcher: a
        // large Slots meant for slurm would otherwise be measured against the launcher in force
        // before the file was read.
        ParseSetting(tokenizer);
        m_readingFile = false;
    }
    // By now both Slots and Launcher have their final values, so one warning at most is printed
    // for the pair.
    WarnAboutSharedCores();
    g_pOutput->LogOnly(
        "--- END OF ZORV.ini -----------------------------------------------------------\n");
    // The file stands for these settings until one of them changes.
    m_written = FileText();
    return true;
}

// Takes one line of a key and its value, from the file or from a command. The row is looked up
// first, then the combined check of Slots and Launcher is made, and StoreValue does the rest. An
// unknown key prints nothing, so the caller can offer the line to someone else.
ESetResult CSettings::ParseSetting(const CTokenizer& line) {
    std::string key = line.Token(0, true);
    // The first word of the value is joined with the rest of the line behind it, so that a text
    // such as Computer may hold several words.
    std::string value = line.Token(1, true) + line.TextAfter(1);
    const SSettingKey* found = FindKey(key);
    if (found == nullptr) {
        // Only SaveDebugFiles is also known by any longer word beginning with
        // its name or its short key.
        if (!StartsWithNoCase(key, "SaveDebugFiles") && !StartsWithNoCase(key, "sdf")) {
            return ESetResult::kUnknownName;
        }
        // Reached when FindKey knew neither form, for example for "SaveDebugFilesMode" or "sdfx";
        // both are then treated as SaveDebugFiles.
        found = FindKey("SaveDebugFiles");
    }
    // Rows are recognized by address, which works because found points into the tables themselves.
    // SlotsFitLauncher has printed its reason by the time it returns false, so the refusal needs
    // no message here, and Slots keeps its old value.
    if (found == &kSlotKeys[0] && !m_readingFile && !SlotsFitLauncher(value)) {
        return ESetResult::kRefused;
    }
    const ESetResult result = StoreValue(*this, *found, value);
    // While the file is read the launcher may come after Slots: the
    // reader warns once it has read everything.
    if (result == ESetResult::kSet && !m_readingFile &&
        (found == &kSlotKeys[0] || found == &kLauncherKeys[0])) {
        // Asked after a change of either setting, since the answer depends on both: switching
        // Launcher to local can make an unchanged Slots too large.
        WarnAboutSharedCores();
    }
    return result;
}

// Checks a new Slots value against the launcher in force, which the row's own range can't do: that
// range reaches to kMostClusterSlots whatever the launcher is.
bool CSettings::SlotsFitLauncher(const std::string& value) const {
    int32_t number = 0;
    // What is not a number is refused as such when it is stored.
    if (!ReadWholeNumber(value, number)) return true;
    // With slurm any number passes, and StoreValue then applies the row's range of 1 to
    // kMostClusterSlots. With local a 0 is already refused here, so the message can name both
    // limits.
    if (Launcher == kLauncherSlurm || (number >= 1 && number <= kMostSlots)) return true;
    g_pOutput->Printf("Slots must be between 1 and %d (up to %d with Launcher slurm).\n",
                      kMostSlots, kMostClusterSlots);
    return false;
}

// Prints one warning at most and changes nothing: Slots keeps its value even when it does not suit
// the launcher.
void CSettings::WarnAboutSharedCores() const {
    // Games of a cluster do not play on this machine.
    if (Launcher == kLauncherSlurm) return;
    // Arises when Slots was raised under slurm and Launcher then set to local, or when a file
    // holds such a pair. The return keeps the warning about hardware threads from following this
    // one.
    if (Slots > kMostSlots) {
        g_pOutput->Printf(
            "Slots %d is for games played on a cluster: with Launcher local the runner plays %d "
            "at once.\n",
            Slots, kMostSlots);
        return;
    }
    // Zero when the machine does not say; nothing is known to warn about.
    const unsigned threads = std::thread::hardware_concurrency();
    // As many slots as threads pass without a warning; one more brings it. The cast lets two
    // signed numbers be compared.
    if (threads == 0 || Slots <= static_cast<int32_t>(threads)) return;
    g_pOutput->Printf(
        "Slots %d is more than the %u hardware threads of this machine: engines will share "
        "cores and may lose on time.\n",
        Slots, threads);
}

// Replaces the file at path, or the default file when path is empty. On failure m_written is left
// alone, so the next SaveIfChanged tries again.
bool CSettings::WriteSettingsFile(const std::string& path) {
    const std::string text = FileText();
    if (!platform::ReplaceTextFile(path.empty() ? DefaultFilePath() : path, text)) return false;
    // A copy written to another path says nothing about the default file, which may still be out
    // of date, so m_written must not change for it.
    if (path.empty()) m_written = text;
    return true;
}

void CSettings::SaveIfChanged() {
    // The whole text is compared, so no setter has to mark a change and a value set back to what
    // it was causes no writing. After a read, m_written holds what FileText makes of the settings,
    // not the file's own characters: a different layout alone is no change. A failed write is not
    // reported here.
    if (FileText() != m_written) WriteSettingsFile();
}

// Builds the complete file from the current values. The result depends on the settings alone, with
// no date or counter in it, and it must stay so: SaveIfChanged takes any difference in the text
// for a change.
std::string CSettings::FileText() const {
    std::string text = kFileHeader;
    // In list order, which is the order in which expansion tries the aliases; reading the lines
    // back in the same order preserves it.
    for (const CAlias& alias : m_aliases.Aliases()) {
        text += "     alias " + alias.Name() + " " + alias.Value() + "\n";
    }
    text += "\n";
    // Each general setting forms a paragraph: its comment, if GeneralComment has one, the key's
    // line and an empty line. The later blocks have one comment for the block instead.
    for (const SSettingKey& key : kGeneralKeys) {
        text += GeneralComment(key.key) + KeyLine(*this, key, 23) + "\n";
    }
    text += "\n";
    text +=
        "#    Default values. When a new object (for example tourney) is created,\n"
        "#    these values are used.\n\n"
        "#    First default values for Tourney.\n\n";
    // The widths 37, 35 and 34 of this and the next two blocks are just their value columns; the
    // reader does not depend on them.
    for (const SSettingKey& key : kTourneyDefaultKeys) text += KeyLine(*this, key, 37);
    text += "\n#    Result table\n";
    for (const SSettingKey& key : kTableDefaultKeys) text += KeyLine(*this, key, 35);
    text += "\n#    Time control\n";
    for (const SSettingKey& key : kTimeDefaultKeys) text += KeyLine(*this, key, 34);
    text += "\n";
    text +=
        "#    Runner pauses in milliseconds: the longest wait for Winboard's debug file\n"
        "#    after a game is started, the pause after a game, and the pause when no game\n"
        "#    is spooled.\n";
    for (const SSettingKey& key : kRunnerPauseKeys) text += KeyLine(*this, key, 23);
    text += "\n";
    // Written only when it differs from the default, so that a file of a
    // one-slot installation stays as it was.
    if (Slots != 1) {
        // A key missing from the file leaves the field as it was before reading. The value tested
        // above must therefore be the one Slots starts with, or leaving the line out would change
        // the setting at the next start.
        text += "#    Game slots: how many games the runner plays at once.\n";
        for (const SSettingKey& key : kSlotKeys) text += KeyLine(*this, key, 23);
        text += "\n";
    }
    // Likewise only when games are not simply started on this machine.
    if (Launcher != kLauncherLocal || !SlurmOptions.empty()) {
        text +=
            "#    How games are started: local (on this machine) or slurm (as jobs of a\n"
            "#    Slurm cluster), and the options handed to sbatch for every game.\n";
        // Both keys are written when either differs, so SlurmOptions survive a switch back to the
        // local launcher.
        for (const SSettingKey& key : kLauncherKeys) text += KeyLine(*this, key, 23);
        text += "\n";
    }
    // Off is expressed by the missing block, so a new program must start with TableDefaultElo off
    // for the file to be read back rightly.
    if (TableDefaultElo) {
        text += "#    The Elo column of new tourneys' result tables.\n";
        for (const SSettingKey& key : kTableEloKeys) text += KeyLine(*this, key, 35);
        text += "\n";
    }
    // Likewise only when either is on or the period was changed.
    if (Report || ReportRefresh != kDefaultReportRefresh || Progress) {
        text +=
            "#    The report page report.htm after every game, its reload period in\n"
            "#    seconds while the tourney runs, and the progress line after each result.\n";
        // The three keys are written together: turning on Progress alone also writes Report and
        // ReportRefresh with their present values.
        for (const SSettingKey& key : kReportKeys) text += KeyLine(*this, key, 23);
        text += "\n";
    }
    // Follows the same rule as Slots: 1 is the value that a file without this line stands for.
    if (GamesPerRun != 1) {
        text +=
            "#    Games per run: how many games of one pairing one GUI run plays, the GUI\n"
            "#    and both engines kept from one game to the next.\n";
        for (const SSettingKey& key : kRunKeys) text += KeyLine(*this, key, 23);
        text += "\n";
    }
    return text;
}

// The names are listed by hand, in an order that differs from the file's: ScheduleInterval, for
// one, comes after SaveDebugFiles. A new general setting has to be added here too if its help row
// sends the reader to Get general.
void CSettings::ShowGeneralSettings() const {
    ShowListing(*this, "ZORV General settings:\n", 17,
                {"WinboardPath",
                 "Computer",
                 "SaveFile",
                 "Extension",
                 "PicsDir",
                 "BatchDir",
                 "LogFileSize",
                 "RunnerInterval",
                 "SwissPairTimeout",
                 "SwissMaxWeakSize",
                 "SwissMaxStrongSize",
                 "SaveDebugFiles",
                 "ScheduleInterval",
                 "MaxBatchFileLines",
                 "EchoCommands",
                 "AutoRun",
                 "AutoSave",
                 "RunnerStartPause",
                 "RunnerEndPause",
                 "RunnerIdlePause",
                 "Slots",
                 "GamesPerRun",
                 "Launcher",
                 "SlurmOptions",
                 "Report",
                 "ReportRefresh",
                 "Progress"});
}

// Shows the time control defaults among the tourney's, which is why their help rows name "dt" as
// well. The width 26 is the length of the longest names, TourneyDefaultWhiteOptions and
// TourneyDefaultBlackOptions.
void CSettings::ShowTourneyDefaults() const {
    ShowListing(*this, "ZORV Tourney default values:\n", 26,
                {"TourneyDefaultHashtables", "TourneyDefaultTablebases", "TourneyDefaultName",
                 "TourneyDefaultWhiteOptions", "TourneyDefaultBlackOptions",
                 "TourneyDefaultPgnFile", "TourneyDefaultFilesPath", "TourneyDefaultSubRounds",
                 "TourneyDefaultRounds", "TourneyDefaultType", "TimeDefaultInc", "TimeDefaultMps",
                 "TimeDefaultTime", "TourneyDefaultPonder"});
}

// TableDefaultElo is shown here whether on or off, although the file mentions it only when it is
// on. The width 23 fits the longest name, TableDefaultTotalPoints.
void CSettings::ShowTableDefaults() const {
    ShowListing(
        *this, "ZORV Result table default values:\n", 23,
        {"TableDefaultPath", "TableDefaultGames", "TableDefaultHTML", "TableDefaultGridPoints",
         "TableDefaultGrid", "TableDefaultNumber", "TableDefaultSort", "TableDefaultTotalPoints",
         "TableDefaultComparison", "TableDefaultBuchholz", "TableDefaultSB", "TableDefaultRank",
         "TableDefaultBar", "TableDefaultBarGraphic", "TableDefaultAutoSort", "TableDefaultElo"});
}

// Adds a selection of the settings as names with text values behind what variables already holds.
// The values are taken at the time of the call, so a later change of a setting does not show in
// them.
void CSettings::AppendVariables(std::vector<SVariable>& variables) const {
    variables.push_back({"AutoSave", FormatBool(AutoSave, true)});
    variables.push_back({"AutoRun", FormatBool(AutoRun, true)});
    // The names are chosen here and not taken from the key tables: this one has no s at its end,
    // unlike the key EchoCommands, and WinboardPath appears below as Winboard. Renaming a key does
    // not rename its variable.
    variables.push_back({"EchoCommand", FormatBool(EchoCommands, true)});
    variables.push_back({"Computer", Computer});
    variables.push_back({"SaveFile", SaveFile});
    variables.push_back({"SwissPairTimeout", FormatNumber(SwissPairTimeout)});
    variables.push_back({"LogFileSize", FormatNumber(LogFileSize)});
    variables.push_back({"RunnerInterval", FormatNumber(RunnerInterval)});
    variables.push_back({"ScheduleInterval", FormatNumber(ScheduleInterval)});
    variables.push_back({"Winboard", WinboardPath});
    variables.push_back({"Extension", Extension});
    variables.push_back({"PicsDir", PicsDir});
    variables.push_back({"SaveDebugFiles", FormatDebugFilesMode(SaveDebugFiles)});
}
