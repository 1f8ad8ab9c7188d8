/*
 * Keeps a table of followed jobs by job id, and brings it up to date with one squeue call for all
 * of them, at most once per minimum age however many callers ask. A refresh sends the gathered
 * cancels and releases, then queries, then applies the answer, which may call for more cancels.
 * Slurm's programs run with m_mutex free, so the table may change meanwhile and is looked up again
 * afterwards. Follow gives a ticket, and a holder whose id has since been followed anew sees its
 * own job as ended. An unanswered refresh starts a silence, which a later answered one ends.
 */
#include "execution/SlurmQueue.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"

namespace {

// StateOf takes a word found neither here nor in kEndedWords for a running job, so a state missing
// from both lists keeps its game in flight. The requeued words stand here and in kRequeuedWords:
// StateOf calls them waiting, and ApplyLine then turns them into an ended job to cancel.
const char* const kWaitingWords[] = {
    "PENDING", "CONFIGURING", "REQUEUED", "REQUEUE_HOLD", "REQUEUE_FED", "RESV_DEL_HOLD",
};
// Not COMPLETING: some of the job's processes may still run (a cancelled
// job's GUI may still write its files) until Slurm has ended them.
const char* const kEndedWords[] = {
    "COMPLETED", "CANCELLED",     "FAILED",   "TIMEOUT",      "PREEMPTED", "NODE_FAIL",
    "BOOT_FAIL", "OUT_OF_MEMORY", "DEADLINE", "SPECIAL_EXIT", "REVOKED",
};

// The reasons of a pending job that waits for ever: it asks for more than
// the partition allows. (A partition that is down, or nodes that are busy
// or drained, may come back.)
const char* const kReasonsForEver[] = {
    "PartitionTimeLimit",
    "PartitionNodeLimit",
    "BadConstraints",
    "AssocMaxWallDurationPerJobLimit",
    "AssocMaxCpuPerJobLimit",
    "AssocMaxNodePerJobLimit",
    "QOSMaxWallDurationPerJobLimit",
    "QOSMaxCpuPerJobLimit",
    "QOSMaxNodePerJobLimit",
};

// How often Cancel asks whether the job has ended.
constexpr int64_t kCancelLook = 100;

// The words of Slurm's programs when the controller could not be reached
// or did not answer in time (and a submission may or may not have been
// taken), as opposed to a refusal.
const char* const kUnreachableWords[] = {
    "Unable to contact slurm controller",
    "Socket timed out on send/recv operation",
    "Zero Bytes were transmitted or received",
    "Communication connection failure",
    "Connection refused",
    "Slurm temporarily unable to accept job",
};

// States in which Slurm has put a job back in the queue after it ran.
const char* const kRequeuedWords[] = {"REQUEUED", "REQUEUE_HOLD", "REQUEUE_FED"};

// Compares whole words, unlike SaysUnreachable, which looks for its words anywhere in a line. N is
// deduced, so a list can grow without a count to keep in step.
template <size_t N>
bool OneOf(const std::string& word, const char* const (&words)[N]) {
    return std::any_of(std::begin(words), std::end(words),
                       [&word](const char* known) { return word == known; });
}

// Joins ids with commas, as squeue -j and scontrol release take them: 17 and 18 give "17,18".
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

// ParseLine depends on these five fields, their order and the tabs between them; change both
// together.
const char* const CSlurmQueue::kFormat = "%i\t%T\t%j\t%r\t%Z";
// Launch submits with --hold and follows the job with this reason; Apply and the search for
// unrecorded jobs compare squeue's reason with it.
const char* const CSlurmQueue::kHeld = "JobHeldUser";
// A waiting job with this reason counts as put back in the queue even if it was never seen
// running, since it may have run and been requeued between two looks.
const char* const CSlurmQueue::kRequeuedReason = "BeginTime";

// The queue reads time only from clock, but Cancel sleeps in real time between its looks: with a
// clock that stands still, its deadline never comes.
CSlurmQueue::CSlurmQueue(Command command, std::function<int64_t()> clock)
    : m_command(std::move(command)), m_clock(std::move(clock)) {}

// Sends the cancels that no refresh has sent yet. Jobs still followed are not cancelled, so they
// can go on and be adopted by a later run.
CSlurmQueue::~CSlurmQueue() { CancelLetGo(); }

int64_t CSlurmQueue::DefaultClock() { return platform::MonotonicMilliseconds(); }

// Strips the line ends, "\r\n" included, because the last field of a squeue line is the directory,
// which the launcher compares exactly. Error texts are looked for in the same lines.
int CSlurmQueue::RunSlurmProgram(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 std::vector<std::string>& lines) {
    return platform::RunProgramCapturedWithErrors(
        program, arguments, [&lines](const std::string& line) {
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            lines.push_back(text);
        });
}

void CSlurmQueue::SetLookInterval(int64_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Three quarters of the interval, so that a look that comes a little early still refreshes:
    // with 1000 ms the minimum age is 750, and a look 800 ms after the last refresh asks Slurm.
    // The floor of 1 covers tiny intervals.
    m_minimumAge = std::max<int64_t>(1, milliseconds * 3 / 4);
}

// Following an id again replaces its entry under a new ticket, which cuts off the holder of the
// old one. Tickets only count up, so none is given twice.
uint64_t CSlurmQueue::Follow(const std::string& id, const SJob& job, bool release) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs[id] = {job, release, ++m_lastTicket};
    // Only the first waiting release sets the time; later ones join it, so a steady stream of
    // starts cannot put the release off.
    if (release && m_releaseWaitsSince < 0) m_releaseWaitsSince = m_clock();
    return m_lastTicket;
}

