/*
 * Names, finds and deletes the files of one set of games. They live in a folder of their own,
 * "games-" and an identity, or in the legacy layout straight behind the FilesPath prefix. The
 * constructor and Legacy fix the directory and the prefix, from which the other methods form
 * names; Parse and RunFiles go the other way and recognise names found on disk. Constructing a
 * folder only forms paths: Make has to create the directory before files can be written there.
 */
#include "gamefiles/GameFolder.h"

#include <algorithm>
#include <atomic>
#include <random>

#include "base/GameCodes.h"
#include "gamefiles/PgnAppend.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

// Part of folder names on disk: FolderName writes it and IdentityOfFolder looks for it, so after a
// change here existing folders are no longer found.
const char* const kFolderPrefix = "games-";

// The prefix of game file names as FilesPath gives it: empty (the current
// directory) and absolute prefixes as they are, a relative one made
// absolute, keeping a separator at its end.
std::string AbsolutePrefix(const std::string& filesPath) {
    std::string full;
    if (!platform::FullPath(filesPath.empty() ? std::string(".") : filesPath, full))
        return filesPath;
    // An empty path stands for the current directory and gets a separator too, so that names go
    // into that directory and do not run on from its last part.
    const bool separatorAtEnd = filesPath.empty() || platform::IsPathSeparator(filesPath.back());
    if (separatorAtEnd && (full.empty() || !platform::IsPathSeparator(full.back())))
        full += platform::PathSeparator();
    return full;
}

// The directory part of prefix, without a separator at its end, and what
// follows it.
void SplitPrefix(const std::string& prefix, std::string& directory, std::string& stem) {
    // "/t/cup" gives the directory "/t" and the stem "cup"; "/t/cup/" gives "/t/cup" and an empty
    // stem.
    size_t last = std::string::npos;
    for (size_t k = 0; k < prefix.size(); ++k) {
        if (platform::IsPathSeparator(prefix[k])) last = k;
    }
    if (last == std::string::npos) {
        directory = platform::CurrentDirectory();
        stem = prefix;
        return;
    }
    // The root keeps its separator.
    directory = prefix.substr(0, last == 0 ? 1 : last);
    stem = prefix.substr(last + 1);
}

// Nine digits at most keep the number below 1000000000, so it fits uint32_t and std::stoul does
// not throw in Parse.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CGameFolder::CGameFolder(const std::string& filesPath, const std::string& identity)
    : m_identity(identity) {
    std::string directory;
    std::string stem;
    SplitPrefix(AbsolutePrefix(filesPath), directory, stem);
    // InDirectory joins to m_directory, so the parent has to stand there first; the next line
    // replaces it with the folder itself. From "/t/cup" and "ab12" comes "/t/cupgames-ab12". The
    // stem is now part of the folder's name, so m_stem is not set and the files inside go without
    // it.
    m_directory = directory;
    m_directory = InDirectory(stem + FolderName(identity));
    m_prefix = m_directory + platform::PathSeparator();
}

// Here the stem stays in front of each game file: with "/t/cup" game 7 has "/t/cupg7.PGN". m_stem
// is kept so that Parse can take it off again.
CGameFolder CGameFolder::Legacy(const std::string& filesPath) {
    CGameFolder folder;
    folder.m_prefix = AbsolutePrefix(filesPath);
    SplitPrefix(folder.m_prefix, folder.m_directory, folder.m_stem);
    return folder;
}

std::string CGameFolder::NewIdentity() {
    // Makes the seeds of two calls in one process differ even when the clocks have not moved on.
    // The clocks are mixed in because the standard lets random_device be a plain pseudo-random
    // generator.
    static std::atomic<uint64_t> counter{0};
    std::random_device device;
    uint64_t seed = (uint64_t{device()} << 32) ^ device();
    seed ^= static_cast<uint64_t>(platform::Now()) * 0x9E3779B97F4A7C15ull;
    seed ^= static_cast<uint64_t>(platform::MonotonicMilliseconds()) << 20;
    seed += ++counter * 0xBF58476D1CE4E5B9ull;
    std::mt19937_64 mix(seed);
    const char* const digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string identity;
    // Eight of 36 characters give about 2.8 million million identities, all of which IsIdentity
    // accepts. The disk is not searched for one already in use.
    for (int k = 0; k < 8; ++k) identity += digits[mix() % 36];
    return identity;
}

