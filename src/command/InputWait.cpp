#include "command/InputWait.h"

#include <thread>

#include "base/StateLock.h"
#include "base/TextUtil.h"
#include "command/BatchFiles.h"
#include "command/Variables.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

std::atomic<bool> CInputWait::s_quitRequested{false};

// The console reader outlives nothing: it may still be blocked reading
// when the CInputWait goes away, so it reaches the queue through this link,
// which the destructor clears under the state lock.
struct CInputWait::SReaderLink {
    CInputWait* target = nullptr;
};

CInputWait::CInputWait(bool consoleReader)
    : m_event(platform::CNamedEvent::Create(kEventName, false)),
      m_readerLink(std::make_shared<SReaderLink>()),
      m_consoleReader(consoleReader) {
    m_readerLink->target = this;
}

void CInputWait::StartConsoleReader() {
    if (!m_consoleReader || m_readerStarted) return;
    m_readerStarted = true;
    std::shared_ptr<SReaderLink> link = m_readerLink;
    std::thread([link] {
        std::string line;
        // Every line is passed on, also one that begins with "q": an alias
        // or a batch file of that name does not quit, and a reader that
        // stopped there would leave the program deaf. The program's end
        // lets go of the reader (StopConsoleReader).
        while (platform::ReadStandardInputLine(line)) {
            if (line.size() > kMaxConsoleLine) line.resize(kMaxConsoleLine);
            {
                std::lock_guard<std::mutex> state(StateMutex());
                if (link->target == nullptr) return;
                link->target->Push(line);
            }
            SignalInputWait();
        }
        // End of input: the reader ends, the queued lines run on, and the
        // command loop quits once nothing is left to do.
        {
            std::lock_guard<std::mutex> state(StateMutex());
            if (link->target == nullptr) return;
            link->target->m_inputEnded = true;
        }
        SignalInputWait();
    }).detach();
}

CInputWait::~CInputWait() { StopConsoleReader(); }

void CInputWait::StopConsoleReader() {
    std::lock_guard<std::mutex> state(StateMutex());
    m_readerLink->target = nullptr;
}

void CInputWait::SignalInputWait() {
    if (auto event = platform::CNamedEvent::Open(kEventName)) event->Set();
}

void CInputWait::RequestQuit() {
    s_quitRequested = true;
    SignalInputWait();
}

bool CInputWait::QuitRequested() { return s_quitRequested; }

void CInputWait::Push(const std::string& line) {
    std::lock_guard<std::mutex> input(m_mutex);
    m_pending.push_back({line, nullptr, nullptr});
    if (m_current.empty()) TakeNext();
}

void CInputWait::Push(const std::string& line, std::vector<SVariable> variables,
                      std::function<void()> done) {
    std::lock_guard<std::mutex> input(m_mutex);
    HookPtr hook = done ? std::make_shared<SHookToken>(SHookToken{std::move(done)}) : nullptr;
    m_pending.push_back(
        {line, std::make_shared<const std::vector<SVariable>>(std::move(variables)), hook});
    // A line prepared at once is not the command loop's yet: its hook is
    // taken up when the loop gets the line.
    if (m_current.empty()) TakeNext();
}

void CInputWait::LineDone() {
    std::unique_lock<std::mutex> input(m_mutex);
    ReleaseHook(m_runningHook);
    RunFinished(input);
}

void CInputWait::ReleaseHook(HookPtr& hook) {
    // Every line of a hook is in the queue, prepared or running, all under
    // the input lock: the count tells whether this was the last.
    if (hook != nullptr && hook.use_count() == 1 && hook->done)
        m_finished.push_back(std::move(hook->done));
    hook.reset();
}

void CInputWait::RunFinished(std::unique_lock<std::mutex>& input) {
    while (!m_finished.empty()) {
        std::vector<std::function<void()>> finished;
        finished.swap(m_finished);
        // A completion may queue lines of its own.
        input.unlock();
        for (const auto& done : finished) done();
        input.lock();
    }
}

bool CInputWait::GetLine(std::string& line) {
    std::unique_lock<std::mutex> state(StateMutex(), std::defer_lock);
    return GetLine(line, state);
}