// Runs no program itself: the cancel waits in m_toCancel for the next refresh, CancelLetGo or the
// destructor.
void CSlurmQueue::LetGo(const std::string& id, uint64_t ticket, bool cancel) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A job whose id a later job took is unknown to Slurm: nothing to cancel.
    if (Find(id, ticket) == nullptr) return;
    m_jobs.erase(id);
    if (cancel) m_toCancel.push_back(id);
}

bool CSlurmQueue::IsFollowed(const std::string& id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.count(id) != 0;
}

// The caller that finds a refresh due waits for Slurm's programs; others, also those that come
// while it runs, get the last known state at once.
CSlurmQueue::SJob CSlurmQueue::State(const std::string& id, uint64_t ticket) {
    RefreshIfDue();
    return Cached(id, ticket);
}

CSlurmQueue::SJob CSlurmQueue::Cached(const std::string& id, uint64_t ticket) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SFollowed* followed = Find(id, ticket);
    if (followed != nullptr) return followed->job;
    // An unknown id or an outdated ticket reads as ended and gone, so a holder never waits for a
    // job that is no longer its own.
    SJob gone;
    gone.state = EState::kEnded;
    gone.gone = true;
    return gone;
}

// Takes no lock: the caller holds m_mutex, and the pointer is good only until the entry is erased
// or the lock is let go.
const CSlurmQueue::SFollowed* CSlurmQueue::Find(const std::string& id, uint64_t ticket) const {
    const auto found = m_jobs.find(id);
    if (found == m_jobs.end() || found->second.ticket != ticket) return nullptr;
    return &found->second;
}

void CSlurmQueue::NoteRan(const std::string& id, uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_jobs.find(id);
    if (found != m_jobs.end() && found->second.ticket == ticket) found->second.job.ran = true;
}

// Tells the last known answer without asking Slurm; a negative m_silentSince means that no silence
// is going on.
bool CSlurmQueue::Answers() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_silentSince < 0;
}

// Asks Slurm only during a silence, and then no more often than the minimum age allows.
bool CSlurmQueue::AnswersNow() {
    if (!Answers()) RefreshIfDue();
    return Answers();
}

void CSlurmQueue::NoteSilence(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    NoteAnswer(false, {line});
}

