// A game as the runner sees it once started: a program of this machine,
// or a job that a batch queue runs elsewhere. The runner asks it whether
// the game still goes on, whether it still waits for a machine, and, once
// over, why it ended when the queue ended it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

class CGameProcess {
public:
    // How a game's program or job ended, as far as its launcher can tell:
    // what the runner is to do with the game.
    enum class EEnd {
        // It ran to its own end (every game of this machine): the game's
        // files tell its result.
        kPlayed,
        // The queue refused it, or ended it for a reason that playing it
        // again would meet again (a partition that does not exist, a time
        // or memory limit, a program the node cannot start): UNKNOWN, with
        // WhyEnded's words.
        kRefused,
        // The cluster lost it (its node failed, the queue forgot it, the
        // queue could not be reached to submit it): to be played again
        // from the start, with a fresh job, once the cluster can run it.
        kLost,
        // The queue started it again (requeued or preempted) after it had
        // run: the run that played is over and the job was cancelled, so
        // that it plays nothing more; to be played again as a lost game.
        kRequeued,
        // Cancelled from outside (scancel by its user or an administrator):
        // UNKNOWN, with WhyEnded's words.
        kCancelled,
    };

    // The game is played by process (not null); handle names it for a
    // later run of the program (see Handle).
    explicit CGameProcess(std::unique_ptr<platform::CProcess> process,
                          std::string handle = std::string());
    // Neither waits for the game nor ends it (see the launchers for theirs).
    virtual ~CGameProcess() = default;
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    // True while the game waits to be played or is being played.
    virtual bool IsRunning();
    // Waits up to milliseconds for the game's program to end, waking as
    // soon as it does; true when it has ended. Never call it with the state
    // lock held.
    virtual bool WaitForExit(int64_t milliseconds);
    // Ends the game (or takes it back before it starts) and waits until it
    // has ended.
    virtual void Kill();
    // True while the game waits in a queue for a machine to be played on:
    // the runner's wait for the debug file starts when it stops waiting.
    // The runner thread calls it without the state lock; it does not wait.
    virtual bool IsWaiting() { return false; }
    // Once the game has ended: what the queue said when it refused the game
    // or ended it before its end, in its own words, a line each; empty
    // when it said nothing of the kind.
    virtual std::string WhyEnded() { return std::string(); }
    // Once the game has ended: how (see EEnd). The runner thread calls it
    // after IsRunning said false; it does not wait.
    virtual EEnd HowEnded() { return EEnd::kPlayed; }
    // A text that names this game's program or job so that a later run of
    // the program (after a crash or a restart) can find it again
    // (CGameLauncher::Adopt); its first word names the launcher. Empty
    // when it cannot be found again.
    virtual std::string Handle() const { return m_handle; }

protected:
    // A game that no program of this machine plays (a job of a batch
    // queue): the subclass answers every question above.
    CGameProcess() = default;

private:
    std::unique_ptr<platform::CProcess> m_process;
    std::string m_handle;
};
