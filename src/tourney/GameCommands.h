// The commands on the game list: ShowGames, Game, RemoveGame and
// ForfeitPlayer.
#pragma once

#include "base/CommandContext.h"

void CmdGame(SCommandContext& context);
void CmdShowGames(SCommandContext& context);
void CmdRemoveGame(SCommandContext& context);
void CmdForfeitPlayer(SCommandContext& context);
