// The player commands: the player list (ReadPlayers, WritePlayers,
// Available, DeletePlayer) and the tourney's players.
#pragma once

#include "base/CommandContext.h"

void CmdReadPlayers(SCommandContext& context);
void CmdWritePlayers(SCommandContext& context);
void CmdAvailable(SCommandContext& context);
void CmdAddAllPlayers(SCommandContext& context);
void CmdAddGroup(SCommandContext& context);
void CmdDeletePlayer(SCommandContext& context);
void CmdAddPlayer(SCommandContext& context);
void CmdRemovePlayer(SCommandContext& context);
void CmdShowPlayers(SCommandContext& context);
void CmdPlayer(SCommandContext& context);
