// The folder of one tourney's game files, and the one place that knows
// their names: inside the tourney's FilesPath each tourney keeps its games
// in a folder named after its identity,
//     FilesPath + "games-" + identity + separator,
// holding each game's batch file "g<N>.BAT", its PGN file "g<N>.PGN", its
// record "g<N>.state" (gamefiles/GameRecord.h), its debug output
// "g<N>.debug" and the GUI's shared "winboard.debug" (the GUI runs in the
// folder). So no two tourneys, in one program or in two sharing a
// FilesPath, ever meet in a game's file. The tourney's PGN file, its table,
// its report page and its tourney file stay in FilesPath itself.
//
// Tourney files written before tourneys had an identity kept their games'
// files directly in FilesPath; the legacy folder (Legacy) names those, so
// that such a tourney's games are still found when it is loaded.
//
// The identity is a token of lowercase letters and digits made when a
// tourney begins (NewIdentity). Paths are absolute (a relative FilesPath is
// taken in the current directory when the folder is named), so that the
// program, which keeps its own current directory, and the GUI, which runs
// in the folder, name the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGameFolder {
public:
    // What a name in the folder is.
    enum EKind { kBatch, kPgn, kRecord, kDebug, kHarvestJournal, kSlurmLog, kNone };

    // The folder of the tourney with this identity in filesPath.
    CGameFolder(const std::string& filesPath, const std::string& identity);
    // The game files of a tourney without an identity: FilesPath itself.
    static CGameFolder Legacy(const std::string& filesPath);
    virtual ~CGameFolder() = default;

    // A new identity: eight letters and digits, different for every call
    // in practice (random, the clock and a counter mixed).
    static std::string NewIdentity();
    // A token an identity may be: 1 to 32 lowercase letters and digits.
    static bool IsIdentity(const std::string& text);
    // The name of the folder of identity ("games-" + identity), and the
    // identity a name of that form holds (false for any other name).
    static std::string FolderName(const std::string& identity);
    static bool IdentityOfFolder(const std::string& name, std::string& identity);

    const std::string& Identity() const { return m_identity; }
    bool IsLegacy() const { return m_identity.empty(); }
    // The directory the files are in, without a separator at its end.
    const std::string& Directory() const { return m_directory; }

    // The files of game number.
    std::string BatchFile(uint32_t number) const { return Name(number, ".BAT"); }
    std::string PgnFile(uint32_t number) const { return Name(number, ".PGN"); }
    std::string RecordFile(uint32_t number) const { return Name(number, ".state"); }
    // The game's own debug output, which is also the kept copy of what the
    // shared debug file held for it.
    std::string DebugFile(uint32_t number) const;
    // The GUI's debug file when one game plays at a time.
    std::string SharedDebugFile() const;
    // The debug file's name relative to the folder, as the batch file names
    // it for the GUI ("g<N>.debug").
    static std::string OwnDebugFileName(uint32_t number);

    // The files of a GUI run of length games beginning with game first
    // ("g<first>-<length>.BAT", ".PGN", ".debug"): the run's batch file, the
    // PGN file its GUI appends each game to, its debug output. A run begun
    // again after a restart holds other games, so its names differ.
    std::string RunBatchFile(uint32_t first, uint32_t length) const;
    std::string RunPgnFile(uint32_t first, uint32_t length) const;
    std::string RunDebugFile(uint32_t first, uint32_t length) const;
    // The debug file's name relative to the folder, as the run's batch file
    // names it.
    static std::string RunDebugFileName(uint32_t first, uint32_t length);
    // The paths of the runs' files in the folder (batch, PGN and debug
    // files of any run), in no particular order.
    std::vector<std::string> RunFiles() const;

    // The game number and kind of a file name of the folder (a base name);
    // kNone for any other name.
    EKind Parse(const std::string& name, uint32_t& number) const;
    // The numbers of the games that have a record here, lowest first.
    std::vector<uint32_t> RecordNumbers() const;
    // True when path is a file of this folder.
    bool Holds(const std::string& path) const;

    // Creates the folder (and FilesPath's directories) when it is missing;
    // false when it cannot be made. The legacy folder is never made.
    bool Make() const;
    // Removes the folder when nothing is left in it.
    void RemoveIfEmpty() const;
    // Deletes game number's batch file and the journal of an older harvest,
    // with withPgn its PGN file, with withRecord its record. Its debug
    // output is left alone (KeepsDebugOutput says whether it stays).
    void DeleteGameFiles(uint32_t number, bool withPgn, bool withRecord) const;

    // The setting SaveDebugFiles (kDebugFiles...) keeps the debug output of
    // a game with this result.
    static bool KeepsDebugOutput(int32_t mode, int32_t result);

    // The identities of the tourney folders in filesPath (other tourneys'
    // and this one's), in no particular order.
    static std::vector<std::string> IdentitiesIn(const std::string& filesPath);

private:
    CGameFolder() = default;
    // The game's file with this extension.
    std::string Name(uint32_t number, const char* extension) const;
    // name in m_directory.
    std::string InDirectory(const std::string& name) const;

    std::string m_identity;
    // What each game file's name is appended to: the folder and a separator,
    // or (legacy) FilesPath made absolute.
    std::string m_prefix;
    std::string m_directory;
    // The part of m_prefix after the directory (legacy: a FilesPath such as
    // "games/t1-" names files "t1-g1.BAT").
    std::string m_stem;
};
