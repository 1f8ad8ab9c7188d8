// The tourney-level commands: Reset, Load, Save and the creation of
// round-robin and gauntlet games, and Sprt.
#pragma once

#include "base/CommandContext.h"

void CmdReset(SCommandContext& context);
void CmdLoad(SCommandContext& context);
void CmdSave(SCommandContext& context);
void CmdCreateRRGames(SCommandContext& context);
void CmdCreateGauntletGames(SCommandContext& context);
void CmdSprt(SCommandContext& context);