// Capitals, points and separators are refused, so an identity stays a single part of a path and
// two of them cannot differ in letter case alone.
bool CGameFolder::IsIdentity(const std::string& text) {
    return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

std::string CGameFolder::FolderName(const std::string& identity) {
    return kFolderPrefix + identity;
}

// identity is written only on success. "games-" with nothing behind it is refused, since an empty
// text is no identity.
bool CGameFolder::IdentityOfFolder(const std::string& name, std::string& identity) {
    const std::string prefix = kFolderPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    if (!IsIdentity(rest)) return false;
    identity = rest;
    return true;
}

std::string CGameFolder::Name(uint32_t number, const char* extension) const {
    return m_prefix + "g" + std::to_string(number) + extension;
}

std::string CGameFolder::InDirectory(const std::string& name) const {
    const bool separator = !m_directory.empty() && platform::IsPathSeparator(m_directory.back());
    return m_directory + (separator ? "" : std::string(1, platform::PathSeparator())) + name;
}

// Built from the directory, not the prefix, so a legacy stem does not appear: with "/t/cup" game 7
// writes "/t/g7.debug".
std::string CGameFolder::DebugFile(uint32_t number) const {
    return InDirectory(OwnDebugFileName(number));
}

std::string CGameFolder::SharedDebugFile() const { return InDirectory("winboard.debug"); }

std::string CGameFolder::OwnDebugFileName(uint32_t number) {
    return "g" + std::to_string(number) + ".debug";
}

// The second number is the run's length, not its last game: a run of three games from game 5 has
// "g5-3.BAT".
std::string CGameFolder::RunBatchFile(uint32_t first, uint32_t length) const {
    return m_prefix + "g" + std::to_string(first) + "-" + std::to_string(length) + ".BAT";
}

std::string CGameFolder::RunPgnFile(uint32_t first, uint32_t length) const {
    return m_prefix + "g" + std::to_string(first) + "-" + std::to_string(length) + ".PGN";
}

std::string CGameFolder::RunDebugFile(uint32_t first, uint32_t length) const {
    return InDirectory(RunDebugFileName(first, length));
}

std::string CGameFolder::RunDebugFileName(uint32_t first, uint32_t length) {
    return "g" + std::to_string(first) + "-" + std::to_string(length) + ".debug";
}

std::vector<std::string> CGameFolder::RunFiles() const {
    std::vector<std::string> names;
    std::vector<std::string> files;
    if (IsLegacy() || !platform::ListDirectory(m_directory, names)) return files;
    for (const std::string& name : names) {
        // "g<first>-<length>" and one of the run's extensions.
        const size_t dash = name.find('-');
        const size_t dot = name.find('.');
        // For "g5-3.PGN" the dash is at 2 and the point at 4, which leaves "5" and "3" to test.
        // The order of dash and point is checked before the lengths are worked out, as an unsigned
        // difference would wrap.
        if (name.size() < 2 || name[0] != 'g' || dash == std::string::npos ||
            dot == std::string::npos || dash > dot || !AllDigits(name.substr(1, dash - 1)) ||
            !AllDigits(name.substr(dash + 1, dot - dash - 1)))
            continue;
        // Runs from the first point to the end, so "g5-3.PGN.harvest" is not listed.
        const std::string extension = name.substr(dot);
        if (extension == ".BAT" || extension == ".PGN" || extension == ".debug")
            files.push_back(InDirectory(name));
    }
    return files;
}

// Takes a name apart into game number and kind. With the stem "cup", "cupg12.PGN" gives 12 and
// kPgn. A run's "g5-3.PGN" fails the digit test and is not mistaken for a game. number is left
// alone when the answer is kNone.
CGameFolder::EKind CGameFolder::Parse(const std::string& name, uint32_t& number) const {
    if (name.compare(0, m_stem.size(), m_stem) != 0) return kNone;
    const std::string rest = name.substr(m_stem.size());
    if (rest.size() < 2 || rest[0] != 'g') return kNone;
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || !AllDigits(rest.substr(1, dot - 1))) return kNone;
    const std::string extension = rest.substr(dot);
    static const struct {
        const char* extension;
        EKind kind;
    } kKinds[] = {{".BAT", kBatch},
                  {".PGN", kPgn},
                  {".state", kRecord},
                  {".PGN.harvest", kHarvestJournal},
                  {".slurm", kSlurmLog}};
    EKind kind = kNone;
    for (const auto& known : kKinds) {
        if (extension == known.extension) kind = known.kind;
    }
    // Debug files are named without the stem of a legacy FilesPath.
    if (extension == ".debug" && m_stem.empty()) kind = kDebug;
    if (kind == kNone) return kNone;
    number = static_cast<uint32_t>(std::stoul(rest.substr(1, dot - 1)));
    return kind;
}

