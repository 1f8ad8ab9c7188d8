// The queue of pending command lines and the wait for the next one.
//
// Four producers feed one queue: the console reader thread (typed lines),
// the initial command line, batch files of commands (their lines go to the
// front) and the runner and tourney housekeeping (hook lines). Each line is
// prepared before the interpreter sees it: split at backslash-n, alias-
// expanded, %-substituted and batch-file-expanded. Producers on other
// threads wake the waiting interpreter through the named manual-reset
// event "InputWait".
//
// Locks: the input lock guards the queue and the current line. Preparing a
// line reads aliases, settings and tourney variables, which the state lock
// guards, so Push requires the state lock; GetLine takes it itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Variable.h"
#include "platform/NamedEvent.h"

class CTourney;

class CInputWait {
public:
    static constexpr const char* kEventName = "InputWait";
    // A console line is cut to this many characters; the rest is dropped.
    static constexpr size_t kMaxConsoleLine = 510;
    // Batch files are not expanded while this many lines are pending, so
    // that a batch file calling itself cannot exhaust memory.
    static constexpr size_t kMaxPendingLines = 100000;
    // After the end of input, how often the command loop looks whether the
    // work in hand is done, in milliseconds.
    static constexpr int64_t kEndOfInputLook = 1000;

    // Creates the event. With consoleReader, StartConsoleReader starts the
    // thread that reads standard input.
    explicit CInputWait(bool consoleReader);
    virtual ~CInputWait();
    CInputWait(const CInputWait&) = delete;
    CInputWait& operator=(const CInputWait&) = delete;

    // Appends a raw line to the queue and prepares it at once when no
    // prepared line is waiting. Does not signal: producers on other threads
    // call SignalInputWait after Push returns.
    // REQUIRES: the state lock is held.
    void Push(const std::string& line);
    // Push for a hook's line: the variables are set as aliases each time a
    // line that comes of it (its pieces, the lines of a batch file it
    // names) is prepared, so that it sees its own values even when another
    // hook has set the same variables since it was queued. done, when
    // given, is called (by the command loop's thread, with the state lock
    // held and the input lock not) once the line and every line that came
    // of it have run or come to nothing; never when the program ends
    // first.
    // REQUIRES: the state lock is held.
    void Push(const std::string& line, std::vector<SVariable> variables,
              std::function<void()> done = nullptr);
    // The line GetLine gave has run: its hook, when this was the last line
    // of it, is done. Called by the command loop after each line.
    // REQUIRES: the state lock is held (as GetLine returned it).
    void LineDone();
    // The next prepared line (possibly empty), waiting at the prompt when
    // there is none. False when the program has been asked to quit, or
    // when the console's input has ended, nothing is queued and there is
    // no work in hand (SetWorkInHand): the command loop then quits as Quit
    // does. After the end of input the wait for work in hand shows no
    // prompt and looks again at least once a second.
    // Returns with stateLock (on the state lock, not held when called)
    // held, so that the command loop runs the line before any line queued
    // meanwhile is prepared: a line prepared too early would miss what the
    // line before it changes (an alias, a variable). Called by the command
    // loop only.
    bool GetLine(std::string& line, std::unique_lock<std::mutex>& stateLock);
    // GetLine for callers that run nothing under the same hold of the lock
    // (tests); returns with the state lock released.
    bool GetLine(std::string& line);

    // What keeps the program alive once the console's input has ended:
    // games being played, games the runner will still start, a start time
    // to come. Asked with the state lock held; without it, nothing does.
    void SetWorkInHand(std::function<bool()> workInHand) { m_workInHand = std::move(workInHand); }

    // The tourney whose %-variables and FilesPath (where batch files are
    // looked for too) line preparation uses; none until this is called.
    // REQUIRES: the state lock is held.
    void AttachTourney(const CTourney* tourney) { m_tourney = tourney; }

    // Starts the console reader thread, once, when the CInputWait was made
    // with one. Lines it reads are queued after everything queued before
    // this call, so the command loop queues the initial line first.
    // Called by the command loop's thread only, without the state lock.
    void StartConsoleReader();
    // Lets go of the console reader: lines it reads from now on are dropped.
    // The reader reads until then (or the end of input), whatever the lines
    // say. Call without the state lock (it takes it).
    void StopConsoleReader();

    // Opens the event "InputWait" by name and sets it.
    static void SignalInputWait();
    // Asks the command loop to quit (SIGINT, SIGTERM); any thread.
    static void RequestQuit();
    static bool QuitRequested();

private:
    struct SReaderLink;
    using VariablesPtr = std::shared_ptr<const std::vector<SVariable>>;
    // The completion of one hook, shared by every line that comes of it:
    // the hook is done when the last of them has run.
    struct SHookToken {
        std::function<void()> done;
    };
    using HookPtr = std::shared_ptr<SHookToken>;
    // A line waiting to be prepared, with the variables and the completion
    // of the hook it comes of (null for other lines).
    struct SPendingLine {
        std::string text;
        VariablesPtr variables;
        HookPtr hook;
    };

    // The answer of SetWorkInHand's query. REQUIRES: state lock held.
    bool HasWorkInHand() const;
    // Moves the oldest pending line, prepared, into m_current.
    // REQUIRES: state lock and input lock held.
    bool TakeNext();
    // Splits at the first backslash-n: the text after it goes to the front
    // of the queue. A doubled backslash stands for one backslash.
    void SplitLine(std::string& line);
    // Replaces m_current by the first line of the batch file its first word
    // names, queuing the others in front of everything else.
    // REQUIRES: state lock and input lock held.
    void ExpandBatch();
    // Lets go of a line's hook; when no other line of it is left, its
    // completion joins m_finished.
    // REQUIRES: input lock held.
    void ReleaseHook(HookPtr& hook);
    // Runs the completions of m_finished with the input lock released.
    // REQUIRES: state lock held, input (locked) on the input lock.
    void RunFinished(std::unique_lock<std::mutex>& input);

    static std::atomic<bool> s_quitRequested;

    std::shared_ptr<platform::CNamedEvent> m_event;
    std::mutex m_mutex;  // the input lock
    std::string m_current;
    VariablesPtr m_currentVariables;                // of the hook m_current comes of
    HookPtr m_currentHook;                          // likewise
    HookPtr m_runningHook;                          // of the line the command loop runs
    std::vector<std::function<void()>> m_finished;  // hooks done, to be told
    std::deque<SPendingLine> m_pending;
    std::shared_ptr<SReaderLink> m_readerLink;
    const CTourney* m_tourney = nullptr;
    bool m_consoleReader = false;
    bool m_readerStarted = false;
    std::function<bool()> m_workInHand;
    bool m_inputEnded = false;  // the reader met the end of input (state lock)
    bool m_toldEnd = false;     // the wait for the work in hand was announced
};
