// One GUI run of several games of a pairing, as the runner watches it: the
// games in the order the GUI plays them, the run's PGN file, and what has
// become of each game so far. The GUI appends each game to the run's PGN
// file as it ends; each look hands the games that have appeared whole
// there (Complete) to the game finisher one by one, so that each counts
// as soon as it ends. A run can be ended after the game in hand (the SPRT
// decided): the games after it are released, back to be played in another
// run.
//
// The runner thread's own; what Progress shows (Place, Length) is read
// under the state lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A game of the run that the GUI has written whole.
struct SRunGameText {
    size_t index = 0;  // its place in the run, from 0
    uint32_t number = 0;
    std::string text;
};

class CGameRun {
public:
    // The run of games (in play order, at least two), whose GUI appends
    // them to pgnPath.
    CGameRun(std::vector<uint32_t> games, std::string pgnPath, std::string batchPath);
    virtual ~CGameRun() = default;

    const std::vector<uint32_t>& Games() const { return m_games; }
    uint32_t Length() const { return static_cast<uint32_t>(m_games.size()); }
    const std::string& PgnPath() const { return m_pgnPath; }
    const std::string& BatchPath() const { return m_batchPath; }

    // The games of the run complete in text (its PGN file as read now) and
    // not settled yet, in the run's order. A game in the file whose Round
    // tag is no place of the run, or whose colours are not its place's (the
    // engines' names of the first game seen, reversed every second game),
    // is left out: its result can't be given to the right game.
    std::vector<SRunGameText> Complete(const std::string& text);
    // The game at index has been taken (handed to the finisher) or
    // released (back to be played elsewhere).
    void Settle(size_t index) { m_settled[index] = true; }
    bool IsSettled(size_t index) const { return m_settled[index]; }
    // Whether any game has been taken from the run's PGN file.
    bool AnyTaken() const { return m_anyTaken; }
    void NoteTaken() { m_anyTaken = true; }
    // The game the GUI plays now, as far as the runner knows: the first
    // neither taken nor released; 0 when none is left.
    uint32_t InHand() const;
    // Its place in the run, from 1 (Progress: "2 of 4").
    uint32_t Place() const;

    // The run is to end after the game in hand (now, when none is left).
    void EndAfterInHand();
    bool Ending() const { return m_endAfter != kNone; }
    // Ending, and the game in hand then is settled.
    bool EndReached() const {
        return m_endAfter != kNone && (m_endAfter >= m_games.size() || m_settled[m_endAfter]);
    }
    // While ending: whether the game at index is past the game in hand at
    // the time the end was asked for, so that it is not played here.
    bool IsBeyondEnd(size_t index) const { return m_endAfter != kNone && index > m_endAfter; }
    // Every game taken or released.
    bool AllSettled() const;

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    std::vector<uint32_t> m_games;
    std::vector<bool> m_settled;
    std::string m_pgnPath;
    std::string m_batchPath;
    // The engines' names in the first game the file showed, and its place.
    std::string m_firstWhite;
    std::string m_firstBlack;
    size_t m_firstPlace = kNone;
    size_t m_endAfter = kNone;
    bool m_anyTaken = false;
};
