#include "app/Application.h"

#include "command/Interpreter.h"
#include "execution/GameFinisher.h"
#include "execution/GameJournal.h"
#include "execution/Runner.h"
#include "execution/Schedule.h"
#include "execution/TourneyKeeper.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "players/PlayerList.h"
#include "settings/Settings.h"
#include "swiss/PairingEngine.h"
#include "tables/ReportPage.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

CApplication* g_pApp = nullptr;

CApplication::CApplication(bool startConsoleReader, bool startRunner)
    : m_tourney(std::make_unique<CTourney>("Tourney")),
      m_players(std::make_unique<CPlayerList>(m_tourney.get())),
      m_table(std::make_unique<CResultTable>(*m_tourney)),
      m_report(std::make_unique<CReportPage>(*m_tourney)),
      m_pairing(std::make_unique<CPairingEngine>(*m_tourney)),
      m_journal(std::make_unique<CGameJournal>()),
      m_finisher(std::make_unique<CGameFinisher>(*m_tourney, *m_journal)),
      m_runner(std::make_unique<CRunner>(*m_tourney, *m_finisher)),
      m_keeper(std::make_unique<CTourneyKeeper>(*m_tourney, *m_journal)),
      m_interpreter(std::make_unique<CInterpreter>(startConsoleReader)) {
    m_targets = {m_tourney.get(), m_players.get(), m_runner.get(), m_finisher.get(), m_table.get(),
                 m_pairing.get(), m_keeper.get(),  m_keeper.get(), m_report.get()};
    CTourney& tourney = *m_tourney;
    CRunner& runner = *m_runner;
    CGameFinisher& finisher = *m_finisher;
    CResultTable& table = *m_table;
    CPairingEngine& pairing = *m_pairing;
    finisher.SetSaver(m_keeper.get());
    m_keeper->SetRunState(
        [&runner] {
            return SRunState{runner.Schedule().StartTime(), runner.Schedule().StopTime(),
                             runner.IsRunning()};
        },
        [&runner](const SRunState& state) {
            runner.Schedule().RestoreTimes(state.start, state.stop, platform::Now());
            if (state.running) runner.Start();
        });
    finisher.SetRoundPairer([&pairing] { return pairing.PairRoundBasic(); });
    finisher.SetHookSink([this](const SHook& hook) { m_interpreter->QueueHook(hook); });
    // The HTML table follows every result, and so does the report page
    // with its figures for other programs, report.json.
    CReportPage& report = *m_report;
    finisher.SetResultsListener([&tourney, &table, &report, &runner] {
        tourney.SettleForTable();
        table.SetHTML(true);
        table.Write("");
        if (g_pSettings->Report) report.WriteWithFigures(runner.Figures());
    });
    // The page shows the games being played too: it follows their starts
    // and the runner's switch.
    runner.SetPageListener([&report, &runner] {
        if (g_pSettings->Report) report.WriteWithFigures(runner.Figures());
    });
    // The tourney starts as Reset leaves it: with the tourney defaults of
    // the settings (type, rounds, name, ...).
    tourney.Reset();
    m_interpreter->Input().AttachTourney(m_tourney.get());
    // At the end of the console's input the program finishes this first.
    m_interpreter->Input().SetWorkInHand([&runner] { return runner.HasWorkInHand(); });
    if (startRunner && !runner.StartThreads()) g_pOutput->Print("Initializing runner failed!\n");
}

CApplication::~CApplication() {
    // The runner thread works on the games: it ends before they go.
    m_runner->StopThreads();
    m_keeper.reset();
    m_runner.reset();
    m_finisher.reset();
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
