#include "execution/LocalLauncher.h"

std::unique_ptr<platform::CProcess> CLocalLauncher::Launch(const std::string& batchFile,
                                                           const std::string& workingDirectory,
                                                           std::string& /*failure*/) {
    return platform::StartBatchFile(batchFile, workingDirectory);
}
