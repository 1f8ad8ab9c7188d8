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
    // The first word that is understood as nothing: a first argument that is
    // neither a game number (from 0 up) nor an option, an argument beginning
    // with "-" that is no option, or an option's missing or unreadable
    // value (a round or sub-round must be a number from 1 up). Empty when
    // every word was understood (HasUnreadable false). ShowGames shows every game then; RemoveGame
    // must not take such a word for "every game".
    bool HasUnreadable() const { return m_hasUnreadable; }
    const std::string& Unreadable() const { return m_unreadable; }

private:
    bool ReadPlayer(const CArgList& args, const char* option, CTourney& tourney, uint32_t& player);
    // Finds the first word of args that is understood as nothing.
    void FindUnreadable(const CArgList& args);
    void NoteUnreadable(const std::string& word);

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
    std::string m_unreadable;
    bool m_hasUnreadable = false;
};
