#include "execution/SlurmLauncher.h"

#include <algorithm>

#include "base/ShellWords.h"
#include "execution/SlurmJob.h"
#include "gamefiles/BatchCommandProcessor.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

// While many games start at once, the jobs of those started earlier are
// released together, once the first has waited this long.
constexpr int64_t kReleaseBatch = 250;

// Why a game was not submitted (CSlurmJob::WhyEnded).
const char* const kNotSubmitted = "Slurm does not answer: the game was not submitted.\n";

// The position of the batch file's extension dot, or npos.
size_t ExtensionDot(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return dot;
    for (size_t k = dot; k < path.size(); ++k) {
        if (platform::IsPathSeparator(path[k])) return std::string::npos;
    }
    return dot;
}

// The word in single quotes, for the node's shell to take as it is.
std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The directory part of path, without its last separator.
std::string DirectoryOf(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t k = 0; k < path.size(); ++k) {
        if (platform::IsPathSeparator(path[k])) last = k;
    }
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string FullOrAsIs(const std::string& path) {
    std::string full;
    return platform::FullPath(path, full) ? full : path;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CSlurmLauncher::CSlurmLauncher(std::shared_ptr<CSlurmQueue> queue)
    : m_queue(queue != nullptr ? std::move(queue) : std::make_shared<CSlurmQueue>()) {}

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
    ReadInterval();
    const std::string directory = FullOrAsIs(workingDirectory);
    const std::string log = FullOrAsIs(LogPath(batchFile));
    platform::DeleteFile(log);
    // An sbatch would wait for Slurm's timeouts (seconds) with the state
    // lock held: the game is not submitted, and to be played again.
    if (!m_queue->Answers()) {
        return std::make_unique<CSlurmJob>(kNotSubmitted, log, true);
    }
    if (m_checkedDirectories.insert(directory).second) CancelUnrecordedJobs(directory);
    m_queue->CancelLetGo();
    // The games started before this one have been recorded by now.
    m_queue->ReleaseWaitingSince(kReleaseBatch);
    std::vector<std::string> lines;
    const int status = m_queue->Run(
        "sbatch",
        SbatchArguments(JobName(batchFile), directory, log, options, JobScript(program, arguments)),
        lines);
    if (status < 0) {
        failure = "Slurm's sbatch could not be started: is it installed and in PATH?";
        return nullptr;
    }
    const std::string id = SubmittedId(lines);
    if (status != 0 || id.empty()) {
        std::string refusal;
        bool unreachable = false;
        for (const std::string& line : lines) {
            refusal += line + "\n";
            unreachable = unreachable || CSlurmQueue::SaysUnreachable(line);
        }
        if (unreachable) {
            // Slurm may have taken the job all the same (a controller too
            // busy to answer in time): held, unrecorded, it is cancelled at
            // the first start in the directory once Slurm answers.
            m_queue->NoteSilence(lines.empty() ? std::string() : lines.front());
            m_checkedDirectories.erase(directory);
        }
        return std::make_unique<CSlurmJob>(refusal, log, unreachable);
    }
    CSlurmQueue::SJob held;
    held.word = "PENDING";
    held.reason = CSlurmQueue::kHeld;
    const uint64_t ticket = m_queue->Follow(id, held, true);
    auto job = std::make_unique<CSlurmJob>(m_queue, id, ticket, log);
    // The job stays held until its handle is recorded: a crash before that
    // leaves a held job that the next start in this directory cancels.
    if (beforeRun && !beforeRun(job->Handle())) {
        job->Kill();
        return nullptr;
    }
    return job;
}

