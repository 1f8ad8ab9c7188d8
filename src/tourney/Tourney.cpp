/*
 * Keeps the tourney's players and games consistent while they are added, removed, renumbered or
 * given results by hand. The two lists refer to each other: a game names its players by number,
 * and a player names his games by their positions in m_games, so a removal from one list has to
 * rewrite the other. Removals and changes of a result or status ask RefuseInFlight before they
 * alter anything. Afterwards the standings are computed and then the state, through
 * RefreshStandings when games went and through ResultsChanged when results changed, which also
 * lets a Swiss round move on.
 */
#include "tourney/Tourney.h"

#include <algorithm>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "gamefiles/PgnAppend.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

CTourney::CTourney(const std::string& name)
    : m_identity(CGameFolder::NewIdentity()),
      m_random(static_cast<std::mt19937::result_type>(platform::Now())) {
    m_vars.name = name.empty() ? "My Own Winboard Tourney" : name;
    // Without settings the values of STourneyVariables stay: time 300, inc 0 and mps 40. The other
    // tourney defaults are not taken here; Reset does that.
    if (g_pSettings != nullptr) {
        m_vars.time = static_cast<uint32_t>(g_pSettings->TimeDefaultTime);
        m_vars.inc = static_cast<uint32_t>(g_pSettings->TimeDefaultInc);
        m_vars.mps = static_cast<uint32_t>(g_pSettings->TimeDefaultMps);
    }
}

CTourney::~CTourney() = default;

bool CTourney::Reset() {
    // Asked before anything changes, so a refusal leaves the tourney whole. From here on
    // g_pSettings must be set.
    if (RefuseInFlight("reset the tourney")) return false;
    const CSettings& settings = *g_pSettings;
    m_vars.ponder = settings.TourneyDefaultPonder;
    m_vars.subRounds = static_cast<uint32_t>(settings.TourneyDefaultSubRounds);
    m_vars.rounds = static_cast<uint32_t>(settings.TourneyDefaultRounds);
    m_vars.type = settings.TourneyDefaultType;
    m_vars.hashtables = settings.TourneyDefaultHashtables;
    m_vars.tablebases = settings.TourneyDefaultTablebases;
    m_vars.pgnFile = settings.TourneyDefaultPgnFile;
    m_vars.filesPath = settings.TourneyDefaultFilesPath;
    m_vars.name = settings.TourneyDefaultName;
    m_vars.whiteOptions = settings.TourneyDefaultWhiteOptions;
    m_vars.blackOptions = settings.TourneyDefaultBlackOptions;
    m_vars.inc = static_cast<uint32_t>(settings.TimeDefaultInc);
    m_vars.mps = static_cast<uint32_t>(settings.TimeDefaultMps);
    m_vars.time = static_cast<uint32_t>(settings.TimeDefaultTime);
    m_round = 1;
    m_endedRound = 0;
    m_gameCounter = 0;
    m_gauntletPlayer = 1;
    m_state = kStatePending;
    m_spoolCounter = 0;
    m_endCounter = 0;
    m_nameWidth = 0;
    TakeOpenings(SOpeningVariables());
    m_sprt = CTourneySprt();
    m_games.clear();
    m_unsavedGames = false;
    m_players.clear();
    NewGeneration(true);
    return true;
}

// The generator gives 32-bit values, and 2^32 is a multiple of 32768, so the remainder favours no
// number from 0 to 32767.
int CTourney::Random() { return static_cast<int>(m_random() % 32768); }

// ---- Players ---------------------------------------------------------------

bool CTourney::AddPlayer(const CPlayer& listPlayer) {
    // A copy, so that numbering and trimming leave the caller's player as it was.
    CPlayer player = listPlayer;
    for (const CPlayer& existing : m_players) {
        if (existing.Name == player.Name) {
            g_pOutput->Printf("A player named '%s' already exists in tourney!\n",
                              player.Name.c_str());
            return false;
        }
    }
    // Numbers run from 1 to n in list order, which FindPlayer's direct lookup relies on. Positions
    // copied along with the player would point at games that are not his, so they are dropped.
    player.Number = static_cast<uint32_t>(m_players.size() + 1);
    player.GameIndices.clear();
    for (std::string* field : {&player.InitString, &player.WhiteOptions, &player.BlackOptions,
                               &player.ProgramExe, &player.Group, &player.Dir}) {
        *field = Trim(*field, " \t\n");
    }
    // The width only grows here; RemovePlayer, which may take the longest name away, computes it
    // afresh.
    if (player.Name.size() > m_nameWidth) m_nameWidth = static_cast<uint32_t>(player.Name.size());
    m_players.push_back(player);
    g_pOutput->Printf("Player %s added to tourney.\n", player.Name.c_str());
    return true;
}

