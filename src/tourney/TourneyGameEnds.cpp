// How the games ended, kept in a block of the tourney file after the
// openings' blocks: "GAME ENDS", the counter of ends, the number of games,
// then one line per game. A game's line begins with its number, so that no
// termination text can pass for a block's mark.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "base/TextUtil.h"
#include "tourney/Tourney.h"

namespace {

const char* const kGameEndsMark = "GAME ENDS";

// number, kind, side charged, plies, seconds, order, and the text after one
// blank (none when it is empty).
std::string EndLine(const CGame& game) {
    const SGameEnd& end = game.End;
    std::string line =
        FormatText("%u %d %d %u %" PRId64 " %u", game.Number, static_cast<int>(end.kind),
                   static_cast<int>(end.charged), end.plies, end.seconds, end.order);
    return end.text.empty() ? line : line + " " + end.text;
}

// The line's number and end; false when it is not such a line.
bool ReadEndLine(const std::string& line, uint32_t& number, SGameEnd& end) {
    unsigned long long values[6] = {};
    long long seconds = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "%llu %llu %llu %llu %lld %llu%n", &values[0], &values[1],
                    &values[2], &values[3], &seconds, &values[5], &used) != 6 ||
        values[0] > UINT32_MAX || values[1] >= static_cast<unsigned>(kGameEndKinds) ||
        values[2] > static_cast<unsigned>(EGameSide::kBoth) || values[3] > UINT32_MAX ||
        seconds < -1 || values[5] > UINT32_MAX) {
        return false;
    }
    const std::string rest = line.substr(static_cast<size_t>(used));
    if (!rest.empty() && rest[0] != ' ') return false;
    number = static_cast<uint32_t>(values[0]);
    end.kind = static_cast<EGameEnd>(values[1]);
    end.charged = static_cast<EGameSide>(values[2]);
    end.plies = static_cast<uint32_t>(values[3]);
    end.seconds = seconds;
    end.order = static_cast<uint32_t>(values[5]);
    end.text = rest.empty() ? std::string() : rest.substr(1);
    return true;
}

}  // namespace

void CTourney::StampEnd(CGame& game, SGameEnd end) {
    end.order = ++m_endCounter;
    game.End = std::move(end);
}

void CTourney::WriteGameEnds() {
    const size_t count =
        static_cast<size_t>(std::count_if(m_games.begin(), m_games.end(), [](const CGame& g) {
            return g.End.kind != EGameEnd::kNone;
        }));
    if (count == 0) return;
    WriteLine(kGameEndsMark);
    WriteInt(m_endCounter);
    WriteInt(static_cast<int64_t>(count));
    for (const CGame& game : m_games) {
        if (game.End.kind != EGameEnd::kNone) WriteLine(EndLine(game));
    }
}

bool CTourney::ReadGameEnds(std::vector<CGame>& games, uint32_t& counter, std::string& why) {
    CLineStream* stream = Stream();
    if (stream == nullptr) return false;
    const size_t resume = stream->next;
    const bool failedBefore = stream->failed;
    counter = 0;
    size_t at = stream->next;
    while (at < stream->lines.size() && stream->lines[at] != kGameEndsMark) ++at;
    bool ok = true;
    if (at < stream->lines.size()) {
        const size_t blockLine = at + 1;
        stream->next = at + 1;
        int64_t stored = -1;
        int64_t count = -1;
        ReadInt(stored);
        ReadInt(count);
        ok = ReadOk() && stored >= 0 && stored <= UINT32_MAX && count >= 0 &&
             static_cast<uint64_t>(count) <= games.size();
        if (!ok) why = "line " + std::to_string(blockLine) + ": the block of game ends is damaged";
        counter = ok ? static_cast<uint32_t>(stored) : 0;
        for (int64_t k = 0; ok && k < count; ++k) {
            const size_t entryLine = stream->next + 1;
            std::string line;
            ReadString(line);
            uint32_t number = 0;
            SGameEnd end;
            CGame* game = nullptr;
            ok = ReadOk() && ReadEndLine(line, number, end);
            for (CGame& candidate : games) {
                if (ok && candidate.Number == number) game = &candidate;
            }
            if (!ok) {
                why = "line " + std::to_string(entryLine) + ": a game's end is damaged";
            } else if (game == nullptr) {
                ok = false;
                why = "line " + std::to_string(entryLine) + ": the block of game ends names game " +
                      std::to_string(number) + ", which the file does not hold";
            }
            if (!ok) break;
            counter = std::max(counter, end.order);
            game->End = std::move(end);
        }
    }
    stream->next = resume;
    stream->failed = failedBefore;
    return ok;
}
