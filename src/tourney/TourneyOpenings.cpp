// Opening suites in the tourney: the calls into its COpeningAssignment, the
// check that a harvested game began with its opening, and the blocks of the
// tourney file that keep both.
#include <algorithm>
#include <climits>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "openings/OpeningCheck.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

const char* const kOpeningsMark = "OPENINGS";
const char* const kMissedMark = "OPENINGS NOT PLAYED";
const char* const kLimitsMark = "OPENING LIMITS";
// The games a Load announcement names one by one before it counts the rest.
constexpr size_t kNamedAtLoad = 10;

// Moves the reading position of stream to the line after mark, searched
// from the current position; false when there is none.
bool FindMark(CLineStream& stream, const char* mark) {
    size_t at = stream.next;
    while (at < stream.lines.size() && stream.lines[at] != mark) ++at;
    if (at >= stream.lines.size()) return false;
    stream.next = at + 1;
    return true;
}

CGame* FindGameIn(std::vector<CGame>& games, int64_t number) {
    for (CGame& game : games) {
        if (game.Number == number) return &game;
    }
    return nullptr;
}

// The block of OpeningPlies, OpeningStart and the plies of each game whose
// line is cut: the mark, the two variables, the count of such games, then
// the number and the plies of each. Written only when one of them is not
// at its default, so that other files stay as they were.
void WriteLimits(CPersistent& file, const SOpeningVariables& variables,
                 const std::vector<CGame>& games) {
    auto cut = [](const CGame& game) { return game.OpeningIndex != 0 && game.OpeningPlies != 0; };
    const auto count = std::count_if(games.begin(), games.end(), cut);
    if (variables.plies == 0 && variables.start == 1 && count == 0) return;
    file.WriteLine(kLimitsMark);
    file.WriteInt(variables.plies);
    file.WriteInt(variables.start);
    file.WriteInt(count);
    for (const CGame& game : games) {
        if (!cut(game)) continue;
        file.WriteInt(game.Number);
        file.WriteInt(game.OpeningPlies);
    }
}

// Reads the block of WriteLimits into variables and games, when the file
// holds one after the reading position. False, with why, when it is
// damaged.
bool ReadLimits(CPersistent& file, CLineStream& stream, SOpeningVariables& variables,
                std::vector<CGame>& games, std::string& why) {
    if (!FindMark(stream, kLimitsMark)) return true;
    const size_t blockLine = stream.next;
    int64_t plies = -1;
    int64_t start = -1;
    int64_t count = -1;
    file.ReadInt(plies);
    file.ReadInt(start);
    file.ReadInt(count);
    bool ok = file.ReadOk() && plies >= 0 && plies <= INT32_MAX && start >= 1 &&
              start <= INT32_MAX && count >= 0 && static_cast<uint64_t>(count) <= games.size();
    for (int64_t k = 0; ok && k < count; ++k) {
        int64_t number = -1;
        int64_t gamePlies = -1;
        file.ReadInt(number);
        file.ReadInt(gamePlies);
        CGame* game = file.ReadOk() ? FindGameIn(games, number) : nullptr;
        ok = game != nullptr && gamePlies >= 1 && gamePlies <= INT32_MAX;
        if (ok) game->OpeningPlies = static_cast<uint32_t>(gamePlies);
    }
    if (!ok) {
        why = "line " + std::to_string(blockLine) + ": the block of opening limits is damaged";
        return false;
    }
    variables.plies = static_cast<uint32_t>(plies);
    variables.start = static_cast<uint32_t>(start);
    return true;
}

}  // namespace

ESetResult CTourney::SetOpeningVariable(const std::string& name, const std::string& value) {
    return m_openings.SetVariable(name, value, !m_games.empty(), [this]() {
        return static_cast<uint32_t>(Random() * 32768 + Random()) + 1;
    });
}

void CTourney::ShowOpeningVariables() const { m_openings.ShowVariables(); }

