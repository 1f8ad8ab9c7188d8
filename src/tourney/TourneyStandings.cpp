// Standings: points, games played, percentage, Buchholz, Sonneborn-Berger
// and ranks, all in quarter points. Linear in games and players: every
// sum walks each player's own game list, never the whole list per pair.
#include <algorithm>
#include <numeric>

#include "tourney/Tourney.h"

void CTourney::ComputeStandings() {
    for (CPlayer& player : m_players) player.ResetStanding();
    ScoreGames();
    for (CPlayer& player : m_players) {
        player.Percentage = player.GamesPlayed > 0 ? player.Points * 25 / player.GamesPlayed : 50;
    }
    ComputeTieBreaks();
    ComputeRanks();
}

void CTourney::ScoreGames() {
    for (const CGame& game : m_games) {
        if (!game.IsReady()) continue;
        CPlayer* white = MutablePlayer(game.White);
        CPlayer* black = MutablePlayer(game.Black);
        if (white != nullptr) {
            ++white->GamesPlayed;
            white->AddPoints(game.ScoreOf(game.White));
        }
        if (black != nullptr) {
            ++black->GamesPlayed;
            black->AddPoints(game.ScoreOf(game.Black));
        }
    }
}

// Buchholz adds each opponent met (a decided game) once, however many games
// the two played; Sonneborn-Berger weighs the opponent's points by the
// player's score over all their games together.
void CTourney::ComputeTieBreaks() {
    if (m_vars.type == kTypeGauntlet) return;
    // Scratch per opponent position, reset through the touched list.
    std::vector<uint32_t> score(m_players.size(), 0);
    std::vector<bool> met(m_players.size(), false);
    std::vector<bool> seen(m_players.size(), false);
    std::vector<size_t> touched;
    for (CPlayer& player : m_players) {
        touched.clear();
        for (uint32_t position : player.GameIndices) {
            if (position >= m_games.size()) continue;
            const CGame& game = m_games[position];
            if (!game.IsReady()) continue;
            const CPlayer* opponent = FindPlayer(game.Opponent(player.Number));
            if (opponent == nullptr || opponent == &player) continue;
            const size_t q = static_cast<size_t>(opponent - m_players.data());
            if (!seen[q]) {
                seen[q] = true;
                touched.push_back(q);
            }
            score[q] += game.ScoreOf(player.Number);
            if (game.IsDecided()) met[q] = true;
        }
        for (size_t q : touched) {
            if (met[q]) {
                player.Buchholz += m_players[q].Points;
                player.SonnebornBerger += score[q] * m_players[q].Points / 4;
            }
            score[q] = 0;
            met[q] = false;
            seen[q] = false;
        }
    }
}

void CTourney::ComputeRanks() {
    std::vector<size_t> order(m_players.size());
    std::iota(order.begin(), order.end(), 0);
    auto playerAt = [this](size_t k) -> const CPlayer& { return m_players[k]; };
    if (m_vars.type == kTypeSwiss) {
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const CPlayer& p = playerAt(a);
            const CPlayer& q = playerAt(b);
            if (p.Points != q.Points) return p.Points > q.Points;
            if (p.Buchholz != q.Buchholz) return p.Buchholz > q.Buchholz;
            if (p.SonnebornBerger != q.SonnebornBerger) {
                return p.SonnebornBerger > q.SonnebornBerger;
            }
            return p.Number < q.Number;
        });
        for (size_t k = 0; k < order.size(); ++k) {
            m_players[order[k]].Rank = static_cast<uint32_t>(k + 1);
        }
    } else if (m_vars.type == kTypeRoundRobin) {
        // Players equal in points and Sonneborn-Berger share a rank: one
        // above the number of players strictly before them.
        auto before = [&](size_t a, size_t b) {
            const CPlayer& p = playerAt(a);
            const CPlayer& q = playerAt(b);
            if (p.Points != q.Points) return p.Points > q.Points;
            return p.SonnebornBerger > q.SonnebornBerger;
        };
        std::stable_sort(order.begin(), order.end(), before);
        for (size_t k = 0; k < order.size(); ++k) {
            const bool tied = k > 0 && !before(order[k - 1], order[k]);
            m_players[order[k]].Rank =
                tied ? m_players[order[k - 1]].Rank : static_cast<uint32_t>(k + 1);
        }
    } else {
        // The gauntlet player is ranked last; the others by percentage.
        std::vector<size_t> others;
        for (size_t k : order) {
            if (m_players[k].Number == m_gauntletPlayer) {
                m_players[k].Rank = static_cast<uint32_t>(m_players.size());
            } else {
                others.push_back(k);
            }
        }
        std::sort(others.begin(), others.end(), [&](size_t a, size_t b) {
            const CPlayer& p = playerAt(a);
            const CPlayer& q = playerAt(b);
            if (p.Percentage != q.Percentage) return p.Percentage > q.Percentage;
            return p.Number < q.Number;
        });
        for (size_t k = 0; k < others.size(); ++k) {
            m_players[others[k]].Rank = static_cast<uint32_t>(k + 1);
        }
    }
}

// A Swiss round is complete when every player's first game of it is READY;
// the round then moves on by one, at most once per call.
void CTourney::AdvanceSwissRound() {
    if (m_players.empty() || m_round >= m_vars.rounds) return;
    for (const CPlayer& player : m_players) {
        if (!GameInRound(player, m_round, true)) return;
    }
    m_endedRound = m_round;
    ++m_round;
}

uint32_t CTourney::PlayerAtPosition(uint32_t position) const {
    uint32_t rank = 0;
    for (const CPlayer& player : m_players) {
        if (player.Rank <= position) rank = std::max(rank, player.Rank);
    }
    if (rank == 0) return 0;
    const CPlayer* only = nullptr;
    size_t sharing = 0;
    for (const CPlayer& player : m_players) {
        if (player.Rank == rank && sharing++ == 0) only = &player;
    }
    if (sharing == 1) return only->Number;
    uint32_t skip = position - rank;
    for (const CPlayer& player : m_players) {
        if (player.Rank != rank) continue;
        if (skip == 0) return player.Number;
        --skip;
    }
    return 0;
}
