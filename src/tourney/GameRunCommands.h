// The commands that take games back from the runner or give them to it
// again, fetch results, simulate results and run the housekeeping.
#pragma once

#include "base/CommandContext.h"

void CmdHousekeep(SCommandContext& context);
void CmdReplay(SCommandContext& context);
void CmdUnSpool(SCommandContext& context);
void CmdReSpool(SCommandContext& context);
void CmdGetAllResults(SCommandContext& context);
void CmdSimulateSpooledGames(SCommandContext& context);
