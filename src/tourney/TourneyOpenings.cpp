// Opening suites: the variables that choose them, the assignment of an
// opening to each pairing as its games are created, and the block of the
// tourney file that keeps both.
#include <climits>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "tourney/Tourney.h"

namespace {

const char* const kOpeningsMark = "OPENINGS";

const char* FormatWord(EOpeningFormat format) {
    return COpeningSuite::IsPositionFormat(format) ? "positions" : "games";
}

}  // namespace

ESetResult CTourney::SetOpeningVariable(const std::string& name, const std::string& value) {
    if (EqualsNoCase(name, "Openings")) {
        if (value.empty() || EqualsNoCase(value, "none")) {
            OpeningsFile.clear();
            m_openingSuite = COpeningSuite();
            g_pOutput->Print("No opening suite: new games start from the initial position.\n");
            return ESetResult::kSet;
        }
        // The GUI reads the file in the files directory: the name is made
        // absolute here, where it was found.
        std::string full;
        if (!platform::FullPath(value, full)) full = value;
        COpeningSuite suite;
        // The batch file quotes the name with double quotes: one inside it
        // would end the GUI's option early.
        if (full.find('"') != std::string::npos) {
            g_pOutput->Printf("Opening suite '%s' refused: its name holds a double quote.\n",
                              value.c_str());
            return ESetResult::kRefused;
        }
        if (!suite.ReadFile(full)) {
            g_pOutput->Printf("Opening suite '%s' refused: %s.\n", value.c_str(),
                              suite.Error().c_str());
            return ESetResult::kRefused;
        }
        OpeningsFile = full;
        OpeningsNext = 0;
        m_openingSuite = suite;
        m_openingSuiteWarned = false;
        // The count as text: the Windows build's printf knows no %zu.
        g_pOutput->Printf("Opening suite '%s': %s %s.\n", value.c_str(),
                          std::to_string(suite.Count()).c_str(), FormatWord(suite.Format()));
        if (!m_games.empty()) {
            g_pOutput->Print(
                "The games created before keep their openings; the suite is for games created "
                "from now on.\n");
        }
        return ESetResult::kSet;
    }
    if (EqualsNoCase(name, "OpeningOrder")) {
        switch (LowerAscii(value.empty() ? '\0' : value[0])) {
            case 's':
                OpeningsRandom = false;
                return ESetResult::kSet;
            case 'r':
                OpeningsRandom = true;
                // A seed of its own, kept in the tourney: Load, Replay and
                // a restart after a crash give every game the same opening.
                if (OpeningsSeed == 0)
                    OpeningsSeed = static_cast<uint32_t>(Random() * 32768 + Random()) + 1;
                g_pOutput->Printf("Openings in random order, seed %u.\n", OpeningsSeed);
                return ESetResult::kSet;
            default:
                g_pOutput->Print("OpeningOrder must begin with s (sequential) or r (random).\n");
                return ESetResult::kRefused;
        }
    }
    if (EqualsNoCase(name, "OpeningSeed")) {
        int32_t seed = -1;
        if (!TryReadDecimal(value, seed) || seed < 0) {
            g_pOutput->Printf("OpeningSeed must be a number from 0 to %d.\n", INT32_MAX);
            return ESetResult::kRefused;
        }
        OpeningsSeed = static_cast<uint32_t>(seed);
        return ESetResult::kSet;
    }
    return ESetResult::kUnknownName;
}

void CTourney::ShowOpeningVariables() const {
    if (OpeningsFile.empty() && !OpeningsRandom && OpeningsSeed == 0) return;
    const std::pair<const char*, std::string> lines[] = {
        {"Openings", OpeningsFile},
        {"OpeningOrder", OpeningsRandom ? "RANDOM" : "SEQUENTIAL"},
        {"OpeningSeed", FormatNumber(OpeningsSeed)},
    };
    for (const auto& [label, text] : lines) {
        g_pOutput->Printf("    %-15s     %-s\n", label, text.c_str());
    }
}