void CTourney::GiveNextOpening(const std::vector<size_t>& positions) {
    if (positions.empty()) return;
    SOpeningChoice choice;
    if (!m_openings.TakeNext(choice)) return;
    for (size_t position : positions) {
        if (position >= m_games.size()) continue;
        m_games[position].OpeningFile = choice.file;
        m_games[position].OpeningIndex = choice.index;
        m_games[position].OpeningPlies = choice.plies;
    }
}

std::string CTourney::CheckOpeningPlayed(uint32_t number, const std::string& pgnText) {
    CGame* found = MutableGame(number);
    if (found == nullptr) return std::string();
    CGame& game = *found;
    game.OpeningMissed = false;
    if (game.OpeningIndex == 0) return std::string();
    SOpeningLine opening;
    std::string why;
    if (!m_openings.ReadOpening(game.OpeningFile, game.OpeningIndex, opening, why)) {
        // The GUI could not have played it either.
        game.OpeningMissed = true;
        return MissedOpeningText(game) + "\nIts suite " + why + ".";
    }
    // The GUI was given the line's first plies only.
    if (game.OpeningPlies != 0 && opening.moves.size() > game.OpeningPlies)
        opening.moves.resize(game.OpeningPlies);
    if (GameBeganWithOpening(pgnText, opening, why)) return std::string();
    game.OpeningMissed = true;
    return MissedOpeningText(game) + "\n" + why;
}

std::string CTourney::MissedOpeningText(const CGame& game) const {
    std::string text = FormatText("Game %u did not start from its opening (%s)", game.Number,
                                  game.OpeningText().c_str());
    if (g_pSettings->SaveDebugFiles == kDebugFilesNever) return text + ".";
    return text + ": see " + GameFolder().DebugFile(game.Number) + ".";
}

std::string CTourney::MissedOpeningsNote() const {
    std::string numbers;
    size_t count = 0;
    for (const CGame& game : m_games) {
        if (!game.IsReady() || !game.OpeningMissed) continue;
        numbers += (count == 0 ? "" : ", ") + std::to_string(game.Number);
        ++count;
    }
    if (count == 0) return std::string();
    return std::string(count == 1 ? "Game " : "Games ") + numbers + " did not start from " +
           (count == 1 ? "its opening" : "their openings") + " (Game <n> tells more).\n";
}

void CTourney::WriteOpenings() {
    size_t withOpening = 0;
    size_t missed = 0;
    for (const CGame& game : m_games) {
        withOpening += game.OpeningIndex != 0;
        missed += game.OpeningMissed;
    }
    if (m_openings.AnythingSet() || withOpening != 0) {
        const SOpeningVariables& variables = m_openings.Variables();
        WriteLine(kOpeningsMark);
        WriteString(variables.file);
        WriteInt(variables.random ? 1 : 0);
        WriteInt(variables.seed);
        WriteInt(static_cast<int64_t>(variables.next));
        WriteInt(static_cast<int64_t>(withOpening));
        for (const CGame& game : m_games) {
            if (game.OpeningIndex == 0) continue;
            WriteInt(game.Number);
            WriteInt(game.OpeningIndex);
            WriteString(game.OpeningFile);
        }
    }
    WriteLimits(*this, m_openings.Variables(), m_games);
    if (missed == 0) return;
    WriteLine(kMissedMark);
    WriteInt(static_cast<int64_t>(missed));
    for (const CGame& game : m_games) {
        if (game.OpeningMissed) WriteInt(game.Number);
    }
}

