#include "players/PlayerList.h"

#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "players/WinboardIniReader.h"
#include "settings/Settings.h"

CPlayerList::CPlayerList(CTourney* tourney) : m_tourney(tourney) {}

namespace {

// Merges added into options: taken as it is when options is empty,
// appended after a blank when it differs. An empty addition changes
// nothing: appending its blank would make the options differ from the
// file's on the next read, so every read of the same file would repeat
// them.
void MergeOptions(std::string& options, const std::string& added) {
    if (added.empty()) return;
    if (options.empty()) {
        options = added;
    } else if (options != added) {
        options += " " + added;
    }
}

}  // namespace

bool CPlayerList::CreatePlayer(const std::string& name, const std::string& dir,
                               const std::string& initString, const std::string& whiteOptions,
                               const std::string& blackOptions, const std::string& programExe,
                               const std::string& group, int32_t rating) {
    // A player without a name is named after its program; that name too
    // must not be given twice.
    const std::string& playerName = name.empty() ? programExe : name;
    for (CPlayer& existing : m_players) {
        if (existing.Name == playerName) {
            MergeOptions(existing.WhiteOptions, whiteOptions);
            MergeOptions(existing.BlackOptions, blackOptions);
            return true;
        }
    }
    if (programExe.empty()) return false;
    CPlayer player(playerName);
    player.Dir = dir;
    player.InitString = initString;
    player.WhiteOptions = whiteOptions;
    player.BlackOptions = blackOptions;
    player.ProgramExe = programExe;
    player.Group = group;
    player.Rating = rating;
    player.Number = static_cast<uint32_t>(m_players.size() + 1);
    m_players.push_back(player);
    g_pOutput->Printf("Player %s created.\n", player.Name.c_str());
    return true;
}

bool CPlayerList::DeletePlayer(uint32_t number) {
    for (auto it = m_players.begin(); it != m_players.end(); ++it) {
        if (it->Number == number) {
            g_pOutput->Printf("Player '%s' deleted from player list.\n", it->Name.c_str());
            m_players.erase(it);
            break;
        }
    }
    for (size_t k = 0; k < m_players.size(); ++k)
        m_players[k].Number = static_cast<uint32_t>(k + 1);
    return true;
}

CPlayer* CPlayerList::FindByNumber(uint32_t number) {
    for (CPlayer& player : m_players) {
        if (player.Number == number) return &player;
    }
    return nullptr;
}

CPlayer* CPlayerList::FindByName(const std::string& text) {
    // Every name begins with the empty word, which names nobody.
    if (text.empty()) return nullptr;
    for (CPlayer& player : m_players) {
        if (player.Name.compare(0, text.size(), text) == 0) return &player;
    }
    return nullptr;
}

bool CPlayerList::NameFree(const std::string& text) const {
    for (const CPlayer& player : m_players) {
        if (player.Name == text) return false;
    }
    return true;
}

void CPlayerList::ShowAvailable(const std::string& text, bool byGroup) const {
    for (const CPlayer& player : m_players) {
        if (byGroup ? player.Group == text : StartsWithNoCase(player.Name, text)) {
            player.ShowListLine();
        }
    }
}

bool CPlayerList::ReadPlayerFile(const std::string& path) {
    std::string file = path;
    if (file.empty()) {
        if (m_tourney == nullptr) return false;
        const std::string& winboard = g_pSettings->WinboardPath;
        size_t separator = winboard.find_last_of(platform::PathSeparator());
        if (separator == std::string::npos) return false;
        file = winboard.substr(0, separator + 1) + "winboard.ini";
        g_pOutput->Print("Because no player file was specified, file\n");
        g_pOutput->Printf("'%s' is tried.\n", file.c_str());
    }
    std::vector<std::string> lines;
    if (!CWinboardIniReader::ReadLines(file, lines)) {
        g_pOutput->Printf("Error opening file '%s'\n", file.c_str());
        return false;
    }
    if (lines.empty() || lines[0].compare(0, 11, "PLAYER_FILE") != 0) {
        // Neither kind of file: reading it would find nothing and say
        // nothing, and the operator would think the players read.
        if (!CWinboardIniReader::HoldsEngineList(lines)) {
            g_pOutput->Printf(
                "'%s' is not a player file: its first line is not PLAYER_FILE, and it holds no "
                "engine list of winboard.ini.\n",
                file.c_str());
            return false;
        }
        ImportWinboardIni(lines);
        return true;
    }
    size_t next = 1;
    while (next < lines.size() && ReadPlayerBlock(lines, next)) {
    }
    return true;
}

bool CPlayerList::ReadPlayerBlock(const std::vector<std::string>& lines, size_t& next) {
    while (next < lines.size() && lines[next].compare(0, 6, "PLAYER") != 0) ++next;
    std::string name, white, black, program, group, init, dir;
    // Labels are known by their first letters, case ignored, in any order.
    const std::pair<const char*, std::string*> labels[] = {
        {"name", &name},   {"whi", &white}, {"bla", &black}, {"program", &program},
        {"group", &group}, {"init", &init}, {"dir", &dir},
    };
    bool found = false;
    // The line after a label is its value whatever it holds, so that a name
    // or an option that begins with END_PLAYER reads back as it was written.
    ++next;
    while (next < lines.size() && lines[next].compare(0, 10, "END_PLAYER") != 0) {
        const std::string& label = lines[next++];
        for (const auto& [keyword, value] : labels) {
            if (!StartsWithNoCase(label, keyword)) continue;
            if (value == &program || value == &group) found = true;
            if (next < lines.size()) *value = TrimEnd(lines[next++], " \t\n");
            break;
        }
    }
    if (found) CreatePlayer(name, dir, init, white, black, program, group, 0);
    return found;
}

bool CPlayerList::WritePlayerFile(const std::string& path) const {
    std::string text = "PLAYER_FILE\n";
    for (const CPlayer& player : m_players) {
        text += "PLAYER\n";
        text += "Name:\n" + player.Name + "\n";
        text += "WhiteOptions:\n" + player.WhiteOptions + "\n";
        text += "BlackOptions:\n" + player.BlackOptions + "\n";
        text += "ProgramExe:\n" + player.ProgramExe + "\n";
        text += "Group:\n" + player.Group + "\n";
        text += "InitString:\n" + player.InitString + "\n";
        text += "Dir:\n" + player.Dir + "\n";
        text += "END_PLAYER\n\n";
    }
    return !path.empty() && platform::ReplaceTextFile(path, text);
}

bool CPlayerList::ImportWinboardIni(const std::vector<std::string>& lines) {
    CWinboardIniReader reader([this](const SWinboardEngine& engine) {
        CreatePlayer(engine.name, engine.dir, engine.initString, engine.whiteOptions,
                     engine.blackOptions, engine.programExe, engine.group, engine.rating);
    });
    return reader.Import(lines);
}
