/*
 * Turns a game record into lines of "key value" text and back, and writes or reads that text as a
 * file. ParseGameRecord checks the mark, cuts each line at its first blank and has TakeLine store
 * the value in a fresh record, which reaches the caller only when the whole text was accepted.
 * Writer and reader share the mark and the step names, but the keys are spelled out on both sides:
 * a key added to FormatGameRecord alone makes its records unreadable, since TakeLine refuses keys
 * it does not know. Line order matters only for hooks, whose "order" and "var" lines belong to the
 * "hook" line before them.
 */
#include "gamefiles/GameRecord.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "gamefiles/GameFolder.h"
#include "platform/Platform.h"

namespace {

// The first line of a record must equal this exactly, so changing it makes the records already on
// disk unreadable.
const char* const kMark = "ZORV_GAME_STATE";

// Indexed by SGameRecord::EStep when writing, and the index is cast back to EStep when reading:
// the order must stay that of the enum, and ReadStep's bound must grow with it.
const char* const kStepNames[] = {"started", "harvesting", "harvested"};

// A whole decimal number of at most 18 digits, optionally negative.
bool ReadNumber(const std::string& text, int64_t& value) {
    size_t k = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone "-". Eighteen digits stay below the int64_t limit of about
    // 9.2e18, so the loop below cannot overflow.
    if (k == text.size() || text.size() - k > 18) return false;
    int64_t read = 0;
    for (; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        read = read * 10 + (text[k] - '0');
    }
    value = text[0] == '-' ? -read : read;
    return true;
}

bool ReadCount(const std::string& text, uint32_t& value) {
    int64_t read = 0;
    // The range is tested in 64 bits before narrowing: 4294967296 is refused here, where a plain
    // cast would turn it into 0.
    if (!ReadNumber(text, read) || read < 0 || read > UINT32_MAX) return false;
    value = static_cast<uint32_t>(read);
    return true;
}

// The game line: number, round and sub-round.
bool ReadGameLine(const std::string& text, SGameRecord& record) {
    std::istringstream words(text);
    std::string number;
    std::string round;
    std::string subRound;
    std::string more;
    // Exactly three words are accepted; a fourth makes the line invalid. A failure may leave some
    // fields set, which does no harm because ParseGameRecord drops its local record.
    return static_cast<bool>(words >> number >> round >> subRound) && !(words >> more) &&
           ReadCount(number, record.number) && ReadCount(round, record.round) &&
           ReadCount(subRound, record.subRound);
}

bool ReadStep(const std::string& text, SGameRecord::EStep& step) {
    for (int k = 0; k < 3; ++k) {
        if (text == kStepNames[k]) {
            step = static_cast<SGameRecord::EStep>(k);
            return true;
        }
    }
    return false;
}

// One "key value" line into the record; false for a line it does not know
// or a value it cannot take. seen collects the keys that must be there.
bool TakeLine(const std::string& key, const std::string& value, SGameRecord& record,
              std::set<std::string>& seen) {
    int64_t number = 0;
    if (key == "tourney") {
        // An empty identity is refused too, which is why FormatGameRecord leaves the line out for
        // a record without one.
        if (!CGameFolder::IsIdentity(value)) return false;
        record.identity = value;
    } else if (key == "file") {
        record.tourneyFile = value;
    } else if (key == "event") {
        record.event = value;
    } else if (key == "pgn") {
        record.tourneyPgn = value;
    } else if (key == "game") {
        if (!ReadGameLine(value, record)) return false;
    } else if (key == "white") {
        record.white = value;
    } else if (key == "black") {
        record.black = value;
    } else if (key == "step") {
        if (!ReadStep(value, record.step)) return false;
    } else if (key == "handle") {
        record.handle = value;
    } else if (key == "debug") {
        record.debugPath = value;
    } else if (key == "own") {
        if (value != "0" && value != "1") return false;
        record.ownDebugFile = value == "1";
    } else if (key == "started") {
        if (!ReadNumber(value, record.startedAt)) return false;
    } else if (key == "run") {
        std::istringstream words(value);
        std::string first, place, length, more;
        // The place must lie within the run: "5 2 4" is the second of four games in the run that
        // begins with game 5, while "5 5 4" is refused. A length below 2 is refused because a game
        // of its own gets no run line.
        if (!(words >> first >> place >> length) || (words >> more) ||
            !ReadCount(first, record.runFirst) || !ReadCount(place, record.runPlace) ||
            !ReadCount(length, record.runLength) || record.runLength < 2 || record.runPlace < 1 ||
            record.runPlace > record.runLength)
            return false;
    } else if (key == "runpgn") {
        record.runPgn = value;
    } else if (key == "offset") {
        if (!ReadNumber(value, record.pgnOffset)) return false;
    } else if (key == "appended") {
        if (value != "0" && value != "1") return false;
        record.appended = value == "1";
    } else if (key == "result") {
        if (!ReadNumber(value, number) || number < 0 || number > 255) return false;
        record.result = static_cast<int32_t>(number);
    } else if (key == "hook") {
        if (value.empty()) return false;
        // Opens a new hook; the "order" and "var" lines that follow fill in the last one opened,
        // so hooks keep the order of their lines.
        record.hooks.emplace_back();
        record.hooks.back().name = value;
    } else if (key == "order") {
        if (record.hooks.empty() || !ReadNumber(value, number) || number < 0) return false;
        record.hooks.back().order = static_cast<uint64_t>(number);
    } else if (key == "var") {
        // Cut at the first blank, so the value may hold blanks but the name may not: "PATH a b"
        // gives PATH and "a b". An empty value still needs the blank after the name.
        const size_t blank = value.find(' ');
        if (record.hooks.empty() || blank == 0 || blank == std::string::npos) return false;
        record.hooks.back().variables.push_back({value.substr(0, blank), value.substr(blank + 1)});
    } else {
        return false;
    }
    // Reached only by an accepted line. A repeated key is no error: a single value is overwritten
    // by the later line, while hooks and variables add up.
    seen.insert(key);
    return true;
}

}  // namespace

