// The tourney-level commands: Save, the creation of round-robin and
// gauntlet games, Sprt and Stats.
#pragma once

#include "base/CommandContext.h"

void CmdSave(SCommandContext& context);
void CmdCreateRRGames(SCommandContext& context);
void CmdCreateGauntletGames(SCommandContext& context);
void CmdSprt(SCommandContext& context);
// Stats [<player>]: how the games ended, per player and in all (TourneyStats.h).
void CmdStats(SCommandContext& context);

// Set sprt: the SPRT's parameters, or off. Its values are several words,
// unlike those of the other Set keys, so Set hands the key over whole.
bool IsSetSprt(const SCommandContext& context);
void SetSprt(SCommandContext& context);
