// Spooling: the tourney operations that write game batch files and mark
// games SPOOLED for the runner.
#include <algorithm>
#include <set>
#include <tuple>

#include "gamefiles/GameBatchFile.h"
#include "gamefiles/PgnAppend.h"
#include "io/Output.h"
#include "openings/OpeningSuite.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

// Number 0 asks for the next game not yet done. Any other number names a game directly, and one
// that is already spooled is accepted too: its batch file is written again and it gets a new,
// later spool order.
bool CTourney::SpoolGame(uint32_t number) {
    if (number == 0) {
        const CGame* next = nullptr;
        for (const CGame& game : m_games) {
            // The strict comparison keeps the earlier game among equals: with rounds 2, 1, 1 in
            // the list, the second game is chosen.
            if (game.Status == kStatusNothingDone && MayTouch(game) &&
                (next == nullptr || game.Round < next->Round))
                next = &game;
        }
        if (next == nullptr) {
            // Said as it is: when every game is READY (a tourney that has
            // simply ended) none waits in the runner's queue.
            const bool spooled = std::any_of(m_games.begin(), m_games.end(), [](const CGame& game) {
                return game.Status == kStatusSpooled;
            });
            // any_of is false for an empty list, so a tourney without games needs a case of its
            // own.
            g_pOutput->Print(spooled ? "All games are either ready or spooled!\n"
                             : m_games.empty()
                                 ? "The tourney has no games to spool.\n"
                                 : "Every game is READY: nothing is left to spool.\n");
            return false;
        }
        number = next->Number;
    }
    CGame* game = MutableGame(number);
    if (game == nullptr || game->IsReady()) return false;
    // This check covers only the game itself and must stay ahead of the lines below, which change
    // the game and delete its files.
    if (RefuseInFlight("spool it", [number](const CGame& g) { return g.Number == number; }))
        return false;
    const std::string pgnName = GameFolder().PgnFile(number);
    game->PgnFile = pgnName;
    game->CmdLine.clear();
    // The batch file plays the game only while its PGN file is missing. The
    // journal of an earlier harvest of the game belongs to that game's file.
    if (platform::Exists(pgnName)) platform::DeleteFile(pgnName);
    if (platform::Exists(HarvestJournalPath(pgnName)))
        platform::DeleteFile(HarvestJournalPath(pgnName));
    // With more than one slot the game gets a debug file of its own. The status changes only after
    // the batch file is written, so a failure returns false with the old status kept; RunFrom ends
    // its run on that false.
    if (!WriteBatchFile(number, g_pSettings->Slots > 1)) return false;
    game->Status = kStatusSpooled;
    // Played again, it ends anew.
    game->End = SGameEnd();
    g_pOutput->Printf("Game %u spooled.\n", number);
    // The counter grows with each game spooled, and RunFrom sorts by this value, so games spooled
    // earlier come first.
    game->SpoolOrder = m_spoolCounter++;
    return true;
}

// Points the game at its batch and PGN paths in the given folder without writing or deleting
// anything there. A game already spooled keeps its place in the spool order; another one joins at
// the end. Unknown and READY games are refused.
bool CTourney::TakeSpooledFiles(uint32_t number, const CGameFolder& folder) {
    CGame* game = MutableGame(number);
    if (game == nullptr || game->IsReady()) return false;
    game->BatFile = folder.BatchFile(number);
    game->PgnFile = folder.PgnFile(number);
    if (game->Status != kStatusSpooled) {
        game->Status = kStatusSpooled;
        game->SpoolOrder = m_spoolCounter++;
    }
    return true;
}

// Gathers what a batch file needs from the game, the tourney settings and the two players, and
// changes none of them. The PGN name is copied from the game, so WriteBatchFile sets it there
// first, while WriteRunBatchFile replaces it in the spec afterwards.
SGameBatchSpec CTourney::BatchSpec(const CGame& game, bool ownDebugFile) const {
    SGameBatchSpec spec;
    spec.round = game.Round;
    spec.subRound = game.SubRound;
    spec.winboardPath = g_pSettings->WinboardPath;
    spec.pgnName = game.PgnFile;
    if (ownDebugFile) spec.debugFile = CGameFolder::OwnDebugFileName(game.Number);
    spec.ponder = m_vars.ponder;
    spec.time = m_vars.time;
    spec.inc = m_vars.inc;
    spec.mps = m_vars.mps;
    spec.whiteOptions = m_vars.whiteOptions;
    spec.blackOptions = m_vars.blackOptions;
    spec.openingFile = game.OpeningFile;
    spec.openingIndex = game.OpeningIndex;
    spec.openingIsPosition =
        COpeningSuite::IsPositionFormat(COpeningSuite::FormatOfFile(game.OpeningFile));
    // One loop body serves both sides: engine points into spec, so the assignments fill spec.white
    // and then spec.black. The flag picks the player's options for the colour he has in this game.
    for (const auto& [number, engine, white] :
         {std::tuple{game.White, &spec.white, true}, std::tuple{game.Black, &spec.black, false}}) {
        // A missing player gives an empty program.
        const CPlayer* player = FindPlayer(number);
        if (player == nullptr) continue;
        engine->dir = player->Dir;
        engine->programExe = player->ProgramExe;
        engine->initString = player->InitString;
        engine->options = white ? player->WhiteOptions : player->BlackOptions;
    }
    return spec;
}