bool CSlurmQueue::SaysUnreachable(const std::string& line) {
    return std::any_of(
        std::begin(kUnreachableWords), std::end(kUnreachableWords),
        [&line](const char* words) { return line.find(words) != std::string::npos; });
}

// The caller holds m_mutex. Prints only when a silence starts, once when it has lasted
// kSilenceNoted, and when it ends, so repeated failures do not fill the output.
void CSlurmQueue::NoteAnswer(bool answered, const std::vector<std::string>& lines) {
    const int64_t now = m_clock();
    if (answered) {
        if (m_silentSince < 0) return;
        g_pOutput->Print("\nSlurm answers again, after " + FormatDuration(now - m_silentSince) +
                         " without an answer: the games in flight are followed as before.\n> ");
        m_silentSince = -1;
        m_silenceNoted = false;
        return;
    }
    if (m_silentSince < 0) {
        m_silentSince = now;
        std::string words;
        for (const std::string& line : lines) {
            if (!line.empty()) {
                words = line;
                break;
            }
        }
        g_pOutput->Print("\nSlurm does not answer" + (words.empty() ? "" : " (" + words + ")") +
                         ".\nThe games in flight are taken to go on as they were, and no game "
                         "is submitted until it answers;\nZorvane asks again at every look.\n> ");
        return;
    }
    if (!m_silenceNoted && now - m_silentSince >= kSilenceNoted) {
        m_silenceNoted = true;
        g_pOutput->Print("\nSlurm has not answered for " + FormatDuration(now - m_silentSince) +
                         ": Zorvane goes on asking, and the games in flight go on waiting for "
                         "it.\n> ");
    }
}

void CSlurmQueue::RefreshIfDue() {
    std::vector<std::string> release;
    std::vector<std::string> cancel;
    std::vector<std::string> ids;
    bool silent = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int64_t now = m_clock();
        // m_refreshing keeps a second thread out while the first runs programs without the lock,
        // even if they take longer than the minimum age.
        if (m_refreshing || (m_refreshedAt >= 0 && now - m_refreshedAt < m_minimumAge)) return;
        m_refreshing = true;
        // Set before the programs run and whatever they return, so a silent Slurm is also asked
        // only once per minimum age.
        m_refreshedAt = now;
        silent = m_silentSince >= 0;
        cancel.swap(m_toCancel);
        release = TakeReleases();
        for (const auto& [id, followed] : m_jobs) {
            // Ended jobs are not asked about again: a job ended here because it was requeued may
            // still be listed as waiting, and that line would bring it back.
            if (followed.job.state != EState::kEnded) ids.push_back(id);
        }
    }
    RunCancel(cancel);
    RunRelease(release);
    std::vector<std::string> lines;
    int status = -1;
    if (!ids.empty()) {
        status = m_command("squeue", {"-h", "-t", "all", "-j", Joined(ids), "-o", kFormat}, lines);
    } else if (silent) {
        // With no job to ask about, whether Slurm answers again.
        status = m_command("scontrol", {"ping"}, lines);
    }
    std::vector<std::string> toCancel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!ids.empty()) {
            toCancel = Apply(ids, lines, status);
        } else if (silent) {
            NoteAnswer(status == 0, lines);
        }
        m_refreshing = false;
    }
    RunCancel(toCancel);
}