std::string FormatGameRecord(const SGameRecord& record) {
    std::string text = std::string(kMark) + "\n";
    if (!record.identity.empty()) text += "tourney " + record.identity + "\n";
    text += "file " + record.tourneyFile + "\n";
    text += "event " + record.event + "\n";
    text += "pgn " + record.tourneyPgn + "\n";
    text += "game " + std::to_string(record.number) + " " + std::to_string(record.round) + " " +
            std::to_string(record.subRound) + "\n";
    text += "white " + record.white + "\n";
    text += "black " + record.black + "\n";
    text += std::string("step ") + kStepNames[record.step] + "\n";
    text += "handle " + record.handle + "\n";
    text += "debug " + record.debugPath + "\n";
    text += std::string("own ") + (record.ownDebugFile ? "1" : "0") + "\n";
    text += "started " + std::to_string(record.startedAt) + "\n";
    // Left out for a game of its own; the reader then keeps the default runLength of 1.
    if (record.runLength > 1) {
        text += "run " + std::to_string(record.runFirst) + " " + std::to_string(record.runPlace) +
                " " + std::to_string(record.runLength) + "\n";
        text += "runpgn " + record.runPgn + "\n";
    }
    text += "offset " + std::to_string(record.pgnOffset) + "\n";
    text += std::string("appended ") + (record.appended ? "1" : "0") + "\n";
    text += "result " + std::to_string(record.result) + "\n";
    for (const SHook& hook : record.hooks) {
        text += "hook " + hook.name + "\n";
        if (hook.order != 0) text += "order " + std::to_string(hook.order) + "\n";
        for (const SVariable& variable : hook.variables) {
            text += "var " + variable.name + " " + variable.value + "\n";
        }
    }
    return text;
}

bool ParseGameRecord(const std::string& text, SGameRecord& record) {
    std::istringstream lines(text);
    std::string line;
    // The comparison is exact and getline removes only the line feed, so a mark followed by a
    // carriage return is refused.
    if (!std::getline(lines, line) || line != kMark) return false;
    SGameRecord read;
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        // A line of a name or path never holds a line end: the text is cut
        // at each one when it is written.
        const size_t blank = line.find(' ');
        // A key with an empty value still has its blank, as in "handle ", so a line without one,
        // even an empty line, marks the text as damaged.
        if (blank == std::string::npos) return false;
        if (!TakeLine(line.substr(0, blank), line.substr(blank + 1), read, seen)) return false;
    }
    // The keys without which a game can't be identified or resumed. Others may be missing and
    // leave their defaults, such as -1 for the offset, which HarvestGame takes as no place
    // recorded.
    for (const char* key : {"event", "pgn", "game", "white", "black", "step"}) {
        if (seen.count(key) == 0) return false;
    }
    // The caller's record is touched only here, after the last check, so a failed parse leaves it
    // as it was.
    record = std::move(read);
    return true;
}

bool WriteGameRecord(const std::string& path, const SGameRecord& record) {
    return platform::ReplaceFile(path, FormatGameRecord(record));
}

bool ReadGameRecord(const std::string& path, SGameRecord& record) {
    if (!platform::CanOpenForReading(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    return ParseGameRecord(text, record);
}
