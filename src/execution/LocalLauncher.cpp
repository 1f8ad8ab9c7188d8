#include "execution/LocalLauncher.h"

std::unique_ptr<CGameProcess> CLocalLauncher::Launch(const std::string& batchFile,
                                                     const std::string& workingDirectory,
                                                     std::string& /*failure*/) {
    std::unique_ptr<platform::CProcess> process =
        platform::StartBatchFile(batchFile, workingDirectory);
    if (process == nullptr) return nullptr;
    return std::make_unique<CGameProcess>(std::move(process));
}