std::vector<uint32_t> CGameFolder::RecordNumbers() const {
    std::vector<std::string> names;
    std::vector<uint32_t> numbers;
    if (!platform::ListDirectory(m_directory, names)) return numbers;
    for (const std::string& name : names) {
        uint32_t number = 0;
        if (Parse(name, number) == kRecord) numbers.push_back(number);
    }
    // Puts the games in order of number, 2 before 10, whatever order the directory listing had.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A plain comparison of text: path must be written in the same absolute form as m_prefix. The
// prefix alone is not held, nor is a file in a directory further down.
bool CGameFolder::Holds(const std::string& path) const {
    return path.size() > m_prefix.size() && path.compare(0, m_prefix.size(), m_prefix) == 0 &&
           path.find_first_of("/\\", m_prefix.size()) == std::string::npos;
}

bool CGameFolder::Make() const {
    // A legacy directory is the one FilesPath names and may hold other files, so it is only
    // checked here, and RemoveIfEmpty leaves it alone.
    if (IsLegacy()) return platform::IsDirectory(m_directory);
    return platform::MakeDirectories(m_directory);
}

void CGameFolder::RemoveIfEmpty() const {
    if (!IsLegacy()) platform::RemoveEmptyDirectory(m_directory);
}

// The batch file and the harvest journal go in any case, the PGN file and the record only when
// asked for. Debug files are not touched, and files that do not exist are passed over.
void CGameFolder::DeleteGameFiles(uint32_t number, bool withPgn, bool withRecord) const {
    std::vector<std::string> files = {BatchFile(number), HarvestJournalPath(PgnFile(number))};
    if (withPgn) files.push_back(PgnFile(number));
    if (withRecord) files.push_back(RecordFile(number));
    for (const std::string& file : files) {
        if (platform::Exists(file)) platform::DeleteFile(file);
    }
}

// In automatic mode only a game with an open result keeps its output; a mode other than these two
// keeps none.
bool CGameFolder::KeepsDebugOutput(int32_t mode, int32_t result) {
    return mode == kDebugFilesAlways || (mode == kDebugFilesAuto && IsOpenResult(result));
}

// Legacy serves here only to split FilesPath into directory and stem. With "/t/cup" the entry
// "cupgames-ab12" gives "ab12", while "games-ab12" belongs to another FilesPath and is skipped.
std::vector<std::string> CGameFolder::IdentitiesIn(const std::string& filesPath) {
    const CGameFolder here = Legacy(filesPath);
    std::vector<std::string> names;
    std::vector<std::string> identities;
    if (!platform::ListDirectory(here.m_directory, names)) return identities;
    for (const std::string& name : names) {
        std::string identity;
        if (name.compare(0, here.m_stem.size(), here.m_stem) != 0 ||
            !IdentityOfFolder(name.substr(here.m_stem.size()), identity))
            continue;
        const CGameFolder folder(filesPath, identity);
        // A plain file may bear such a name too, so only directories count.
        if (platform::IsDirectory(folder.m_directory)) identities.push_back(identity);
    }
    return identities;
}
