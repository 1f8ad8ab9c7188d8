// What a command handler receives from the interpreter. It sits here, at
// the bottom, so that each room can define the handlers of its own
// commands; the objects are only named, and a handler lives in the lowest
// room that holds everything it touches.
#pragma once

#include <mutex>
#include <string>

class CArgList;
class CGameFinisher;
class CPairingEngine;
class CPlayerList;
class CReportPage;
class CResultTable;
class CRunner;
class CTourney;
class CTourneyKeeper;
class CTourneySaver;

// What the commands work on, for the whole run: the application hands it
// to the command loop.
struct SCommandTargets {
    CTourney* tourney = nullptr;
    CPlayerList* players = nullptr;
    CRunner* runner = nullptr;
    CGameFinisher* finisher = nullptr;
    CResultTable* table = nullptr;
    CPairingEngine* pairing = nullptr;
    // The keeper of the tourney file, and the same as the saver that the
    // commands below execution/ save through (base/TourneySaver.h).
    CTourneyKeeper* keeper = nullptr;
    CTourneySaver* saver = nullptr;
    CReportPage* report = nullptr;
};

struct SCommandContext {
    SCommandContext(const CArgList& argList, const std::string& text,
                    const SCommandTargets& targets, std::unique_lock<std::mutex>& lock,
                    bool& runningFlag)
        : args(argList),
          line(text),
          tourney(targets.tourney),
          players(targets.players),
          runner(targets.runner),
          finisher(targets.finisher),
          table(targets.table),
          pairing(targets.pairing),
          keeper(targets.keeper),
          saver(targets.saver),
          report(targets.report),
          stateLock(lock),
          running(runningFlag) {}

    // The split line (quotes stripped); argument 0 is the command word.
    const CArgList& args;
    // The line from its first non-blank character.
    const std::string& line;
    CTourney* tourney;
    CPlayerList* players;
    CRunner* runner;
    CGameFinisher* finisher;
    CResultTable* table;
    CPairingEngine* pairing;
    CTourneyKeeper* keeper;
    CTourneySaver* saver;
    CReportPage* report;
    // Held while the handler runs. A handler that waits (sleep, a shell
    // command, WinBoard) unlocks it for the wait and locks it again.
    std::unique_lock<std::mutex>& stateLock;
    // Cleared by Quit to end the command loop.
    bool& running;
};

using CommandHandler = void (*)(SCommandContext& context);
