// The tourney file: "TOURNEY_FILE", the tourney's variables, the schedule
// times, then every player and every game record, one value per line; then
// the blocks of the SPRT, the openings, the games' ends and, last, the
// tourney's identity.
#include <algorithm>
#include <fstream>

#include "gamefiles/GameRecord.h"
#include "io/Output.h"
#include "tourney/Tourney.h"

namespace {

const char* const kFileMark = "TOURNEY_FILE";
const char* const kIdentityMark = "IDENTITY";

// What Load reads before it changes anything: the tourney's stored fields.
// They start from the tourney's current values, so that a number line
// that holds no number leaves that value as it was.
struct SStoredTourney {
    SStoredTourney(const STourneyVariables& current, uint32_t currentRound, uint32_t counter,
                   uint32_t gauntlet, int32_t currentState, const SRunState& runState)
        : vars(current),
          round(currentRound),
          gameCounter(counter),
          gauntletPlayer(gauntlet),
          state(currentState),
          run(runState) {}

    STourneyVariables vars;
    uint32_t round;
    uint32_t gameCounter;
    uint32_t gauntletPlayer;
    int32_t state;
    SRunState run;
    std::vector<CPlayer> players;
    std::vector<CGame> games;
    SOpeningVariables openings;
    CTourneySprt sprt;
    uint32_t endCounter = 0;
};

// Empty when the counts are possible and every reference between the
// records holds: players numbered 1..n, games naming existing players (or
// 0), and every entry of a player's game list naming a game of that player;
// otherwise what does not hold.
std::string BrokenReference(const SStoredTourney& stored) {
    // Set refuses more rounds than a tourney can hold games; a file with
    // more (or with a negative count, read as about four billion) was not
    // written by Save.
    if (stored.vars.rounds > CTourney::kMaxGames || stored.vars.subRounds > CTourney::kMaxGames)
        return "more rounds than a tourney can hold";
    const size_t players = stored.players.size();
    for (const CGame& game : stored.games) {
        if (game.White > players || game.Black > players)
            return "game " + std::to_string(game.Number) + " names a player the file does not hold";
    }
    for (size_t k = 0; k < players; ++k) {
        const CPlayer& player = stored.players[k];
        if (player.Number != k + 1)
            return "player " + std::to_string(k + 1) + " is numbered " +
                   std::to_string(player.Number);
        for (uint32_t position : player.GameIndices) {
            const bool his =
                position < stored.games.size() && (stored.games[position].White == player.Number ||
                                                   stored.games[position].Black == player.Number);
            if (!his) return "player " + player.Name + "'s list names a game not his";
        }
    }
    return std::string();
}

}  // namespace

bool CTourney::Write(const std::string& file, const SRunState& run) {
    if (!OpenForWrite(file)) return false;
    WriteLine(kFileMark);
    WriteInt(m_gauntletPlayer);
    WriteInt(m_state);
    WriteBool(m_vars.ponder);
    WriteInt(m_round);
    WriteInt(m_vars.rounds);
    WriteInt(m_gameCounter);
    WriteInt(m_vars.subRounds);
    WriteInt(m_vars.type);
    WriteInt(run.start);
    WriteInt(run.stop);
    WriteInt(run.running ? 1 : 0);
    for (const std::string* text :
         {&m_vars.filesPath, &m_vars.name, &m_vars.pgnFile, &m_vars.whiteOptions,
          &m_vars.blackOptions, &m_vars.hashtables, &m_vars.tablebases}) {
        WriteString(*text);
    }
    WriteInt(m_vars.mps);
    WriteInt(m_vars.time);
    WriteInt(m_vars.inc);
    WriteInt(static_cast<int64_t>(m_players.size()));
    for (CPlayer& player : m_players) {
        player.Attach(Stream());
        player.SaveRecord();
        player.Attach(nullptr);
    }
    WriteInt(static_cast<int64_t>(m_games.size()));
    for (CGame& game : m_games) {
        game.Attach(Stream());
        game.SaveRecord();
        game.Attach(nullptr);
    }
    m_sprt.Save(*this);
    WriteOpenings();
    WriteGameEnds();
    WriteIdentity();
    if (!Close()) return false;
    m_unsavedGames = false;
    return true;
}

bool CTourney::PeekFile(const std::string& file, std::string& name, std::string& filesPath,
                        std::string& identity) {
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // FilesPath and Name are lines 13 and 14.
    if (lines.size() < 14 || lines[0] != kFileMark) return false;
    filesPath = lines[12];
    name = lines[13];
    identity.clear();
    // The block of the identity is written last: its last mark counts.
    for (size_t at = lines.size(); at-- > 1;) {
        if (lines[at - 1] == kIdentityMark && CGameFolder::IsIdentity(lines[at])) {
            identity = lines[at];
            break;
        }
    }
    return true;
}

void CTourney::TellOfOtherTourneys() const {
    for (const std::string& identity : CGameFolder::IdentitiesIn(m_vars.filesPath)) {
        if (identity == m_identity) continue;
        const CGameFolder folder(m_vars.filesPath, identity);
        const std::vector<uint32_t> numbers = folder.RecordNumbers();
        SGameRecord record;
        bool read = false;
        for (size_t k = 0; k < numbers.size() && !read; ++k)
            read = ReadGameRecord(folder.RecordFile(numbers[k]), record) &&
                   record.identity == identity;
        if (!read) continue;
        const std::string games =
            numbers.size() == 1 ? std::string("1 game") : std::to_string(numbers.size()) + " games";
        std::string line = "Tourney '" + record.event + "' has " + games +
                           " in play or not yet saved in '" + folder.Directory() + "'";
        if (record.tourneyFile.empty()) {
            line += ".\n";
        } else if (std::string name, files, kept;
                   PeekFile(record.tourneyFile, name, files, kept) && kept == identity) {
            line += ": Load '" + record.tourneyFile + "' to take them on.\n";
        } else {
            line += "; its file '" + record.tourneyFile + "' holds another tourney now.\n";
        }
        g_pOutput->Print(line);
    }
}