// The caller holds m_mutex, so the jobs to cancel are returned for it to cancel once the lock is
// free.
std::vector<std::string> CSlurmQueue::Apply(const std::vector<std::string>& ids,
                                            const std::vector<std::string>& lines, int status) {
    std::map<std::string, SLine> listed;
    bool unknownId = false;
    for (const std::string& text : lines) {
        SLine line;
        if (ParseLine(text, line)) {
            listed[line.id] = line;
        } else if (text.find("Invalid job id") != std::string::npos) {
            unknownId = true;
        }
    }
    // squeue answers a list of ids with those it knows, and a single id it
    // does not know with an error; any other failure (the controller does
    // not answer) leaves the jobs as they were.
    const bool complete = status == 0 || (ids.size() == 1 && unknownId);
    NoteAnswer(complete, lines);
    std::vector<std::string> toCancel;
    for (const std::string& id : ids) {
        const auto followed = m_jobs.find(id);
        // The job was let go while squeue ran.
        if (followed == m_jobs.end()) continue;
        SJob& job = followed->second.job;
        const auto line = listed.find(id);
        if (line == listed.end()) {
            // With 17 and 18 asked and only 17 listed, 18 ends as gone if the status is 0, but
            // keeps its state if squeue failed.
            if (!complete) continue;
            job.state = EState::kEnded;
            job.gone = true;
            continue;
        }
        if (ApplyLine(id, line->second, job)) toCancel.push_back(id);
        // Every job followed has been released before this query: one still
        // held (a release that failed) is released again.
        if (job.state == EState::kWaiting && job.reason == kHeld) {
            followed->second.release = true;
            if (m_releaseWaitsSince < 0) m_releaseWaitsSince = m_clock();
        }
    }
    return toCancel;
}

// Returns true when the job must be cancelled; it then already counts as ended, with the reason in
// cancelledBecause. The ran flag is never cleared here, so a job seen RUNNING and later PENDING is
// taken as requeued, whatever its reason.
bool CSlurmQueue::ApplyLine(const std::string& id, const SLine& line, SJob& job) {
    job.word = line.word;
    job.reason = line.reason;
    job.state = StateOf(job.word);
    if (job.state == EState::kRunning) job.ran = true;
    // Started again, it would play its game a second time, or find the
    // files of the run that Slurm ended: it is cancelled, and its game is
    // the runner's to play again.
    if (OneOf(job.word, kRequeuedWords) ||
        (job.state == EState::kWaiting && (job.ran || job.reason == kRequeuedReason))) {
        job.requeued = true;
        job.cancelledBecause = "squeue: job " + id + " was put back in the queue by Slurm (" +
                               job.word + (job.reason.empty() ? "" : ", " + job.reason) +
                               ") after it had started: cancelled.\n";
        job.state = EState::kEnded;
        return true;
    }
    if (job.state == EState::kWaiting && WaitsForEver(job.reason)) {
        job.cancelledBecause =
            "squeue: job " + id + " would wait for ever (" + job.reason + "): cancelled.\n";
        job.state = EState::kEnded;
        return true;
    }
    return false;
}

// Sends scancel, then asks every kCancelLook until the job has ended or the time is up. It asks at
// least once, even with 0 milliseconds, and may return a job still running, such as one in
// COMPLETING. Must be called without m_mutex.
CSlurmQueue::SJob CSlurmQueue::Cancel(const std::string& id, uint64_t ticket,
                                      int64_t milliseconds) {
    bool followed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        followed = Find(id, ticket) != nullptr;
    }
    // A job whose id a later job took is unknown to Slurm.
    if (!followed) return Cached(id, ticket);
    std::vector<std::string> lines;
    m_command("scancel", {id}, lines);
    const int64_t deadline = m_clock() + milliseconds;
    for (;;) {
        SLine line;
        const bool known = QueryJob(id, line);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Looked up again, as the job may have been let go or followed anew during the query.
            const auto found = m_jobs.find(id);
            if (found != m_jobs.end() && found->second.ticket == ticket) {
                SJob& job = found->second.job;
                if (known) {
                    job.word = line.word;
                    job.reason = line.reason;
                    job.state = StateOf(line.word);
                } else {
                    job.state = EState::kEnded;
                    job.gone = true;
                }
            }
        }
        if (!known || StateOf(line.word) == EState::kEnded || m_clock() >= deadline) break;
        platform::SleepMilliseconds(kCancelLook);
    }
    return Cached(id, ticket);
}

void CSlurmQueue::CancelLetGo() {
    std::vector<std::string> cancel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cancel.swap(m_toCancel);
    }
    RunCancel(cancel);
}

