// The cells of the cross table's grid, one builder per tourney type.
#include <algorithm>

#include "base/Format.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

// The games of player in list order.
std::vector<const CGame*> GamesOf(const CTourney& tourney, uint32_t player) {
    std::vector<const CGame*> games;
    const CPlayer* found = tourney.FindPlayer(player);
    if (found == nullptr) return games;
    for (uint32_t position : found->GameIndices) {
        if (position < tourney.Games().size()) games.push_back(&tourney.Games()[position]);
    }
    return games;
}

const CGame* FirstGameInRound(const std::vector<const CGame*>& games, uint32_t round) {
    auto found = std::find_if(games.begin(), games.end(),
                              [round](const CGame* game) { return game->Round == round; });
    return found == games.end() ? nullptr : *found;
}

// Player's symbol for one game of a run of games against one opponent:
// " " unplayed, "1" won, "=" drawn, "0" lost (or both lost), "*" open.
// Adds the quarter points won to count and notes an open result.
char RunSymbol(const CGame& game, uint32_t player, uint32_t& count, bool& open) {
    if (!game.IsReady()) return ' ';
    count += game.ScoreOf(player);
    switch (game.Result) {
        case kResultDraw:
            return '=';
        case kResultWhiteWins:
            return player == game.White ? '1' : '0';
        case kResultBlackWins:
            return player == game.Black ? '1' : '0';
        case kResultBothLose:
            return '0';
        default:
            open = true;
            return '*';
    }
}

// The points of a run of games, "*" first when one of them is open.
std::string RunPoints(uint32_t count, bool open, const char* knownMark) {
    return (open ? "*" : knownMark) + FormatHalfPoints(count);
}

// A Swiss game seen from the side of player: "+" won, "=" drawn, "-" lost
// (or both lost), "*" open, " " unplayed.
char SwissSymbol(const CGame& game, uint32_t player) {
    if (!game.IsReady()) return ' ';
    const bool white = player == game.White;
    switch (game.Result) {
        case kResultWhiteWins:
            return white ? '+' : '-';
        case kResultBlackWins:
            return white ? '-' : '+';
        case kResultDraw:
            return '=';
        case kResultBothLose:
            return '-';
        default:
            return '*';
    }
}

}  // namespace

std::string CResultTable::FormatGridCell(uint32_t player, uint32_t key, bool html) const {
    std::string cell;
    switch (m_tourney.Type()) {
        case kTypeRoundRobin:
            cell = RoundRobinCell(player, key);
            break;
        case kTypeSwiss:
            cell = m_tourney.SubRounds() <= 1 ? SwissCell(player, key)
                                              : SwissSubRoundsCell(player, key, html);
            break;
        default:
            // The gauntlet's one-character cells are never padded.
            return GauntletCell(player, key);
    }
    if (!html && cell.size() < static_cast<size_t>(m_widths.cell))
        cell.insert(0, static_cast<size_t>(m_widths.cell) - cell.size(), ' ');
    return cell;
}

std::string CResultTable::RoundRobinCell(uint32_t player, uint32_t key) const {
    // With Sort the columns follow the rows, which hold the players by
    // standings position.
    uint32_t column = key;
    if (Sort) column = key <= m_displayOrder.size() ? m_displayOrder[key - 1] : 0;
    if (column == player) return std::string(static_cast<size_t>(std::max(m_widths.cell, 0)), 'X');
    std::string cell;
    uint32_t count = 0;
    bool open = false;
    bool anyReady = false;
    for (const CGame* game : GamesOf(m_tourney, player)) {
        if (game->Opponent(player) != column) continue;
        anyReady = anyReady || game->IsReady();
        const char symbol = RunSymbol(*game, player, count, open);
        if (!GridPoints) cell += symbol;
    }
    if (GridPoints && anyReady) cell = RunPoints(count, open, "");
    return cell;
}

std::string CResultTable::SwissCell(uint32_t player, uint32_t round) const {
    const CGame* game = FirstGameInRound(GamesOf(m_tourney, player), round);
    if (game == nullptr) return " ";
    const bool white = player == game->White;
    std::string cell(1, SwissSymbol(*game, player));
    cell += white ? 'W' : 'B';
    return cell + FormatNumber(DisplayPosition(white ? game->Black : game->White), 2, true);
}

std::string CResultTable::SwissSubRoundsCell(uint32_t player, uint32_t round, bool html) const {
    const std::vector<const CGame*> games = GamesOf(m_tourney, player);
    const CGame* first = FirstGameInRound(games, round);
    if (first == nullptr) return GridPoints ? "      " : "  ";
    const uint32_t opponent = first->Opponent(player);
    std::string cell = FormatNumber(DisplayPosition(opponent), 2, html) + " ";
    uint32_t count = 0;
    bool open = false;
    bool anyReady = false;
    for (const CGame* game : games) {
        if (game->Round != round || game->Opponent(player) != opponent) continue;
        anyReady = anyReady || game->IsReady();
        const char symbol = RunSymbol(*game, player, count, open);
        if (!GridPoints) cell += symbol;
    }
    if (GridPoints) cell += anyReady ? RunPoints(count, open, " ") : "    ";
    return cell;
}

std::string CResultTable::GauntletCell(uint32_t player, uint32_t round) const {
    if (player == m_tourney.GauntletPlayer()) return " ";
    const CGame* game = FirstGameInRound(GamesOf(m_tourney, player), round);
    if (game == nullptr) return std::string();
    if (!game->IsReady() || IsOpenResult(game->Result)) return "*";
    uint32_t count = 0;
    bool open = false;
    return std::string(1, RunSymbol(*game, player, count, open));
}