// Number 0, which FindPlayer takes for no player, marks the one who leaves. His games get 0 in his
// place and are removed by that mark, and only then do the players after him move down by one.
bool CTourney::RemovePlayer(uint32_t number) {
    if (FindPlayer(number) == nullptr) return false;
    // His games go, and the others' players are numbered anew.
    if (RefuseInFlight("remove player " + std::to_string(number), [number](const CGame& game) {
            return game.White == number || game.Black == number;
        }))
        return false;
    RenumberPlayer(number, 0);
    m_players.erase(std::find_if(m_players.begin(), m_players.end(),
                                 [](const CPlayer& player) { return player.Number == 0; }));
    RemoveGamesWhere([](const CGame& game) { return game.White == 0 || game.Black == 0; });
    RecomputeNameWidth();
    // The list is one shorter by now, hence the + 1. With player 2 of 4 removed, n runs over 3 and
    // 4, making them 2 and 3. It has to run upwards: turning 4 into 3 first would mix his games
    // with those of the player who still is 3.
    for (uint32_t n = number + 1; n <= m_players.size() + 1; ++n) RenumberPlayer(n, n - 1);
    // The batch files of spooled games name the players by number.
    ReSpool();
    return true;
}

bool CTourney::RemovePlayerByName(const std::string& name) {
    for (const CPlayer& player : m_players) {
        // Returns straight from the loop, because RemovePlayer erases from the list being walked.
        if (player.Name == name) return RemovePlayer(player.Number);
    }
    return false;
}

void CTourney::RenumberPlayer(uint32_t oldNumber, uint32_t newNumber) {
    for (CPlayer& player : m_players) player.Renumber(oldNumber, newNumber);
    for (CGame& game : m_games) {
        if (game.White == oldNumber) game.White = newNumber;
        if (game.Black == oldNumber) game.Black = newNumber;
    }
}

// The cast takes away only the const that the lookup added, since this object is not const here.
CPlayer* CTourney::MutablePlayer(uint32_t number) {
    return const_cast<CPlayer*>(static_cast<const CTourney*>(this)->FindPlayer(number));
}

// The pointer leads into m_players, so it holds only until a player is added or removed.
const CPlayer* CTourney::FindPlayer(uint32_t number) const {
    if (number == 0) return nullptr;
    // Players are numbered 1..n in list order; the search covers the moment
    // inside RemovePlayer when they are not.
    if (number <= m_players.size() && m_players[number - 1].Number == number) {
        return &m_players[number - 1];
    }
    for (const CPlayer& player : m_players) {
        if (player.Number == number) return &player;
    }
    return nullptr;
}

const CPlayer* CTourney::FindPlayerByPrefix(const std::string& text) const {
    // Every name begins with the empty word, which names nobody.
    if (text.empty()) return nullptr;
    for (const CPlayer& player : m_players) {
        if (StartsWithNoCase(player.Name, text)) return &player;
    }
    return nullptr;
}

uint32_t CTourney::ResolvePlayer(const std::string& text) const {
    int32_t value = ReadDecimal(text);
    // A positive number is returned without a look whether such a player exists, so callers check
    // it with FindPlayer.
    if (value > 0) return static_cast<uint32_t>(value);
    // A negative number is no player number, and no name begins with it.
    if (const CPlayer* player = value < 0 ? nullptr : FindPlayerByPrefix(text))
        return player->Number;
    g_pOutput->Printf("Can't find player %s.\n", text.c_str());
    return 0;
}

uint32_t CTourney::LongestNameLength(uint32_t cap) const {
    size_t longest = 0;
    for (const CPlayer& player : m_players) longest = std::max(longest, player.Name.size());
    return static_cast<uint32_t>(std::min<size_t>(longest, cap));
}

uint32_t CTourney::ListNameWidth() const {
    // A width below 6 is not used as it stands: when the longest name has 2 letters,
    // RecomputeNameWidth sets 4, but the lists get 2.
    return m_nameWidth < 6 ? LongestNameLength(20) : m_nameWidth;
}

void CTourney::ShowGameLine(const CGame& game) const {
    game.ShowListLine(static_cast<int>(ListNameWidth()), m_vars.subRounds > 1);
}

void CTourney::ShowGameDetails(const CGame& game) const {
    game.ShowDetails(game.OpeningMissed ? MissedOpeningText(game) : std::string());
}

void CTourney::RecomputeNameWidth() {
    // UINT32_MAX stands for no cap, so this width can exceed the 20 at which the tables cut.
    m_nameWidth = std::max<uint32_t>(4, LongestNameLength(UINT32_MAX));
}

