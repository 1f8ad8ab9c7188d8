// A score bracket of a Swiss round: the players of one band of scores who
// still need an opponent, and the backtracking search that pairs a bracket
// and, through pNextBracket, the rest of the chain after it.
//
// Brackets are made and destroyed only by their CPairingEngine, which
// builds the chain (CreateBrackets) and starts the search (PairAll). While
// they search, the brackets ask the engine's CPairingSearch.
//
// REQUIRES for every operation: the state lock is held (the search reads
// the tourney's players and games; CreateGames adds games).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swiss/BracketMatching.h"
#include "swiss/PairingSearch.h"

class CTourney;

// One player's place in a bracket.
struct BracketEntry {
    bool bAbsent = false;   // floated on to the next bracket: neither paired nor counted
    uint32_t nPlayer = 0;   // the player's Number
    int32_t nPartner = -1;  // -1 none, 0 marked while the search tries it, else the partner
    int32_t nColour = 2;    // the player's ColourCode when the entry was made
};

// Colour strictness of a bracket (nColourMode): which same-colour pairs
// CanPair accepts.
enum EColourMode : int32_t {
    kModeIgnoreColours = 2,  // fresh from CreateBrackets
    kModeNoPreference = 4,   // only with a player who has no preference
    kModeWeak = 8,           // also with a weak wish
    kModeStrong = 16,        // also with a weak or a strong wish
};

class CBracket {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    explicit CBracket(CPairingSearch& search);
    virtual ~CBracket();
    CBracket(const CBracket&) = delete;
    CBracket& operator=(const CBracket&) = delete;

    // ---- Entries ---------------------------------------------------------
    // Appends a new entry (present, no partner, the player's ColourCode).
    void AddEntry(uint32_t player);
    void RemoveEntry(size_t index);
    // The first entry that has no possible partner here (an entry alone in
    // the bracket has none), or kNone.
    size_t FindUnpairable();
    // Prints the bracket's heading and one line per entry; nothing when the
    // bracket is empty.
    void ShowBracket() const;

    // ---- Search ----------------------------------------------------------
    // True and the pair made, or false and nothing changed.
    bool CanPair(size_t a, size_t b);
    // True when every present entry is paired; on false nothing changed.
    bool PairWithin(size_t floater);
    // Exchanges the partners of two same-colour pairs; true when it did.
    bool SwapColours();
    // Chooses the colour mode from the bracket's size and pairs it alone.
    bool PairInBracket();
    // With k 0 takes every floater back (false when there was none);
    // otherwise puts the first, or the next, choice of k floaters in place.
    bool SelectFloaters(int k);
    int TryBracket(int level, int maxFloaters);
    int TryWithFloaters(int level, int maxFloaters);
    int PairChain(int level, int maxFloaters);
    void MergeFollowing();
    void RestoreMerged();
    void UnpairAll();
    // Turns the pairs into games of the current round and clears them.
    void CreateGames();

    // ---- Fields ----------------------------------------------------------
    uint32_t nNumber = 0;  // 1..k along the chain
    int32_t nColourMode = kModeIgnoreColours;
    CBracket* tempNextAddress = nullptr;  // pNextBracket while merged
    int32_t nPlayersToBePaired = 0;       // entries neither absent nor paired
    CPairingSearch* pSearch;              // the search of the engine that owns the bracket
    std::vector<BracketEntry> Entries;
    std::vector<uint32_t> FloatersIn;  // players received, in order
    std::vector<size_t> MovedOut;      // entries floated on, in order
    CBracket* pNextBracket = nullptr;
    std::unique_ptr<CBracket> tempThisBracket;  // this bracket before a merge

private:
    CTourney& Tourney() const;
    bool HaveMet(uint32_t a, uint32_t b) const;
    bool ColoursAllow(int32_t a, int32_t b) const;
    bool IsUnpaired(size_t index) const;
    size_t NextUnpaired(size_t from) const;
    size_t FindEntry(uint32_t player) const;
    size_t FindPresentEntry(uint32_t player) const;
    void Unpair(size_t marked, size_t other);

    // PairChain's stages, once it is known that the work is not a repeat.
    int SearchChain(int level, int maxFloaters);
    // The players to pair as PairWithin sees them, and whether they can all
    // be paired; then, for each pair the search makes, whether the rest can.
    bool FloatedOnAgainBlocks() const;
    bool PrepareMatching();
    std::vector<std::pair<size_t, size_t>> FirstChoices(std::vector<bool> open) const;
    bool FollowsUp(size_t a, size_t b);
    bool PairFloater(size_t floater);
    bool PairTopAgainstMiddle();
    bool TrySwap(size_t a, size_t b);
    void Repair(size_t a, uint32_t partner);

    bool IsEligibleFloater(size_t index) const;
    size_t NextEligibleFloater(size_t from) const;
    void MoveOut(size_t index);
    void TakeBackLastMove();
    void TakeBackAllMoves();

    uint32_t ChooseWhite(const BracketEntry& e, uint32_t partner, int32_t partnerColour) const;
    // The bracket as the search's remembered failures know it.
    SSearchBracket AsSearchBracket() const { return {this, FloatersIn, pNextBracket == nullptr}; }

    // Valid during PairInBracket: the entry of each received floater, and
    // the compatibility graph with its witness.
    std::vector<size_t> m_floaterEntries;
    CBracketMatching m_matching;
    // What the graph's edges were made for (kept across PairInBracket calls).
    std::vector<uint32_t> m_graphPlayers;
    int32_t m_graphMode = 0;
    uint64_t m_graphGeneration = 0;
};
