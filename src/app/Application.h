// The application object g_pApp: owns everything that lives for the whole
// run and ties it together. The tourney is the model; the runner (with its
// schedule), the game finisher and the games' journal, the keeper of the
// tourney file, the result table and the Swiss pairing engine work on it
// from above, and the interpreter runs the commands.
#pragma once

#include <memory>

#include "base/CommandContext.h"

class CGameJournal;
class CInterpreter;
class CReportPage;

class CApplication {
public:
    // Creates the tourney, the player list, the table, the pairing engine,
    // the journal, the finisher, the runner, the keeper and the
    // interpreter, and wires them: the finisher's hooks to the
    // interpreter's queue, its results to the HTML table, its saves to the
    // keeper and AutoRun's pairing to the pairing engine; the line
    // preparation to the tourney's variables. With startConsoleReader the
    // interpreter reads standard input; with startRunner the runner and
    // schedule threads start.
    // REQUIRES: the state lock is held.
    explicit CApplication(bool startConsoleReader = true, bool startRunner = true);
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    CTourney* Tourney() { return m_tourney.get(); }
    CPlayerList* Players() { return m_players.get(); }
    CRunner& Runner() { return *m_runner; }
    CGameFinisher& Finisher() { return *m_finisher; }
    CTourneyKeeper& Keeper() { return *m_keeper; }
    CInterpreter& Interpreter() { return *m_interpreter; }
    // What the commands work on.
    const SCommandTargets& Targets() const { return m_targets; }

    // Stops the threads that work on the tourney (runner, schedule) and
    // disconnects the console reader, so that nothing prints or prepares a
    // line while the program shuts down. Call without the state lock.
    void StopBackgroundThreads();

private:
    std::unique_ptr<CTourney> m_tourney;
    std::unique_ptr<CPlayerList> m_players;
    std::unique_ptr<CResultTable> m_table;
    std::unique_ptr<CReportPage> m_report;
    std::unique_ptr<CPairingEngine> m_pairing;
    std::unique_ptr<CGameJournal> m_journal;
    std::unique_ptr<CGameFinisher> m_finisher;
    std::unique_ptr<CRunner> m_runner;
    std::unique_ptr<CTourneyKeeper> m_keeper;
    std::unique_ptr<CInterpreter> m_interpreter;
    SCommandTargets m_targets;
};

extern CApplication* g_pApp;