bool CInputWait::GetLine(std::string& line, std::unique_lock<std::mutex>& state) {
    state.lock();
    std::unique_lock<std::mutex> input(m_mutex);
    for (;;) {
        while (m_current.empty() && !m_pending.empty()) TakeNext();
        // Hooks whose lines came to nothing are done.
        if (m_current.empty()) ReleaseHook(m_currentHook);
        if (!m_finished.empty()) {
            RunFinished(input);
            continue;
        }
        if (!m_current.empty() || QuitRequested()) break;
        const bool ended = m_inputEnded;
        if (ended && !HasWorkInHand()) return false;
        if (ended && !m_toldEnd) {
            m_toldEnd = true;
            g_pOutput->Print("End of input: Zorvane quits once the games in hand are done.\n");
        }
        // The event is reset under the input lock and producers set it only
        // after their Push has released that lock, so a line pushed from here
        // on ends the wait below.
        m_event->Reset();
        input.unlock();
        state.unlock();
        if (!ended) g_pOutput->Print("\n> ");
        // Nobody types any more: the work in hand is looked at again now and
        // then, as its end (AutoRun finding nothing more) may queue nothing.
        m_event->Wait(ended ? kEndOfInputLook : -1);
        state.lock();
        input.lock();
        // Woken by a line that came to nothing, the loop gives an empty
        // line, as the prompt is shown again then.
        if (m_current.empty() && m_pending.empty()) {
            ReleaseHook(m_currentHook);
            if (m_finished.empty() && !m_inputEnded) break;
        }
    }
    if (QuitRequested()) return false;
    ExpandBatch();
    line.swap(m_current);
    m_current.clear();
    m_runningHook = std::move(m_currentHook);
    return true;
}

bool CInputWait::HasWorkInHand() const { return m_workInHand && m_workInHand(); }

void CInputWait::SplitLine(std::string& line) {
    if (!line.empty() && line[0] == '!') return;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != '\\') continue;
        if (line[i + 1] == '\\') {
            line.erase(i + 1, 1);  // a doubled backslash protects what follows
        } else if (line[i + 1] == 'n') {
            m_pending.push_front({line.substr(i + 2), m_currentVariables, m_currentHook});
            line.resize(i);
            return;
        }
    }
}

bool CInputWait::TakeNext() {
    if (m_pending.empty()) return false;
    m_current.clear();
    std::string line = std::move(m_pending.front().text);
    m_currentVariables = std::move(m_pending.front().variables);
    // The line before came to nothing (or was replaced by the lines of its
    // batch file): it lets go of its hook.
    ReleaseHook(m_currentHook);
    m_currentHook = std::move(m_pending.front().hook);
    m_pending.pop_front();
    if (m_currentVariables != nullptr) {
        for (const SVariable& variable : *m_currentVariables)
            g_pSettings->AddAlias(variable.name, variable.value);
    }
    SplitLine(line);
    if (line.empty()) return true;
    bool expanded = false;
    if (line[0] != '!') {
        int budget = CAliasList::kMaxExpansions;
        const CAliasList& aliases = g_pSettings->Aliases();
        while (line.empty() || line[0] != '!') {
            if (!aliases.ExpandAliases(line, budget)) break;
            expanded = true;
        }
        if (budget <= 0) {
            // What the expansion made so far is no command anybody wrote,
            // and its backslash-n pieces would expand again without end.
            g_pOutput->Print(
                "Alias expansion stopped: the aliases of this line expand into each other; "
                "the line is not run.\n");
            return true;
        }
    }
    // Alias values may hold backslash-n of their own. A line that no alias
    // changed is not split again: its doubled backslashes have already been
    // reduced, and the single backslash they leave must stay a backslash.
    if (expanded) SplitLine(line);
    if (line.empty()) return true;
    std::vector<SVariable> variables = SystemVariables(m_tourney);
    // An ordinary line is substituted twice, so that a value holding a
    // %-reference is expanded too; a "!" line only once.
    if (line[0] != '!') SubstituteVariables(line, variables);
    if (line.size() > 1 && line[0] == '!') line.erase(0, 1);
    SubstituteVariables(line, variables);
    m_current = line;
    return true;
}

void CInputWait::ExpandBatch() {
    if (m_current.empty()) return;
    std::string word = m_current.substr(0, m_current.find_first_of(" \t"));
    if (word.empty()) return;
    std::string path;
    const std::string filesPath = m_tourney != nullptr ? m_tourney->FilesPath() : std::string();
    if (!FindBatchFile(word, filesPath, path)) return;
    std::vector<std::string> lines;
    if (!ReadBatchFile(path, g_pSettings->MaxBatchFileLines, lines)) return;
    if (m_pending.size() + lines.size() > kMaxPendingLines) {
        g_pOutput->Printf("Too many command lines pending; batch file '%s' not run.\n",
                          path.c_str());
        return;
    }
    std::vector<SPendingLine> batch;
    batch.reserve(lines.size());
    for (std::string& text : lines)
        batch.push_back({std::move(text), m_currentVariables, m_currentHook});
    m_pending.insert(m_pending.begin(), batch.begin(), batch.end());
    TakeNext();
}
