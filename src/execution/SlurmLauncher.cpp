#include "execution/SlurmLauncher.h"

#include "base/ShellWords.h"
#include "execution/SlurmJob.h"
#include "gamefiles/BatchCommandProcessor.h"
#include "settings/Settings.h"

namespace {

// The position of the batch file's extension dot, or npos.
size_t ExtensionDot(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return dot;
    for (size_t k = dot; k < path.size(); ++k) {
        if (platform::IsPathSeparator(path[k])) return std::string::npos;
    }
    return dot;
}

}  // namespace

std::unique_ptr<CGameProcess> CSlurmLauncher::Launch(const std::string& batchFile,
                                                     const std::string& workingDirectory,
                                                     const BeforeRun& beforeRun,
                                                     std::string& failure) {
    std::string program;
    std::vector<std::string> arguments;
    if (!CBatchCommandProcessor(workingDirectory).CommandToRun(batchFile, program, arguments)) {
        return nullptr;
    }
    std::vector<std::string> options;
    // The setting was checked when it was set; a file edited by hand with a
    // quote left open gives no options rather than broken ones.
    if (g_pSettings != nullptr && !SplitShellWords(g_pSettings->SlurmOptions, options)) {
        options.clear();
    }
    const std::string log = LogPath(batchFile);
    platform::DeleteFile(log);
    std::unique_ptr<platform::CProcess> srun = platform::StartDetachedLogged(
        "srun", SrunArguments(JobName(batchFile), options, program, arguments), workingDirectory,
        log);
    if (srun == nullptr) {
        failure = "Slurm's srun could not be started: is it installed and in PATH?";
        return nullptr;
    }
    auto job = std::make_unique<CSlurmJob>(std::move(srun), log);
    // srun's job cannot be found again by a later run of the program.
    if (beforeRun && !beforeRun(std::string())) {
        job->Kill();
        return nullptr;
    }
    return job;
}

std::vector<std::string> CSlurmLauncher::SrunArguments(const std::string& jobName,
                                                       const std::vector<std::string>& options,
                                                       const std::string& program,
                                                       const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"--job-name=" + jobName, "--ntasks=1"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

std::string CSlurmLauncher::JobName(const std::string& batchFile) {
    size_t start = 0;
    for (size_t k = 0; k < batchFile.size(); ++k) {
        if (platform::IsPathSeparator(batchFile[k])) start = k + 1;
    }
    const size_t dot = ExtensionDot(batchFile);
    const size_t end = dot == std::string::npos || dot < start ? batchFile.size() : dot;
    return "zorv-" + batchFile.substr(start, end - start);
}

std::string CSlurmLauncher::LogPath(const std::string& batchFile) {
    const size_t dot = ExtensionDot(batchFile);
    return (dot == std::string::npos ? batchFile : batchFile.substr(0, dot)) + ".slurm";
}
