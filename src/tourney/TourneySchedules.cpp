// Round-robin and gauntlet schedules, Swiss pairings, and the rules that
// keep Rounds and Round consistent with the tourney type.
#include <algorithm>

#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/RoundRobinSchedule.h"
#include "tourney/Tourney.h"

namespace {

uint32_t RoundRobinRounds(size_t players) {
    if (players == 0) return 0;
    return static_cast<uint32_t>(players % 2 != 0 ? players : players - 1);
}

}  // namespace

bool CTourney::RoomForGames(uint64_t count) const {
    const uint64_t total = m_games.size() + count;
    if (total <= kMaxGames) return true;
    g_pOutput->Printf("A tourney can't hold %llu games.\n", static_cast<unsigned long long>(total));
    return false;
}

bool CTourney::CreateRRGames() {
    if (RefuseInFlight("create new games")) return false;
    CRoundRobinSchedule schedule(static_cast<uint32_t>(m_players.size()));
    const uint32_t subRounds = std::max<uint32_t>(1, m_vars.subRounds);
    // The games to be created replace all others.
    if (uint64_t{subRounds} * schedule.Pairings().size() > kMaxGames) {
        g_pOutput->Printf(
            "A tourney can't hold %llu games.\n",
            static_cast<unsigned long long>(uint64_t{subRounds} * schedule.Pairings().size()));
        return false;
    }
    g_pOutput->Print("Creating Round Robin games...\n");
    RemoveAllGames();
    m_vars.rounds = RoundRobinRounds(m_players.size());
    RestartOpenings();
    for (const CPairing& pairing : schedule.Pairings()) {
        // The sub-rounds of a pairing share its opening, colours reversed.
        std::vector<size_t> positions;
        for (uint32_t s = 1; s <= subRounds; ++s) {
            if (s % 2 == 1) {
                positions.push_back(AddGame(pairing.White, pairing.Black, pairing.Round, s));
            } else {
                positions.push_back(AddGame(pairing.Black, pairing.White, pairing.Round, s));
            }
        }
        GiveNextOpening(positions);
    }
    g_pOutput->Print("ready.\n");
    return true;
}

bool CTourney::CreateGauntletGames(const std::string& playerText) {
    if (RefuseInFlight("create new games")) return false;
    if (m_vars.type != kTypeGauntlet) {
        g_pOutput->Print("Tourney type not Gauntlet.\n");
        return false;
    }
    if (m_players.size() < 2) {
        g_pOutput->Print("Too few players. At least 2 needed.\n");
        return false;
    }
    // A number names a tourney player only up to the number of players: the
    // games of a gauntlet against nobody could be neither played nor loaded.
    uint32_t gauntlet = ResolvePlayer(playerText);
    if (gauntlet != 0 && FindPlayer(gauntlet) == nullptr) {
        g_pOutput->Printf("Can't find player %s.\n", playerText.c_str());
        gauntlet = 0;
    }
    if (gauntlet == 0) {
        g_pOutput->Printf("I don't know which player you refer to by '%s'.\n", playerText.c_str());
        return false;
    }
    const uint32_t rounds = m_vars.rounds == 0 ? 2 : m_vars.rounds;
    if (uint64_t{rounds} * (m_players.size() - 1) > kMaxGames) {
        g_pOutput->Printf(
            "A tourney can't hold %llu games.\n",
            static_cast<unsigned long long>(uint64_t{rounds} * (m_players.size() - 1)));
        return false;
    }
    m_gauntletPlayer = gauntlet;
    if (m_vars.rounds == 0) {
        m_vars.rounds = 2;
        g_pOutput->Print("Setting Rounds = 2.\n");
    }
    // A line of its own, as for a round robin: the games' lines follow.
    g_pOutput->Print("Creating Gauntlet games...\n");
    RemoveAllGames();
    RestartOpenings();
    for (size_t k = 0; k < m_players.size(); ++k) {
        const uint32_t opponent = m_players[k].Number;
        if (opponent == gauntlet) continue;
        // An even number of rounds gives both colours equally; with an odd
        // number a draw decides who gets the extra white.
        bool gauntletWhite = (m_vars.rounds % 2 == 0) || (Random() % 2 == 1);
        // Rounds 1 and 2, 3 and 4, ... against one opponent have reversed
        // colours: each two share an opening.
        std::vector<size_t> positions;
        for (uint32_t round = 1; round <= m_vars.rounds; ++round) {
            if (gauntletWhite) {
                positions.push_back(AddGame(gauntlet, opponent, round, 1));
            } else {
                positions.push_back(AddGame(opponent, gauntlet, round, 1));
            }
            gauntletWhite = !gauntletWhite;
            if (positions.size() == 2 || round == m_vars.rounds) {
                GiveNextOpening(positions);
                positions.clear();
            }
        }
    }
    return true;
}

