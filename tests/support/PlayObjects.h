// The objects that play a tourney's games, wired as the application wires
// them, for the unit tests of a game's life: the tourney, the games'
// journal, the game finisher, the runner (with the launcher and files a
// test gives it; no thread runs), the keeper of the tourney file and the
// Swiss pairing engine for AutoRun's rounds. Hooks go to a sink the test
// sets (none: their variables become aliases and they are done at once).
#pragma once

#include <memory>
#include <string>

#include "execution/GameFinisher.h"
#include "execution/GameJournal.h"
#include "execution/GameLauncher.h"
#include "execution/Runner.h"
#include "execution/RunnerFiles.h"
#include "execution/TourneyKeeper.h"
#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

class CPlayObjects {
public:
    // A new tourney of this name; null launcher and files: this machine's.
    explicit CPlayObjects(const std::string& name,
                          std::unique_ptr<CGameLauncher> launcher = nullptr,
                          std::unique_ptr<CRunnerFiles> files = nullptr);
    virtual ~CPlayObjects();

    // What the Load command does after the keeper's Load: the games the
    // tourney's records left are taken on, other tourneys' told of.
    void TakeOnGames();

    std::unique_ptr<CTourney> tourney;
    std::unique_ptr<CPairingEngine> pairing;
    std::unique_ptr<CGameJournal> journal;
    std::unique_ptr<CGameFinisher> finisher;
    std::unique_ptr<CRunner> runner;
    std::unique_ptr<CTourneyKeeper> keeper;
};
