#include "execution/TourneyKeeper.h"

#include "execution/GameJournal.h"
#include "gamefiles/GameFolder.h"
#include "gamefiles/GameRecord.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

CTourneyKeeper::CTourneyKeeper(CTourney& tourney, CGameJournal& journal)
    : m_tourney(tourney), m_journal(journal) {}

std::string CTourneyKeeper::ChooseFile(const std::string& path) const {
    if (!path.empty()) return path;
    const std::string& remembered = g_pSettings->SaveFile;
    // The setting's own default names no file anybody chose: until Save or
    // Load has used a file, the tourney file goes with the tourney's other
    // files, into FilesPath.
    if (remembered.empty() || (!m_fileChosen && remembered == "tourney.ini")) {
        return m_tourney.DefaultFileName();
    }
    return remembered;
}

SRunState CTourneyKeeper::RunState() const {
    return m_readRunState ? m_readRunState() : SRunState();
}

bool CTourneyKeeper::Save(const std::string& path) {
    // A file that could not be written does not become the default file
    // either: every later automatic save would go there and fail as well.
    const std::string file = ChooseFile(path);
    if (path.empty() && !ChosenForThis() && !MayWriteOver(file)) return false;
    if (!m_tourney.Write(file, RunState())) return false;
    g_pSettings->SaveFile = file;
    m_fileChosen = true;
    m_chosenFor = m_tourney.Identity();
    ++m_saves;
    m_journal.TourneySaved();
    return true;
}

bool CTourneyKeeper::MayWriteOver(const std::string& file) const {
    std::string name;
    std::string filesPath;
    std::string identity;
    if (!CTourney::PeekFile(file, name, filesPath, identity) || identity == m_tourney.Identity())
        return true;
    // A file of before identities: its records lie in FilesPath itself.
    const CGameFolder folder =
        identity.empty() ? CGameFolder::Legacy(filesPath) : CGameFolder(filesPath, identity);
    bool inFlight = false;
    for (uint32_t number : folder.RecordNumbers()) {
        SGameRecord record;
        inFlight = inFlight || (ReadGameRecord(folder.RecordFile(number), record) &&
                                record.identity == identity && record.event == name);
    }
    if (!inFlight) return true;
    g_pOutput->Printf(
        "'%s' holds tourney '%s', whose games are still being played or not yet saved:\n"
        "Load it to finish them, or Save <file> to keep this tourney in a file of its own.\n",
        file.c_str(), name.c_str());
    return false;
}

bool CTourneyKeeper::SaveCopy(const std::string& path) { return m_tourney.Write(path, RunState()); }

bool CTourneyKeeper::ChosenForThis() const {
    // The file was chosen for another tourney when a new one began since.
    return m_fileChosen && m_chosenFor == m_tourney.Identity();
}

bool CTourneyKeeper::AutoSave() {
    if (!g_pSettings->AutoSave) return true;
    const std::string file = ChooseFile(std::string());
    // A tourney with nothing in it has nothing to keep: it is not saved over
    // a file that this run did not choose for it (an earlier run's tourney,
    // before the Reset that begins a script).
    if (!ChosenForThis() && m_tourney.Players().empty() && m_tourney.Games().empty() &&
        platform::Exists(file))
        return true;
    if (Save(std::string())) return true;
    g_pOutput->Printf("Saving tourney to '%s' failed!\n", file.c_str());
    return false;
}

bool CTourneyKeeper::Load(const std::string& path) {
    // A refused file does not become the default file either: a later Save
    // must not overwrite it with the tourney that stayed in memory.
    const std::string file = ChooseFile(path);
    SRunState run = RunState();
    if (!m_tourney.Read(file, run)) return false;
    g_pSettings->SaveFile = file;
    m_fileChosen = true;
    m_chosenFor = m_tourney.Identity();
    if (m_restoreRunState) m_restoreRunState(run);
    return true;
}
