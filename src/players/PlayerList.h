// The list of available engines: filled from player files and WinBoard's
// "winboard.ini", written back as player files, and the source from which
// players are added to the tourney.
//
// REQUIRES for every operation: the state lock (base/StateLock.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players/Player.h"

class CTourney;

class CPlayerList {
public:
    // tourney may be null; without it the winboard.ini fallback is refused.
    explicit CPlayerList(CTourney* tourney = nullptr);
    virtual ~CPlayerList() = default;
    CPlayerList(const CPlayerList&) = delete;
    CPlayerList& operator=(const CPlayerList&) = delete;

    // Adds a player ("Player %s created.\n"), or merges the options into the
    // player of the same name (silently). An empty name becomes programExe;
    // without programExe nothing is added and the result is false.
    bool CreatePlayer(const std::string& name, const std::string& dir,
                      const std::string& initString, const std::string& whiteOptions,
                      const std::string& blackOptions, const std::string& programExe,
                      const std::string& group, int32_t rating);
    // Removes the player with that number (printing "Player '%s' deleted
    // from player list.\n") and renumbers the list. Always true.
    bool DeletePlayer(uint32_t number);
    CPlayer* FindByNumber(uint32_t number);
    // The first player whose name begins with text, case-sensitive; null
    // for an empty text.
    CPlayer* FindByName(const std::string& text);
    // True when no player's name equals text exactly.
    bool NameFree(const std::string& text) const;
    // Prints the list line of every player whose whole Group equals text
    // (byGroup), or whose name begins with text, case ignored.
    void ShowAvailable(const std::string& text, bool byGroup) const;

    // Reads a player file, or any other file that holds WinBoard's engine
    // lists as winboard.ini. With an empty path, reads "winboard.ini" in
    // WinboardPath's directory. False, with a message, when the file cannot
    // be read or is neither kind of file.
    bool ReadPlayerFile(const std::string& path);
    // Writes the list as a player file, replacing the file in one step.
    bool WritePlayerFile(const std::string& path) const;
    // Imports the two engine lists of a winboard.ini given as its lines.
    // False when the file has no first engine list.
    bool ImportWinboardIni(const std::vector<std::string>& lines);

    std::vector<CPlayer>& Players() { return m_players; }
    const std::vector<CPlayer>& Players() const { return m_players; }
    size_t Count() const { return m_players.size(); }

private:
    // Reads one PLAYER block from lines at next; false when none was found.
    bool ReadPlayerBlock(const std::vector<std::string>& lines, size_t& next);

    CTourney* m_tourney;
    std::vector<CPlayer> m_players;
};