// Writes the batch file of one game and records its paths and command line in the game. It leaves
// the status alone; marking the game spooled is up to the caller.
bool CTourney::WriteBatchFile(uint32_t number, bool ownDebugFile) {
    CGame* found = MutableGame(number);
    if (found == nullptr) return false;
    CGame& game = *found;
    const CGameFolder folder = GameFolder();
    const std::string batName = folder.BatchFile(game.Number);
    game.PgnFile = folder.PgnFile(game.Number);
    SGameBatchSpec spec = BatchSpec(game, ownDebugFile);
    std::string why;
    // Opening index 0 skips this step. It comes before the batch object is built, since that takes
    // its text from spec, including spec.openingFile.
    if (game.OpeningIndex != 0 &&
        !m_openings.FileForGui(game.OpeningFile, game.OpeningPlies,
                               CGameFolder::Legacy(m_vars.filesPath).Directory(), spec.openingFile,
                               why)) {
        g_pOutput->Printf("Game %u can't be given its opening: %s.\n", game.Number, why.c_str());
        return false;
    }
    const CGameBatchFile batch(spec);
    // The folder is made with the first batch file it holds.
    if (!folder.Make() || !platform::ReplaceTextFile(batName, batch.Text())) {
        g_pOutput->Printf("Error opening file for writing:  %s\n", batName.c_str());
        return false;
    }
    // Set only once the file is written, so a failed write doesn't leave the game with the command
    // line of a batch file that was never stored.
    game.CmdLine = batch.CommandLine();
    game.BatFile = batName;
    return true;
}

// Takes the round's games that are not READY, including those already spooled, which are spooled
// afresh. The result is true even if the round has nothing to spool.
bool CTourney::SpoolRound(uint32_t round) {
    InPlayAmong("spool again", [round](const CGame& game) { return game.Round == round; });
    for (CGame& game : m_games) {
        if (game.Round != round || game.IsReady() || !MayTouch(game)) continue;
        SpoolGame(game.Number);
        game.Status = kStatusSpooled;
    }
    return true;
}

// Finds the lowest round with a game not yet done and hands that whole round to SpoolRound, so
// games of it that were spooled before are spooled again.
bool CTourney::SpoolNextRound() {
    uint32_t lowest = 0;
    for (const CGame& game : m_games) {
        // Zero stands for no round found yet, so the first match is taken as it is: rounds 3, 2, 4
        // give 3, then 2, and stay at 2.
        if (game.Status == kStatusNothingDone && MayTouch(game) &&
            (lowest == 0 || game.Round < lowest))
            lowest = game.Round;
    }
    if (lowest == 0) {
        g_pOutput->Print("All games are either spooled or ready!\n");
        return true;
    }
    return SpoolRound(lowest);
}

// A round robin goes through SpoolRound and returns true in any case. Other types spool only games
// with nothing done, in list order, and return whether at least one succeeded.
bool CTourney::SpoolAll() {
    if (m_vars.type == kTypeRoundRobin) {
        // Round by round, from 1 to Rounds; only rounds that have games can
        // spool anything, so a huge Rounds costs nothing.
        std::set<uint32_t> rounds;
        // The set sorts the rounds and drops repeats: games of rounds 2, 1, 2 give 1, 2.
        for (const CGame& game : m_games) {
            if (game.Round >= 1 && game.Round <= m_vars.rounds) rounds.insert(game.Round);
        }
        for (uint32_t round : rounds) SpoolRound(round);
        return true;
    }
    InPlayAmong("spool", [](const CGame& game) { return game.Status == kStatusNothingDone; });
    bool any = false;
    for (size_t k = 0; k < m_games.size(); ++k) {
        // SpoolGame stands left of the ||, so it still runs for later games once any is true; the
        // other way round, spooling would stop after the first success.
        if (m_games[k].Status == kStatusNothingDone && MayTouch(m_games[k]))
            any = SpoolGame(m_games[k].Number) || any;
    }
    return any;
}

bool CTourney::SpoolPlayer(uint32_t number) {
    if (FindPlayer(number) == nullptr) {
        g_pOutput->Printf("Player number %u does not exist in this tourney!\n", number);
        return false;
    }
    // One predicate serves both the InPlayAmong call and the loop, so the two look at the same
    // games: those of the player, with either colour, that have nothing done.
    const auto his = [number](const CGame& game) {
        return game.Status == kStatusNothingDone && (game.White == number || game.Black == number);
    };
    InPlayAmong("spool", his);
    bool any = false;
    for (CGame& game : m_games) {
        if (his(game) && MayTouch(game)) {
            SpoolGame(game.Number);
            any = true;
        }
    }
    if (!any)
        g_pOutput->Printf("All games of player %u are already either spooled or ready!\n", number);
    // False is kept for a player number that doesn't exist; having nothing left to spool still
    // counts as success.
    return true;
}
