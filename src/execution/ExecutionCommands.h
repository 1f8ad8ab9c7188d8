// The commands of game execution: Run, Stop and Progress, and those that
// go through the games' journal: Load, GetAllResults, Unspool, ReSpool,
// Housekeep and SimulateSpooledGames.
#pragma once

#include "base/CommandContext.h"

void CmdRun(SCommandContext& context);
void CmdStop(SCommandContext& context);
void CmdProgress(SCommandContext& context);
void CmdLoad(SCommandContext& context);
void CmdGetAllResults(SCommandContext& context);
void CmdUnSpool(SCommandContext& context);
void CmdReSpool(SCommandContext& context);
void CmdHousekeep(SCommandContext& context);
void CmdSimulateSpooledGames(SCommandContext& context);