bool CTourney::SetPlayerText(uint32_t number, std::string CPlayer::*field,
                             const std::string& value) {
    CPlayer* player = MutablePlayer(number);
    if (player == nullptr) return false;
    player->*field = value;
    return true;
}

// ---- Games -----------------------------------------------------------------

namespace {

// Deletes the game's batch and PGN files and forgets both paths. The paths
// come from the tourney file, so they are deleted directly, never handed to
// a shell.
void DeleteFilesOf(CGame& game) {
    // The journal's path is made from the PGN path, so it has to be taken before the loop clears
    // that.
    const std::string journal = HarvestJournalPath(game.PgnFile);
    if (!game.PgnFile.empty() && platform::Exists(journal)) platform::DeleteFile(journal);
    for (std::string* path : {&game.BatFile, &game.PgnFile}) {
        if (!path->empty() && platform::CanOpenForReading(*path)) platform::DeleteFile(*path);
        // Cleared even when there was no file to delete, so a second call finds nothing to do.
        path->clear();
    }
}

}  // namespace

size_t CTourney::AddGame(uint32_t white, uint32_t black, uint32_t round, uint32_t subRound) {
    CGame game;
    game.White = white;
    game.Black = black;
    game.Round = round;
    game.SubRound = subRound;
    CPlayer* whitePlayer = MutablePlayer(white);
    CPlayer* blackPlayer = MutablePlayer(black);
    // A number without a player leaves the name empty, and the game is made all the same.
    if (whitePlayer != nullptr) game.WhiteName = whitePlayer->Name;
    if (blackPlayer != nullptr) game.BlackName = blackPlayer->Name;
    // Number and position part ways once a game is removed: after game 2 of 3 goes, the next game
    // is number 4 at position 2. Players keep positions, while commands and messages use numbers.
    game.Number = ++m_gameCounter;
    g_pOutput->Printf("Adding game %4u %-12s - %2u %-12s\n", white, game.WhiteName.c_str(), black,
                      game.BlackName.c_str());
    m_games.push_back(game);
    m_unsavedGames = true;
    const uint32_t position = static_cast<uint32_t>(m_games.size() - 1);
    for (CPlayer* player : {whitePlayer, blackPlayer}) {
        if (player == nullptr) continue;
        player->AddGameIndex(position);
        if (m_vars.type == kTypeSwiss) UpdateColourCode(*player);
    }
    // A new game is never READY.
    m_state = kStatePending;
    return position;
}

bool CTourney::RemoveGame(uint32_t number) {
    if (FindGame(number) == nullptr) return false;
    return RemoveGamesWhere([number](const CGame& game) { return game.Number == number; }) > 0;
}

// Works in two passes, so that every game is judged before one is moved. With the games at
// positions 1 and 3 of five removed, newPosition is 0, kRemoved, 1, kRemoved, 2, and a player
// whose positions were 1, 2, 4 ends up with 1, 2.
size_t CTourney::RemoveGamesWhere(const std::function<bool(const CGame&)>& matches) {
    if (RefuseInFlight("remove games", matches)) return 0;
    // newPosition[k] is where game k ends up, or kRemoved.
    const uint32_t kRemoved = UINT32_MAX;
    std::vector<uint32_t> newPosition(m_games.size(), kRemoved);
    uint32_t keptCount = 0;
    for (size_t k = 0; k < m_games.size(); ++k) {
        CGame& game = m_games[k];
        if (!matches(game)) {
            newPosition[k] = keptCount++;
            continue;
        }
        DeleteFilesOf(game);
        g_pOutput->Printf("Removing game %u...", game.Number);
        g_pOutput->Print("removed.\n");
    }
    const size_t removed = m_games.size() - keptCount;
    if (removed == 0) return 0;
    std::vector<CGame> kept;
    kept.reserve(keptCount);
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (newPosition[k] != kRemoved) kept.push_back(std::move(m_games[k]));
    }
    m_games = std::move(kept);
    // Comes after the loop that deleted the games' files, since a folder still holding them would
    // stay.
    GameFolder().RemoveIfEmpty();
    for (CPlayer& player : m_players) {
        std::vector<uint32_t>& indices = player.GameIndices;
        size_t out = 0;
        for (uint32_t position : indices) {
            // Packs the list in place and in its old order; out never runs ahead of the entry
            // being read, so nothing unread is overwritten. Positions beyond the old game list are
            // dropped too.
            if (position < newPosition.size() && newPosition[position] != kRemoved) {
                indices[out++] = newPosition[position];
            }
        }
        indices.resize(out);
    }
    // Not ResultsChanged: taking games away must not by itself move the Swiss round on.
    RefreshStandings();
    return removed;
}

