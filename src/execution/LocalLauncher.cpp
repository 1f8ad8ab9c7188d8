/*
 * Launch runs the batch file and gives beforeRun a handle for the new program; Adopt takes such a
 * handle apart in a later run to find the program again. Both return null when they have no
 * process to wrap.
 */
#include "execution/LocalLauncher.h"

#include "gamefiles/BatchCommandProcessor.h"

namespace {

std::string HandleOf(const platform::CProcess& process) {
    const std::string identity = process.Identity();
    const std::string host = platform::HostName();
    // Spaces separate the handle's parts, so a host name with a space gives no handle, and the
    // game cannot be adopted later.
    if (identity.empty() || host.empty() || host.find(' ') != std::string::npos) return "";
    return std::string(CLocalLauncher::kHandleWord) + " " + host + " " + identity;
}

}  // namespace

std::unique_ptr<CGameProcess> CLocalLauncher::Launch(const std::string& batchFile,
                                                     const std::string& workingDirectory,
                                                     const BeforeRun& beforeRun,
                                                     std::string& /*failure*/) {
    std::string handle;
    std::unique_ptr<platform::CProcess> process =
        CBatchCommandProcessor(workingDirectory)
            .Run(batchFile, [&handle, &beforeRun](platform::CProcess& started) {
                // The handle is kept outside the callback because the CGameProcess made below
                // needs it too.
                handle = HandleOf(started);
                return !beforeRun || beforeRun(handle);
            });
    if (process == nullptr) return nullptr;
    return std::make_unique<CGameProcess>(std::move(process), handle);
}

std::unique_ptr<CGameProcess> CLocalLauncher::Adopt(const std::string& handle) {
    // The space after the host name matters: without it, host "pc1" would also match a handle of
    // "pc10".
    const std::string prefix = std::string(kHandleWord) + " " + platform::HostName() + " ";
    if (handle.compare(0, prefix.size(), prefix) != 0) return nullptr;
    std::unique_ptr<platform::CProcess> process =
        platform::FindProcess(handle.substr(prefix.size()));
    if (process == nullptr) return nullptr;
    return std::make_unique<CGameProcess>(std::move(process), handle);
}
