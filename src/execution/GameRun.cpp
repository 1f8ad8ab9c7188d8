/*
 * Keeps one settled flag for each game of a run, in play order. Complete picks the newly finished
 * games out of the PGN text but settles none of them: until Settle is called, the next look
 * returns them again. InHand, Place and the end mark go by the first unsettled game.
 */
#include "execution/GameRun.h"

#include <algorithm>
#include <utility>

#include "gamefiles/RunPgn.h"

CGameRun::CGameRun(std::vector<uint32_t> games, std::string pgnPath, std::string batchPath)
    : m_games(std::move(games)),
      m_settled(m_games.size(), false),
      m_pgnPath(std::move(pgnPath)),
      m_batchPath(std::move(batchPath)) {}

std::vector<SRunGameText> CGameRun::Complete(const std::string& text) {
    std::vector<SRunGameText> taken;
    for (SRunPgnGame& game : SplitRunPgn(text)) {
        // Places count from 1: in a run of 4 games, place 4 is index 3 and place 5 is dropped.
        if (!game.complete || game.place < 1 || game.place > m_games.size()) continue;
        const size_t index = game.place - 1;
        const bool twice = std::any_of(taken.begin(), taken.end(),
                                       [index](const SRunGameText& t) { return t.index == index; });
        if (m_settled[index] || twice) continue;
        // The colours: the first engine plays White in the run's odd places.
        if (m_firstPlace == kNone) {
            m_firstPlace = index;
            m_firstWhite = game.white;
            m_firstBlack = game.black;
        }
        // With the first game seen at index 1, index 3 has its colours and index 2 has them
        // reversed. Index 0 wraps round to an odd number, so the parity still holds.
        const bool same = (index - m_firstPlace) % 2 == 0;
        if (game.white != (same ? m_firstWhite : m_firstBlack) ||
            game.black != (same ? m_firstBlack : m_firstWhite))
            continue;
        taken.push_back({index, m_games[index], std::move(game.text)});
    }
    std::sort(taken.begin(), taken.end(),
              [](const SRunGameText& a, const SRunGameText& b) { return a.index < b.index; });
    return taken;
}

uint32_t CGameRun::InHand() const {
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (!m_settled[k]) return m_games[k];
    }
    return 0;
}

uint32_t CGameRun::Place() const {
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (!m_settled[k]) return static_cast<uint32_t>(k + 1);
    }
    return Length();
}

void CGameRun::EndAfterInHand() {
    // A repeated call keeps the first mark, or games settled since would push the end further on.
    if (m_endAfter != kNone) return;
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (!m_settled[k]) {
            m_endAfter = k;
            return;
        }
    }
    // With nothing left, a mark past the last index makes EndReached true at once.
    m_endAfter = m_games.size();
}

bool CGameRun::AllSettled() const {
    return std::all_of(m_settled.begin(), m_settled.end(), [](bool settled) { return settled; });
}