bool CTourney::ReadOpenings(SOpeningVariables& variables, std::vector<CGame>& games,
                            std::string& why) {
    CLineStream* stream = Stream();
    if (stream == nullptr) return false;
    // Other blocks may stand before or after these: each is found by its
    // mark, and the reading position is left where it was for them.
    const size_t resume = stream->next;
    const bool failedBefore = stream->failed;
    bool ok = true;
    if (FindMark(*stream, kOpeningsMark)) {
        const size_t blockLine = stream->next;
        int64_t random = -1;
        int64_t seed = -1;
        int64_t next = -1;
        int64_t count = -1;
        ReadString(variables.file);
        ReadInt(random);
        ReadInt(seed);
        ReadInt(next);
        ReadInt(count);
        ok = ReadOk() && (random == 0 || random == 1) && seed >= 0 && seed <= UINT32_MAX &&
             next >= 0 && count >= 0 && static_cast<uint64_t>(count) <= games.size();
        if (!ok) why = "line " + std::to_string(blockLine) + ": the openings block is damaged";
        for (int64_t k = 0; ok && k < count; ++k) {
            int64_t number = -1;
            int64_t index = -1;
            std::string file;
            const size_t entryLine = stream->next + 1;
            ReadInt(number);
            ReadInt(index);
            ReadString(file);
            // Set refuses names with a double quote, which the batch file
            // could not quote.
            ok = ReadOk() && index > 0 && index <= UINT32_MAX && !file.empty() &&
                 file.find('"') == std::string::npos;
            CGame* game = ok ? FindGameIn(games, number) : nullptr;
            if (!ok) {
                why = "line " + std::to_string(entryLine) + ": a game's opening is damaged";
            } else if (game == nullptr) {
                ok = false;
                why = "line " + std::to_string(entryLine) + ": the openings block names game " +
                      std::to_string(number) + ", which the file does not hold";
            } else {
                game->OpeningIndex = static_cast<uint32_t>(index);
                game->OpeningFile = file;
            }
        }
        variables.random = random == 1;
        variables.seed = static_cast<uint32_t>(seed);
        variables.next = static_cast<uint64_t>(next);
    }
    stream->next = resume;
    ok = ok && ReadLimits(*this, *stream, variables, games, why);
    stream->next = resume;
    if (ok && FindMark(*stream, kMissedMark)) {
        const size_t blockLine = stream->next;
        int64_t count = -1;
        ReadInt(count);
        ok = ReadOk() && count >= 0 && static_cast<uint64_t>(count) <= games.size();
        for (int64_t k = 0; ok && k < count; ++k) {
            int64_t number = -1;
            ReadInt(number);
            CGame* game = ReadOk() ? FindGameIn(games, number) : nullptr;
            ok = game != nullptr;
            if (ok) game->OpeningMissed = true;
        }
        if (!ok) {
            why = "line " + std::to_string(blockLine) +
                  ": the block of games that missed their openings is damaged";
        }
    }
    stream->next = resume;
    stream->failed = failedBefore;
    return ok;
}

void CTourney::TakeOpenings(const SOpeningVariables& variables) {
    m_openings.Take(variables);
    std::vector<std::string> named;
    size_t wrappedGames = 0;
    for (CGame& game : m_games) {
        uint32_t wrapped = 0;
        size_t count = 0;
        if (game.OpeningIndex == 0 || game.IsReady() ||
            !m_openings.Wrap(game.OpeningFile, game.OpeningIndex, wrapped, count)) {
            continue;
        }
        if (++wrappedGames <= kNamedAtLoad) {
            g_pOutput->Printf(
                "Game %u: '%s' holds no opening %u (%s openings): it takes opening %u.\n",
                game.Number, game.OpeningFile.c_str(), game.OpeningIndex,
                std::to_string(count).c_str(), wrapped);
        }
        game.OpeningIndex = wrapped;
        // Its batch file would still ask the GUI for the old index.
        if (game.Status == kStatusSpooled) WriteBatchFile(game.Number, g_pSettings->Slots > 1);
    }
    if (wrappedGames == kNamedAtLoad + 1) {
        g_pOutput->Print("1 more game took an opening wrapped around its suite.\n");
    } else if (wrappedGames > kNamedAtLoad) {
        g_pOutput->Printf("%s more games took openings wrapped around their suites.\n",
                          std::to_string(wrappedGames - kNamedAtLoad).c_str());
    }
}
