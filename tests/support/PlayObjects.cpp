/*
 * Builds the objects of a game's life on one tourney, then gives the finisher its saver and its
 * way to pair a round.
 */
#include "PlayObjects.h"

// Members are initialized in the order the class declares them, so the tourney must stay declared
// first, and the journal and finisher before those built on them.
CPlayObjects::CPlayObjects(const std::string& name, std::unique_ptr<CGameLauncher> launcher,
                           std::unique_ptr<CRunnerFiles> files)
    : tourney(std::make_unique<CTourney>(name)),
      pairing(std::make_unique<CPairingEngine>(*tourney)),
      journal(std::make_unique<CGameJournal>()),
      finisher(std::make_unique<CGameFinisher>(*tourney, *journal)),
      runner(std::make_unique<CRunner>(*tourney, *finisher, std::move(launcher), std::move(files))),
      keeper(std::make_unique<CTourneyKeeper>(*tourney, *journal)) {
    finisher->SetSaver(keeper.get());
    CPairingEngine& engine = *pairing;
    finisher->SetRoundPairer([&engine] { return engine.PairRoundBasic(); });
}

void CPlayObjects::TakeOnGames() {
    runner->Watch(finisher->Recover(runner->Launcher()));
    tourney->TellOfOtherTourneys();
}

CPlayObjects::~CPlayObjects() {
    keeper.reset();
    runner.reset();
    finisher.reset();
    journal.reset();
    pairing.reset();
    tourney.reset();
}
