/*
 * Passes each call to one of two launchers it owns: starting follows the current setting, adopting
 * follows the handle, and the question whether games are taken follows the last start.
 */
#include "execution/SettingLauncher.h"

#include "settings/Settings.h"

std::unique_ptr<CGameProcess> CSettingLauncher::Launch(const std::string& batchFile,
                                                       const std::string& workingDirectory,
                                                       const BeforeRun& beforeRun,
                                                       std::string& failure) {
    m_lastWasSlurm = g_pSettings != nullptr && g_pSettings->Launcher == kLauncherSlurm;
    if (m_lastWasSlurm) return m_slurm.Launch(batchFile, workingDirectory, beforeRun, failure);
    return m_local.Launch(batchFile, workingDirectory, beforeRun, failure);
}

bool CSettingLauncher::TakesGames() {
    // The setting itself may be read only under the state lock: the
    // launcher of the last game started answers.
    return m_lastWasSlurm ? m_slurm.TakesGames() : m_local.TakesGames();
}

// A handle without a space is taken whole as the word. Adopting leaves m_lastWasSlurm alone, so
// TakesGames answers for the local launcher until a Launch chooses Slurm.
std::unique_ptr<CGameProcess> CSettingLauncher::Adopt(const std::string& handle) {
    const std::string word = handle.substr(0, handle.find(' '));
    if (word == "slurm") return m_slurm.Adopt(handle);
    if (word == CLocalLauncher::kHandleWord) return m_local.Adopt(handle);
    return nullptr;
}
