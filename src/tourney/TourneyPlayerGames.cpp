// What the tourney knows of each of its players through the games: who has
// met whom, who plays in a round, the Swiss colour preference, and the
// opponents shown with a player's details.
#include <algorithm>

#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"

namespace {

// The mark before an opponent entry: the player's own result in that game.
char OpponentMark(const CGame& game, bool playerIsWhite) {
    switch (game.Result) {
        case kResultWhiteWins:
            return playerIsWhite ? '+' : '-';
        case kResultBlackWins:
            return playerIsWhite ? '-' : '+';
        case kResultDraw:
            return '=';
        default:
            return game.IsReady() ? '*' : ' ';
    }
}

}  // namespace

void CTourney::ShowPlayerDetails(const CPlayer& player) const {
    player.ShowDetails();
    std::string line = "\n    Opponents    : ";
    for (size_t entry = 0; entry < player.GameIndices.size(); ++entry) {
        uint32_t position = player.GameIndices[entry];
        if (position >= m_games.size()) continue;
        const CGame& game = m_games[position];
        bool isWhite = game.Black != player.Number;
        line += OpponentMark(game, isWhite);
        line += FormatText("%c%02u(%u) ", isWhite ? 'W' : 'B', isWhite ? game.Black : game.White,
                           position);
        // Entries from the ninth on share one second line, however many.
        if (entry == 7) line += "\n" + std::string(19, ' ');
    }
    g_pOutput->Print(line + "\n");
}

void CTourney::UpdateColourCode(CPlayer& player) {
    const std::vector<uint32_t>& indices = player.GameIndices;
    uint32_t whites = 0;
    uint32_t blacks = 0;
    for (uint32_t position : indices) {
        if (position < m_games.size() && m_games[position].White == player.Number) {
            ++whites;
        } else {
            ++blacks;
        }
    }
    auto wasWhite = [&](size_t entry) {
        uint32_t position = indices[entry];
        return position < m_games.size() && m_games[position].White == player.Number;
    };
    const size_t count = indices.size();
    const bool lastWhite = wasWhite(count - 1);
    // The last-round rule frees a leader from colour wishes; its threshold
    // is the largest score the tourney allows, so no player reaches it yet.
    const uint64_t maximum = 4ull * m_vars.rounds * m_vars.subRounds;
    if (m_round == m_vars.rounds && player.Points > maximum) {
        player.ColourCode = kColourNone;
    } else if (whites >= blacks + 2) {
        player.ColourCode = kColourAbsoluteWhite;
    } else if (blacks >= whites + 2) {
        player.ColourCode = kColourAbsoluteBlack;
    } else if (count >= 3 && wasWhite(count - 2) == lastWhite && wasWhite(count - 3) == lastWhite) {
        player.ColourCode = lastWhite ? kColourAbsoluteWhite : kColourAbsoluteBlack;
    } else if (whites == blacks) {
        player.ColourCode = lastWhite ? kColourMildWhite : kColourMildBlack;
    } else {
        player.ColourCode = whites > blacks ? kColourStrongWhite : kColourStrongBlack;
    }
}

bool CTourney::HaveMet(const CPlayer& player, uint32_t other) const {
    if (other == player.Number) return true;
    for (uint32_t position : player.GameIndices) {
        if (position >= m_games.size()) continue;
        const CGame& game = m_games[position];
        if (game.IsReady() && game.Opponent(player.Number) == other) return true;
    }
    return false;
}

bool CTourney::GameInRound(const CPlayer& player, uint32_t round, bool needReady) const {
    for (uint32_t position : player.GameIndices) {
        if (position < m_games.size() && m_games[position].Round == round) {
            return !needReady || m_games[position].IsReady();
        }
    }
    return false;
}

bool CTourney::HasFinishedRound(const CPlayer& player, uint32_t round) const {
    uint32_t ready = 0;
    for (uint32_t position : player.GameIndices) {
        if (position < m_games.size() && m_games[position].Round == round &&
            m_games[position].IsReady()) {
            ++ready;
        }
    }
    return ready >= std::max<uint32_t>(1, m_vars.subRounds);
}

bool CTourney::HasOpenResult(const CPlayer& player) const {
    for (uint32_t position : player.GameIndices) {
        if (position < m_games.size() && m_games[position].IsOpen()) return true;
    }
    return false;
}