void CTourney::WriteIdentity() {
    WriteLine(kIdentityMark);
    WriteString(m_identity);
}

std::string CTourney::ReadIdentity(size_t from) {
    CLineStream* stream = Stream();
    if (stream == nullptr) return std::string();
    // The block is written last: its last mark counts.
    for (size_t at = stream->lines.size(); at-- > from + 1;) {
        if (stream->lines[at - 1] == kIdentityMark && CGameFolder::IsIdentity(stream->lines[at]))
            return stream->lines[at];
    }
    return std::string();
}

namespace {

// Reads count records of T from the stream of reader into records; false
// when the count is impossible or a record is cut short.
template <typename T>
bool ReadRecords(CPersistent& reader, std::vector<T>& records) {
    int64_t count = -1;
    reader.ReadInt(count);
    if (!reader.ReadOk() || count < 0 || static_cast<uint64_t>(count) > reader.LinesLeft()) {
        return false;
    }
    for (int64_t k = 0; k < count; ++k) {
        T record;
        record.Attach(reader.Stream());
        bool ok = record.LoadRecord();
        record.Attach(nullptr);
        if (!ok) return false;
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace

bool CTourney::Read(const std::string& file, SRunState& run) {
    // The games in play belong to the tourney that started them.
    if (RefuseInFlight("load a tourney")) return false;
    m_loadError.clear();
    if (!OpenForRead(file)) {
        m_loadError = "'" + file + "' can't be read";
        return false;
    }
    std::string mark;
    ReadString(mark);
    if (mark != kFileMark) {
        g_pOutput->Print("Not a tourney file.\n");
        Close();
        return false;
    }
    SStoredTourney stored(m_vars, m_round, m_gameCounter, m_gauntletPlayer, m_state, run);
    ReadInt(stored.gauntletPlayer);
    ReadInt(stored.state);
    ReadBool(stored.vars.ponder);
    ReadInt(stored.round);
    ReadInt(stored.vars.rounds);
    ReadInt(stored.gameCounter);
    ReadInt(stored.vars.subRounds);
    ReadInt(stored.vars.type);
    ReadInt(stored.run.start);
    ReadInt(stored.run.stop);
    // Only a line beginning with "true" restarts the runner; Save writes a
    // number, so a saved tourney always loads with the runner stopped.
    stored.run.running = false;
    ReadBool(stored.run.running);
    for (std::string* text : {&stored.vars.filesPath, &stored.vars.name, &stored.vars.pgnFile,
                              &stored.vars.whiteOptions, &stored.vars.blackOptions,
                              &stored.vars.hashtables, &stored.vars.tablebases}) {
        ReadString(*text);
    }
    ReadInt(stored.vars.mps);
    ReadInt(stored.vars.time);
    ReadInt(stored.vars.inc);
    // A file that ends early or whose records do not fit together is
    // refused whole, before anything of the tourney changes; the reason
    // names the line where the reading stopped.
    auto failAt = [this](const std::string& why) {
        const size_t line = Stream() != nullptr ? Stream()->next : 0;
        m_loadError = "line " + std::to_string(line) + ": " + why;
    };
    std::string why;
    bool ok = ReadOk();
    if (!ok) failAt("the file ends before the players");
    if (ok && !(ok = ReadRecords(*this, stored.players))) failAt("a player record is damaged");
    if (ok && !(ok = ReadRecords(*this, stored.games))) failAt("a game record is damaged");
    const size_t afterGames = Stream()->next;
    if (ok && !(ok = ReadOpenings(stored.openings, stored.games, why))) m_loadError = why;
    if (ok && !(ok = ReadGameEnds(stored.games, stored.endCounter, why))) m_loadError = why;
    if (ok && !(ok = stored.sprt.Load(*this))) failAt("the SPRT block is damaged");
    if (ok && !(why = BrokenReference(stored)).empty()) {
        ok = false;
        m_loadError = why;
    }
    const std::string identity = ok ? ReadIdentity(afterGames) : std::string();
    Close();
    if (!ok) return false;

    // The folder of the tourney replaced goes when nothing is left in it.
    GameFolder().RemoveIfEmpty();
    m_vars = stored.vars;
    m_gauntletPlayer = stored.gauntletPlayer;
    m_state = stored.state;
    m_round = stored.round;
    m_endedRound = 0;
    m_gameCounter = stored.gameCounter;
    m_endCounter = stored.endCounter;
    m_players = std::move(stored.players);
    m_games = std::move(stored.games);
    m_unsavedGames = false;
    m_sprt = stored.sprt;
    // Spool orders are not stored as a counter: new spoolings continue
    // above the highest order in the file so the runner keeps their order.
    m_spoolCounter = 0;
    for (const CGame& game : m_games)
        m_spoolCounter = std::max(m_spoolCounter, game.SpoolOrder + 1);
    NewGeneration(false);
    // A file written before tourneys had identities gives it a new one.
    m_identity = identity.empty() ? CGameFolder::NewIdentity() : identity;
    RecomputeNameWidth();
    TakeOpenings(stored.openings);
    run = stored.run;
    return true;
}