void CTourney::AddPairing(uint32_t white, uint32_t black, uint32_t round) {
    if (!RoomForGames(m_vars.subRounds)) return;
    std::vector<size_t> positions;
    for (uint32_t s = 1; s <= m_vars.subRounds; ++s) {
        if (s % 2 == 1) {
            positions.push_back(AddGame(white, black, round, s));
        } else {
            positions.push_back(AddGame(black, white, round, s));
        }
    }
    GiveNextOpening(positions);
}

void CTourney::SettleForTable() {
    ComputeStandings();
    AdjustRounds();
    m_nameWidth = LongestNameLength(20);
}

void CTourney::AdjustRounds() {
    const uint32_t players = static_cast<uint32_t>(m_players.size());
    if (m_vars.type == kTypeRoundRobin) {
        m_vars.rounds = RoundRobinRounds(players);
        return;
    }
    if (m_vars.type != kTypeSwiss) return;
    if (m_vars.rounds > players / 2) {
        m_vars.rounds = players / 2;
        g_pOutput->Printf("Number of rounds adjusted to %u (maximum).\n", m_vars.rounds);
        return;
    }
    // 2^Rounds compared without overflow: from 32 rounds on it exceeds any
    // player count.
    auto enough = [players](uint32_t rounds) {
        return rounds >= 32 || (uint64_t{1} << rounds) >= players;
    };
    if (enough(m_vars.rounds)) return;
    while (!enough(m_vars.rounds)) ++m_vars.rounds;
    g_pOutput->Printf("Number of rounds adjusted to %u (minimum).\n", m_vars.rounds);
}

uint32_t CTourney::FindCurrentRound() {
    if (m_vars.type != kTypeSwiss || m_players.empty() || m_vars.subRounds == 0) return 0;
    // A round after the last round that has games is missing for everybody,
    // so the search never needs to look further.
    uint32_t lastRound = 0;
    for (const CGame& game : m_games) lastRound = std::max(lastRound, game.Round);
    // The games use at most as many round numbers (and sub-round numbers)
    // as there are games, so one of the first games + 1 is missing for
    // everybody: huge Rounds, SubRounds or round numbers change nothing.
    const uint64_t bound = uint64_t{m_games.size()} + 1;
    const uint32_t rounds =
        static_cast<uint32_t>(std::min({uint64_t{m_vars.rounds}, uint64_t{lastRound} + 1, bound}));
    const uint32_t subRounds = static_cast<uint32_t>(std::min(uint64_t{m_vars.subRounds}, bound));
    // played[p][(r - 1) * subRounds + (s - 1)]: player p has a game in round
    // r, sub-round s. One pass over each player's games.
    const size_t slots = static_cast<size_t>(rounds) * subRounds;
    std::vector<bool> missing(slots, false);
    std::vector<bool> played(slots);
    for (const CPlayer& player : m_players) {
        std::fill(played.begin(), played.end(), false);
        for (uint32_t position : player.GameIndices) {
            if (position >= m_games.size()) continue;
            const CGame& game = m_games[position];
            if (game.Round < 1 || game.Round > rounds || game.SubRound < 1 ||
                game.SubRound > subRounds) {
                continue;
            }
            played[(game.Round - 1) * subRounds + (game.SubRound - 1)] = true;
        }
        for (size_t slot = 0; slot < slots; ++slot) {
            if (!played[slot]) missing[slot] = true;
        }
    }
    for (size_t slot = 0; slot < slots; ++slot) {
        if (missing[slot]) {
            m_round = static_cast<uint32_t>(slot / subRounds + 1);
            return m_round;
        }
    }
    return 0;
}