// The caller has to have passed the guard already, because NewGeneration forgets the games in play
// whatever RemoveGamesWhere answered.
void CTourney::RemoveAllGames() {
    RemoveGamesWhere([](const CGame&) { return true; });
    m_sprt.ForgetDecision();
    NewGeneration(true);
}

bool CTourney::DeleteGameFiles(uint32_t number) {
    CGame* game = MutableGame(number);
    if (game == nullptr) return false;
    DeleteFilesOf(*game);
    return true;
}

const CGame* CTourney::FindGame(uint32_t number) const {
    for (const CGame& game : m_games) {
        if (game.Number == number) return &game;
    }
    return nullptr;
}

CGame* CTourney::MutableGame(uint32_t number) {
    return const_cast<CGame*>(static_cast<const CTourney*>(this)->FindGame(number));
}

// A game that is not READY decides at once, whatever open results were seen before it. Open
// results count only when all games are READY: one open and one spooled game give kStatePending.
void CTourney::UpdateState() {
    if (m_games.empty()) {
        m_state = kStateNoGames;
        return;
    }
    bool open = false;
    for (const CGame& game : m_games) {
        if (!game.IsReady()) {
            m_state = kStatePending;
            return;
        }
        open = open || game.IsOpen();
    }
    m_state = open ? kStateOpenResults : kStateComplete;
}

void CTourney::RefreshStandings() {
    ComputeStandings();
    UpdateState();
}

// The Swiss round moves on from standings just computed, and the state is taken last, when both
// are settled.
void CTourney::ResultsChanged() {
    ComputeStandings();
    if (m_vars.type == kTypeSwiss) AdvanceSwissRound();
    UpdateState();
}

void CTourney::NewGeneration(bool newIdentity) {
    // Whoever remembers a game by its number can tell from this that the number may now mean
    // another game.
    ++m_generation;
    m_inPlay.clear();
    if (!newIdentity) return;
    // The old folder goes when nothing is left in it.
    GameFolder().RemoveIfEmpty();
    // GameFolder is built from m_identity, so the old folder had to be dealt with before this
    // line.
    m_identity = CGameFolder::NewIdentity();
}

bool CTourney::SetGameResult(uint32_t number, int32_t result) {
    CGame* game = MutableGame(number);
    if (game == nullptr) return false;
    if (RefuseInFlight("give it a result", [number](const CGame& g) { return g.Number == number; }))
        return false;
    game->Status = kStatusReady;
    game->Result = result;
    StampEnd(*game, GameEndOf(EGameEnd::kNotPlayed));
    DeleteFilesOf(*game);
    ResultsChanged();
    return true;
}

bool CTourney::SetGameStatus(uint32_t number, int32_t status) {
    CGame* game = MutableGame(number);
    if (game == nullptr) return false;
    if (RefuseInFlight("give it a status", [number](const CGame& g) { return g.Number == number; }))
        return false;
    g_pOutput->Printf("Status of game %u. %s - %s set to %s.\nYou should also set the result.\n",
                      game->Number, game->WhiteName.c_str(), game->BlackName.c_str(),
                      FormatStatus(status).c_str());
    game->Status = status;
    // The old files go before SpoolGame writes a new batch file; the other way round, the new one
    // would be deleted.
    DeleteFilesOf(*game);
    if (status == kStatusSpooled) SpoolGame(number);
    // The earlier end no longer applies under any status; READY gets a new one just below.
    game->End = SGameEnd();
    if (status == kStatusReady) {
        game->Result = kResultUnknown;
        StampEnd(*game, GameEndOf(EGameEnd::kNotPlayed));
    }
    // A status asks for a result as well: the standings wait for it.
    UpdateState();
    return true;
}

bool CTourney::ForfeitPlayer(uint32_t number) {
    const CPlayer* player = FindPlayer(number);
    if (player == nullptr) return false;
    // Asks only about his games that are not READY, since the finished ones keep their results and
    // don't stand in the way.
    if (RefuseInFlight("forfeit player " + std::to_string(number), [number](const CGame& game) {
            return !game.IsReady() && (game.White == number || game.Black == number);
        }))
        return false;
    for (uint32_t position : player->GameIndices) {
        if (position >= m_games.size()) continue;
        CGame& game = m_games[position];
        if (game.IsReady()) continue;
        game.Status = kStatusReady;
        // The positions are those of his own games, so if he is not White he is Black and White
        // wins.
        game.Result = game.White == number ? kResultBlackWins : kResultWhiteWins;
        StampEnd(game, GameEndOf(EGameEnd::kNotPlayed));
        DeleteFilesOf(game);
    }
    // Called once after the loop, so the standings and the Swiss round see all his losses
    // together.
    ResultsChanged();
    return true;
}