// With 250, jobs followed at 0 and 100 ms are both left alone by a call at 200 and released
// together by one at 260.
void CSlurmQueue::ReleaseWaitingSince(int64_t milliseconds) {
    std::vector<std::string> release;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_releaseWaitsSince < 0 || m_clock() - m_releaseWaitsSince < milliseconds) return;
        release = TakeReleases();
    }
    RunRelease(release);
}

// The caller holds m_mutex. The flags are cleared before the release is sent; if it fails, Apply
// finds the job still held and sets its flag again.
std::vector<std::string> CSlurmQueue::TakeReleases() {
    std::vector<std::string> release;
    for (auto& [id, followed] : m_jobs) {
        if (followed.release) release.push_back(id);
        followed.release = false;
    }
    m_releaseWaitsSince = -1;
    return release;
}

void CSlurmQueue::RunRelease(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    std::vector<std::string> lines;
    m_command("scontrol", {"release", Joined(ids)}, lines);
}

void CSlurmQueue::RunCancel(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    std::vector<std::string> lines;
    m_command("scancel", ids, lines);
}

// Writes silent only when squeue fails, so the caller sets it beforehand. On false, line may hold
// another job's fields. Must be called without m_mutex, which NoteSilence takes.
bool CSlurmQueue::QueryJob(const std::string& id, SLine& line, bool* silent) {
    std::vector<std::string> lines;
    if (m_command("squeue", {"--me", "-h", "-t", "all", "-j", id, "-o", kFormat}, lines) != 0) {
        const bool unreachable = std::any_of(lines.begin(), lines.end(), SaysUnreachable);
        if (unreachable) NoteSilence(lines.front());
        if (silent != nullptr) *silent = unreachable;
        return false;
    }
    for (const std::string& text : lines) {
        if (ParseLine(text, line) && line.id == id) return true;
    }
    return false;
}

// Returns -1 when the count cannot be had. At most six digits are accepted, so stoi cannot
// overflow.
int CSlurmQueue::RestartCount(const std::string& id) {
    std::vector<std::string> lines;
    if (m_command("squeue", {"-h", "-t", "all", "-j", id, "-O", "RestartCnt"}, lines) != 0 ||
        lines.empty()) {
        return -1;
    }
    const std::string count = Trim(lines.front());
    if (count.empty() || count.size() > 6 ||
        !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(count);
}

// A failed squeue also gives an empty list, which the caller cannot tell from having no pending
// jobs.
std::vector<CSlurmQueue::SLine> CSlurmQueue::PendingJobsOfOurs() {
    std::vector<std::string> lines;
    std::vector<SLine> jobs;
    if (m_command("squeue", {"--me", "-h", "-t", "PD", "-o", kFormat}, lines) != 0) return jobs;
    for (const std::string& text : lines) {
        SLine line;
        if (ParseLine(text, line)) jobs.push_back(line);
    }
    return jobs;
}

// Passes the call straight on and notes no silence: a caller that sees Slurm unreachable reports
// it with NoteSilence, as Launch does.
int CSlurmQueue::Run(const std::string& program, const std::vector<std::string>& arguments,
                     std::vector<std::string>& lines) {
    return m_command(program, arguments, lines);
}

CSlurmQueue::EState CSlurmQueue::StateOf(const std::string& word) {
    if (OneOf(word, kWaitingWords)) return EState::kWaiting;
    if (OneOf(word, kEndedWords)) return EState::kEnded;
    return EState::kRunning;
}

bool CSlurmQueue::WaitsForEver(const std::string& reason) { return OneOf(reason, kReasonsForEver); }

bool CSlurmQueue::ParseLine(const std::string& text, SLine& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // The reason, name and directory may be empty, but a tab inside one of them makes a sixth
    // field and the line is dropped.
    if (fields.size() != 5 || fields[0].empty() || fields[1].empty()) return false;
    // Only plain job ids: nothing else is ever handed to Slurm's programs.
    if (!std::all_of(fields[0].begin(), fields[0].end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    line = {fields[0], fields[1], fields[2], fields[3], fields[4]};
    return true;
}
