// The figures of a long run at a glance, from the tourney's READY games:
// per player the games, wins, draws and losses, the score, what went wrong
// in his games (losses on time, illegal moves and forfeits, crashes and
// exits of his engine, games without a result, games that did not start
// from their opening) and the average game; for all games how many ended
// in each way; and the game pairs with the colours reversed as the SPRT
// counts them. The Stats command and the report page show them.
//
// REQUIRES: the state lock is held while the object is built; it keeps no
// reference to the tourney.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/GameEnd.h"
#include "tourney/TourneySprt.h"

class CGame;
class CTourney;

struct SPlayerStats {
    uint32_t player = 0;  // number
    std::string name;
    uint32_t games = 0;  // READY, with or without a result
    uint32_t wins = 0;
    uint32_t draws = 0;
    uint32_t losses = 0;  // 0-0 is a loss for both
    uint32_t timeLosses = 0;
    uint32_t illegalMoves = 0;
    uint32_t crashes = 0;
    uint32_t unknown = 0;  // READY without a result: UNKNOWN or unfinished
    uint32_t missedOpenings = 0;
    // The games played whose length is known, summed.
    uint64_t plies = 0;
    uint32_t gamesWithPlies = 0;
    int64_t seconds = 0;
    uint32_t gamesWithSeconds = 0;

    uint32_t Decided() const { return wins + draws + losses; }
    // The score of the decided games in percent; -1 without one.
    double ScorePercent() const;
    // The average game in moves (two plies) and in seconds; -1 unknown.
    double AverageMoves() const;
    double AverageSeconds() const;
    // The same as Stats and the report show them: "55.6%", "41.5", "18";
    // "-" when not known.
    std::string ScoreText() const;
    std::string MovesText() const;
    std::string SecondsText() const;
};

// Game pairs by the points of the side they are counted from: LL, LD,
// DD/WL, WD, WW.
struct SPairFigures {
    bool shown = false;  // the schedule plays pairs with the colours reversed
    std::string side;    // whose pairs
    std::string against;
    CPairCounts pairs{};
};

class CTourneyStats {
public:
    explicit CTourneyStats(const CTourney& tourney);
    virtual ~CTourneyStats() = default;

    uint32_t Games() const { return m_games; }
    uint32_t ReadyGames() const { return m_readyGames; }
    // By player number - 1.
    const std::vector<SPlayerStats>& Players() const { return m_players; }
    // READY games by how they ended.
    uint32_t EndCount(EGameEnd kind) const { return m_endCounts[static_cast<size_t>(kind)]; }
    // The READY games of kind kOther, in the order of the game list.
    struct SOtherEnd {
        uint32_t number;
        int32_t result;
        std::string text;
    };
    const std::vector<SOtherEnd>& OtherEnds() const { return m_otherEnds; }
    // One line for the games of OtherEnds whose GUI wrote no text of how
    // they ended, however many ("Games 3, 5 and 9 ended otherwise, without
    // a reason from the GUI."; past ten games, the first ten and how many
    // more); empty when there are none.
    std::string UntoldEndsText() const;
    // The pairs of the SPRT's tested side (player 1 of a match, the
    // gauntlet player), or with player (a number) his own: against the
    // other player of a match, against the gauntlet player for a
    // gauntlet's opponent. Not shown when the schedule has no such pairs.
    SPairFigures Pairs(const CTourney& tourney, uint32_t player = 0) const;

    // "LL 1, LD 0, DD/WL 2, WD 1, WW 0".
    static std::string PairCountsText(const CPairCounts& pairs);
    // "mate 4, loss on time 2, ...": the kinds that occurred, in code order;
    // "none" when no game is READY.
    std::string EndCountsText() const;

private:
    void Count(const CGame& game);

    uint32_t m_games = 0;
    uint32_t m_readyGames = 0;
    std::vector<SPlayerStats> m_players;
    std::array<uint32_t, kGameEndKinds> m_endCounts{};
    std::vector<SOtherEnd> m_otherEnds;
};
