// The tourney-level commands: Save, the creation of round-robin and
// gauntlet games, and Sprt.
#pragma once

#include "base/CommandContext.h"

void CmdSave(SCommandContext& context);
void CmdCreateRRGames(SCommandContext& context);
void CmdCreateGauntletGames(SCommandContext& context);
void CmdSprt(SCommandContext& context);

// Set sprt: the SPRT's parameters, or off. Its values are several words,
// unlike those of the other Set keys, so Set hands the key over whole.
bool IsSetSprt(const SCommandContext& context);
void SetSprt(SCommandContext& context);
