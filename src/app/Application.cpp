/*
 * Builds the program's long-lived objects around one tourney and joins them by callbacks. The
 * journal passes hooks to the interpreter's queue and sets off the rewriting of the result table
 * and report, while the tourney reads and restores the run state through its links. On the way
 * out, threads stop before the objects they use are destroyed.
 */
#include "app/Application.h"

#include "command/Interpreter.h"
#include "execution/GameJournal.h"
#include "execution/Runner.h"
#include "execution/Schedule.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "players/PlayerList.h"
#include "settings/Settings.h"
#include "swiss/PairingEngine.h"
#include "tables/ReportPage.h"
#include "tables/ResultTable.h"
#include "tables/ResultsExport.h"
#include "tourney/Tourney.h"

CApplication* g_pApp = nullptr;

// Members are built in the order the header declares them, whatever the order here, so m_tourney
// must stay declared ahead of the objects that take it.
CApplication::CApplication(bool startConsoleReader, bool startRunner)
    : m_tourney(std::make_unique<CTourney>("Tourney")),
      m_players(std::make_unique<CPlayerList>(m_tourney.get())),
      m_table(std::make_unique<CResultTable>(*m_tourney)),
      m_report(std::make_unique<CReportPage>(*m_tourney)),
      m_pairing(std::make_unique<CPairingEngine>(*m_tourney)),
      m_journal(std::make_unique<CGameJournal>(*m_tourney)),
      m_runner(std::make_unique<CRunner>(*m_tourney, *m_journal)),
      m_interpreter(std::make_unique<CInterpreter>(startConsoleReader)) {
    m_targets = {m_tourney.get(), m_players.get(), m_runner.get(),
                 m_journal.get(), m_table.get(),   m_pairing.get()};
    // The lambdas below capture these references, which name heap objects rather than locals, so
    // the callbacks outlive the constructor.
    CTourney& tourney = *m_tourney;
    CRunner& runner = *m_runner;
    CGameJournal& journal = *m_journal;
    CResultTable& table = *m_table;
    STourneyLinks links;
    links.readRunState = [&runner] {
        return SRunState{runner.Schedule().StartTime(), runner.Schedule().StopTime(),
                         runner.IsRunning()};
    };
    links.restoreRunState = [&runner](const SRunState& state) {
        runner.Schedule().RestoreTimes(state.start, state.stop, platform::Now());
        if (state.running) runner.Start();
    };
    CPairingEngine& pairing = *m_pairing;
    links.pairRound = [&pairing](CTourney&) { return pairing.PairRoundBasic(); };
    links.saved = [&journal] { journal.TourneySaved(); };
    tourney.SetLinks(std::move(links));
    journal.SetHookSink([this](const SHook& hook) { m_interpreter->QueueHook(hook); });
    // The HTML table follows every result, and so does the report page
    // with its figures for other programs, report.json.
    CReportPage& report = *m_report;
    journal.SetResultsListener([&tourney, &table, &report, &runner] {
        tourney.SettleForTable();
        table.SetHTML(true);
        table.Write("");
        // With Report off the HTML table has already been written; the page and report.json are
        // skipped.
        if (!g_pSettings->Report) return;
        report.Write(runner.Figures());
        CResultsExport(tourney).Write(tourney.FilesPath() + "report.json");
    });
    m_interpreter->Input().AttachTourney(m_tourney.get());
    // At the end of the console's input the program finishes this first.
    m_interpreter->Input().SetWorkInHand([&runner] { return runner.HasWorkInHand(); });
    // Threads start after all callbacks are set; a failure is printed and construction still
    // completes.
    if (startRunner && !runner.StartThreads()) g_pOutput->Print("Initializing runner failed!\n");
}

CApplication::~CApplication() {
    // The runner thread works on the games: it ends before they go.
    m_runner->StopThreads();
    // The runner was given the journal, and both were given the tourney, so each user goes before
    // what it uses.
    m_runner.reset();
    m_journal.reset();
    m_pairing.reset();
    m_report.reset();
    m_table.reset();
    m_players.reset();
    m_tourney.reset();
    m_interpreter.reset();
}

void CApplication::StopBackgroundThreads() {
    m_runner->StopThreads();
    m_interpreter->Input().StopConsoleReader();
}
