#include "execution/SettingLauncher.h"

#include "settings/Settings.h"

std::unique_ptr<CGameProcess> CSettingLauncher::Launch(const std::string& batchFile,
                                                       const std::string& workingDirectory,
                                                       std::string& failure) {
    if (g_pSettings != nullptr && g_pSettings->Launcher == kLauncherSlurm) {
        return m_slurm.Launch(batchFile, workingDirectory, failure);
    }
    return m_local.Launch(batchFile, workingDirectory, failure);
}
