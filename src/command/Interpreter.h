// The command interpreter: takes one prepared line at a time from the
// input queue, recognises its command by the command table and runs it.
// Lines that name no command go to the system's command processor.
#pragma once

#include <memory>
#include <string>

#include "base/CommandContext.h"
#include "base/Hook.h"
#include "command/InputWait.h"

class CInterpreter {
public:
    // Creates the input queue; with startConsoleReader, CommandLoop starts
    // a thread that reads standard input once the initial line is queued.
    explicit CInterpreter(bool startConsoleReader);
    virtual ~CInterpreter();
    CInterpreter(const CInterpreter&) = delete;
    CInterpreter& operator=(const CInterpreter&) = delete;

    // Queues initialLine as if typed, ahead of every console line, then
    // runs commands until Quit (or a quit request from a signal, which
    // takes the same path).
    void CommandLoop(const SCommandTargets& targets, const std::string& initialLine);
    // Runs one prepared line as the loop does: logs it, echoes it when
    // EchoCommands is on, dispatches it. False once Quit has run.
    // REQUIRES: stateLock owns the state lock.
    bool RunLine(const std::string& line, const SCommandTargets& targets,
                 std::unique_lock<std::mutex>& stateLock);

    CInputWait& Input() { return *m_input; }

    // Sets each of the hook's variables as an alias, queues the hook's
    // line (its done told when it has run) and wakes the command loop: the
    // application makes this the hook sink of the games' ends.
    // REQUIRES: the state lock is held.
    void QueueHook(const SHook& hook);

private:
    std::unique_ptr<CInputWait> m_input;
};