std::unique_ptr<CGameProcess> CSlurmLauncher::Adopt(const std::string& handle) {
    std::string id;
    std::string log;
    if (!ReadHandle(handle, id, log)) return nullptr;
    ReadInterval();
    CSlurmQueue::SLine line;
    // Once Slurm is silent, the next games found are not asked about: each
    // query would wait for Slurm's timeouts, with the state lock held.
    bool silent = !m_queue->Answers();
    if (silent || !m_queue->QueryJob(id, line, &silent)) {
        if (!silent) return nullptr;
        // Slurm does not answer (its controller restarts): the job may
        // still play, and its game must not be played a second time beside
        // it. It is followed as running, as it was when last known, until
        // Slurm says more; its script's first line tells whether it has
        // started.
        CSlurmQueue::SJob job;
        job.word = "RUNNING";
        job.state = CSlurmQueue::EState::kRunning;
        const uint64_t ticket = m_queue->Follow(id, job, false);
        return std::make_unique<CSlurmJob>(m_queue, id, ticket, log);
    }
    // A job id of another job (Slurm's ids start again when its state is
    // lost) is not ours.
    if (line.name != JobName(log) || line.directory != DirectoryOf(log)) return nullptr;
    CSlurmQueue::SJob job;
    job.word = line.word;
    job.reason = line.reason;
    job.state = CSlurmQueue::StateOf(line.word);
    if (job.state == CSlurmQueue::EState::kEnded) return nullptr;
    job.ran = job.state == CSlurmQueue::EState::kRunning;
    const uint64_t ticket = m_queue->Follow(id, job, line.reason == CSlurmQueue::kHeld);
    // A job that runs has started its script before the restart, or does
    // so now: the runner's start pause counts from here.
    return std::make_unique<CSlurmJob>(m_queue, id, ticket, log, job.ran);
}

bool CSlurmLauncher::TakesGames() { return m_queue->AnswersNow(); }

void CSlurmLauncher::ReadInterval() {
    if (g_pSettings != nullptr)
        m_queue->SetLookInterval(std::max(100, g_pSettings->RunnerInterval));
}

void CSlurmLauncher::CancelUnrecordedJobs(const std::string& directory) {
    std::vector<std::string> unrecorded;
    for (const CSlurmQueue::SLine& line : m_queue->PendingJobsOfOurs()) {
        if (line.reason == CSlurmQueue::kHeld && line.name.rfind("zorv-", 0) == 0 &&
            line.directory == directory && !m_queue->IsFollowed(line.id)) {
            unrecorded.push_back(line.id);
        }
    }
    if (unrecorded.empty()) return;
    std::vector<std::string> lines;
    m_queue->Run("scancel", unrecorded, lines);
}

std::vector<std::string> CSlurmLauncher::SbatchArguments(const std::string& jobName,
                                                         const std::string& directory,
                                                         const std::string& logPath,
                                                         const std::vector<std::string>& options,
                                                         const std::string& script) {
    std::vector<std::string> words = {"--parsable",          "--hold",
                                      "--no-requeue",        "--job-name=" + jobName,
                                      "--ntasks=1",          "--chdir=" + directory,
                                      "--output=" + logPath, "--open-mode=append"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back("--wrap=" + script);
    return words;
}

std::string CSlurmLauncher::JobScript(const std::string& program,
                                      const std::vector<std::string>& arguments) {
    // Slurm counts the runs of a requeued job: a second one would play the
    // game over the files of the first.
    std::string script = std::string("if [ \"${SLURM_RESTART_COUNT:-0}\" != 0 ]; then echo \"") +
                         CSlurmJob::kRunAgain + "\"; exit 0; fi; echo \"" +
                         CSlurmJob::kProgramStarts + "\"; " + ShellQuoted(program);
    for (const std::string& argument : arguments) script += " " + ShellQuoted(argument);
    return script + "; status=$?; echo \"" + CSlurmJob::kProgramEnded + " $status\"; exit $status";
}

std::string CSlurmLauncher::SubmittedId(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string id = line.substr(0, line.find(';'));
        if (AllDigits(id)) return id;
    }
    return std::string();
}

bool CSlurmLauncher::ReadHandle(const std::string& handle, std::string& id, std::string& logPath) {
    const std::string prefix = "slurm ";
    if (handle.rfind(prefix, 0) != 0) return false;
    const size_t blank = handle.find(' ', prefix.size());
    if (blank == std::string::npos) return false;
    id = handle.substr(prefix.size(), blank - prefix.size());
    logPath = handle.substr(blank + 1);
    return AllDigits(id) && !logPath.empty();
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
