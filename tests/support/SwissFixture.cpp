/*
 * Brings a Swiss tourney into a chosen state for the pairing tests. Players and games are added
 * through the tourney, while results, points and colour codes are written straight into its
 * records. The engine's bracket chain can then be read out or extended by hand. Points and colours
 * go by position, element 0 to the first player, so AddPlayers has to come before them.
 */
#include "SwissFixture.h"

#include "TestGlobals.h"
#include "TourneyTestAccess.h"

void CSwissTest::SetUp() {
    EnsureTestGlobals();
    tourney.SetVariable("Type", "s");
    m_engine.SetAlternation(false);
}

void CSwissTest::AddPlayers(int count) {
    Printed([&] {
        for (int k = 1; k <= count; ++k) tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
    });
}

uint32_t CSwissTest::Play(uint32_t white, uint32_t black, int32_t result, uint32_t round) {
    // AddGame gives the place in the game list, which the lookup below needs; the number handed to
    // the test is read from the game itself.
    size_t position = 0;
    Printed([&] { position = tourney.AddGame(white, black, round, 1); });
    // Only the game itself: the points the tests pair by are set apart.
    CGame& game = CTourneyTestAccess::Game(tourney, position);
    game.Status = kStatusReady;
    game.Result = result;
    return game.Number;
}

// A shorter list leaves the remaining players as they are; a longer one than the player list is
// not allowed.
void CSwissTest::SetPoints(const std::vector<uint32_t>& points) {
    for (size_t k = 0; k < points.size(); ++k)
        CTourneyTestAccess::Players(tourney)[k].Points = points[k];
}

void CSwissTest::SetColours(const std::vector<int32_t>& codes) {
    for (size_t k = 0; k < codes.size(); ++k)
        CTourneyTestAccess::Players(tourney)[k].ColourCode = codes[k];
}

void CSwissTest::SetAllColours(int32_t code) {
    for (CPlayer& player : CTourneyTestAccess::Players(tourney)) player.ColourCode = code;
}

std::vector<std::vector<int>> CSwissTest::Chain() {
    std::vector<std::vector<int>> chain;
    const CPairingEngine& engine = Engine();
    for (const CBracket* b = engine.pFirstBracket; b != nullptr; b = b->pNextBracket) {
        std::vector<int> players;
        for (const BracketEntry& entry : b->Entries) {
            // Made signed before it is negated: a present player 4 and an absent player 3 give {4,
            // -3}.
            const int number = static_cast<int>(entry.nPlayer);
            players.push_back(entry.bAbsent ? -number : number);
        }
        chain.push_back(players);
    }
    return chain;
}

std::vector<std::pair<uint32_t, uint32_t>> CSwissTest::GamesOf(uint32_t round) const {
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (const CGame& game : tourney.Games()) {
        if (game.Round == round) pairs.emplace_back(game.White, game.Black);
    }
    return pairs;
}

CBracket& CSwissTest::AppendBracket(const std::vector<uint32_t>& players) {
    CPairingEngine& engine = Engine();
    CBracket* bracket = engine.NewBracket();
    for (uint32_t player : players) bracket->AddEntry(player);
    // link is the address of the pointer to fill, so an empty chain needs no case of its own: the
    // first bracket pointer is then filled.
    CBracket** link = &engine.pFirstBracket;
    while (*link != nullptr) link = &(*link)->pNextBracket;
    *link = bracket;
    engine.NumberBrackets();
    return *bracket;
}