void CTourney::GiveNextOpening(const std::vector<size_t>& positions) {
    if (OpeningsFile.empty() || positions.empty()) return;
    // A suite that could not be read at Load is tried again now.
    if (m_openingSuite.Count() == 0 && !m_openingSuite.ReadFile(OpeningsFile)) {
        if (!m_openingSuiteWarned) {
            g_pOutput->Printf(
                "Opening suite '%s' can't be used (%s): the new games start from the initial "
                "position.\n",
                OpeningsFile.c_str(), m_openingSuite.Error().c_str());
        }
        m_openingSuiteWarned = true;
        return;
    }
    const uint32_t count = static_cast<uint32_t>(m_openingSuite.Count());
    const uint32_t opening =
        m_openingOrder.OpeningAt(OpeningsNext, count, OpeningsRandom, OpeningsSeed);
    ++OpeningsNext;
    for (size_t position : positions) {
        if (position >= m_games.size()) continue;
        m_games[position].OpeningFile = OpeningsFile;
        m_games[position].OpeningIndex = m_openingSuite.FileIndex(opening);
    }
}

void CTourney::WriteOpenings() {
    size_t withOpening = 0;
    for (const CGame& game : m_games) withOpening += game.OpeningIndex != 0;
    if (OpeningsFile.empty() && !OpeningsRandom && OpeningsSeed == 0 && OpeningsNext == 0 &&
        withOpening == 0) {
        return;
    }
    WriteLine(kOpeningsMark);
    WriteString(OpeningsFile);
    WriteInt(OpeningsRandom ? 1 : 0);
    WriteInt(OpeningsSeed);
    WriteInt(static_cast<int64_t>(OpeningsNext));
    WriteInt(static_cast<int64_t>(withOpening));
    for (const CGame& game : m_games) {
        if (game.OpeningIndex == 0) continue;
        WriteInt(game.Number);
        WriteInt(game.OpeningIndex);
        WriteString(game.OpeningFile);
    }
}

bool CTourney::ReadOpenings(SOpeningVariables& variables, std::vector<CGame>& games) {
    CLineStream* stream = Stream();
    if (stream == nullptr) return false;
    // Other blocks may stand before or after this one: it is found by its
    // mark, and the reading position is left where it was for them.
    const size_t resume = stream->next;
    const bool failedBefore = stream->failed;
    size_t mark = resume;
    while (mark < stream->lines.size() && stream->lines[mark] != kOpeningsMark) ++mark;
    if (mark >= stream->lines.size()) return true;
    stream->next = mark + 1;
    int64_t random = -1;
    int64_t seed = -1;
    int64_t next = -1;
    int64_t count = -1;
    ReadString(variables.file);
    ReadInt(random);
    ReadInt(seed);
    ReadInt(next);
    ReadInt(count);
    bool ok = ReadOk() && (random == 0 || random == 1) && seed >= 0 && seed <= UINT32_MAX &&
              next >= 0 && count >= 0 && static_cast<uint64_t>(count) <= games.size();
    for (int64_t k = 0; ok && k < count; ++k) {
        int64_t number = -1;
        int64_t index = -1;
        std::string file;
        ReadInt(number);
        ReadInt(index);
        ReadString(file);
        // Set refuses names with a double quote, which the batch file could
        // not quote.
        ok = ReadOk() && index > 0 && index <= UINT32_MAX && !file.empty() &&
             file.find('"') == std::string::npos;
        CGame* game = nullptr;
        for (CGame& candidate : games) {
            if (ok && candidate.Number == number) {
                game = &candidate;
                break;
            }
        }
        ok = ok && game != nullptr;
        if (ok) {
            game->OpeningIndex = static_cast<uint32_t>(index);
            game->OpeningFile = file;
        }
    }
    variables.random = random == 1;
    variables.seed = static_cast<uint32_t>(seed);
    variables.next = static_cast<uint64_t>(next);
    stream->next = resume;
    stream->failed = failedBefore;
    return ok;
}

void CTourney::TakeOpenings(const SOpeningVariables& variables) {
    OpeningsFile = variables.file;
    OpeningsRandom = variables.random;
    OpeningsSeed = variables.seed;
    OpeningsNext = variables.next;
    m_openingSuite = COpeningSuite();
    m_openingSuiteWarned = false;
    if (OpeningsFile.empty()) return;
    if (!m_openingSuite.ReadFile(OpeningsFile)) {
        g_pOutput->Printf(
            "Opening suite '%s' can't be used (%s): games created now start from the initial "
            "position.\n",
            OpeningsFile.c_str(), m_openingSuite.Error().c_str());
        m_openingSuiteWarned = true;
    }
}
