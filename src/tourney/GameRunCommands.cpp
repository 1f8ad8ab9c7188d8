// The commands that take games back from the runner or give them to it
// again, fetch results, simulate results and run the housekeeping.
#include "tourney/GameRunCommands.h"

#include "tourney/Tourney.h"

void CmdUnSpool(SCommandContext& context) { context.tourney->Unspool(); }

void CmdReSpool(SCommandContext& context) { context.tourney->ReSpool(); }

void CmdReplay(SCommandContext& context) { context.tourney->Replay(); }

void CmdGetAllResults(SCommandContext& context) { context.tourney->GetAllResults(); }

void CmdHousekeep(SCommandContext& context) { context.tourney->Housekeep(); }

void CmdSimulateSpooledGames(SCommandContext& context) { context.tourney->SimulateSpooledGames(); }
