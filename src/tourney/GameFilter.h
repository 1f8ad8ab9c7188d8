// The conditions of ShowGames and RemoveGame: a game number and the
// options -all, -pla, -whi, -bla, -ro, -sub, -sta and -res, each found
// anywhere in the arguments by its first letters, with its value in the
// argument after it.
#pragma once

#include <cstdint>
#include <string>

class CArgList;
class CGame;
class CTourney;

class CGameFilter {
public:
    CGameFilter() = default;
    virtual ~CGameFilter() = default;

    // Reads the conditions from args. False when a player value names no
    // tourney player (unknownPlayer then holds it): such a filter must act
    // on no game, rather than dropping the condition and taking them all.
    bool Parse(const CArgList& args, CTourney& tourney);
    bool Matches(const CGame& game) const;

    // The game number given as the first argument, or 0.
    uint32_t GameNumber() const { return m_number; }
    bool HasArguments() const { return m_hasArguments; }
    const std::string& UnknownPlayer() const { return m_unknownPlayer; }

private:
    bool ReadPlayer(const CArgList& args, const char* option, CTourney& tourney, uint32_t& player);

    bool m_hasArguments = false;
    bool m_all = false;
    uint32_t m_number = 0;
    uint32_t m_player = 0;  // plays either colour
    uint32_t m_white = 0;
    uint32_t m_black = 0;
    uint32_t m_round = 0;
    uint32_t m_subRound = 0;
    int32_t m_status = 0;
    int32_t m_result = 0;
    std::string m_unknownPlayer;
};
