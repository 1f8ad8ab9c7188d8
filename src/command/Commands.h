// The command handlers the command table dispatches to. Each subsystem
// defines its own; see the command table in Interpreter.cpp for the words.
#pragma once

#include "command/CommandContext.h"

// The interpreter's own commands (command/Commands.cpp).
void CmdAlias(SCommandContext& context);
void CmdUnalias(SCommandContext& context);
void CmdAddLogFile(SCommandContext& context);
void CmdRemoveLogFile(SCommandContext& context);
void CmdSys(SCommandContext& context);
void CmdCom(SCommandContext& context);
void CmdSleep(SCommandContext& context);
void CmdQuit(SCommandContext& context);
void CmdCd(SCommandContext& context);
void CmdView(SCommandContext& context);
void CmdHelp(SCommandContext& context);

// Players.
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

// Tourney and games.
void CmdReset(SCommandContext& context);
void CmdLoad(SCommandContext& context);
void CmdSave(SCommandContext& context);
void CmdCreateRRGames(SCommandContext& context);
void CmdCreateGauntletGames(SCommandContext& context);
void CmdGame(SCommandContext& context);
void CmdShowGames(SCommandContext& context);
void CmdRemoveGame(SCommandContext& context);
void CmdForfeitPlayer(SCommandContext& context);
void CmdHousekeep(SCommandContext& context);
void CmdReplay(SCommandContext& context);
void CmdUnSpool(SCommandContext& context);
void CmdReSpool(SCommandContext& context);
void CmdGetAllResults(SCommandContext& context);
void CmdSimulateSpooledGames(SCommandContext& context);
void CmdSprt(SCommandContext& context);

// Settings.
void CmdSet(SCommandContext& context);
void CmdGet(SCommandContext& context);
// Set sprt, whose value is several words: IsSetSprt tells it from the
// other keys (settings/SetSprtCommand.cpp).
bool IsSetSprt(const SCommandContext& context);
void SetSprt(SCommandContext& context);

// Game execution.
void CmdSpool(SCommandContext& context);
void CmdRun(SCommandContext& context);
void CmdStop(SCommandContext& context);

// Swiss pairing.
void CmdPair(SCommandContext& context);
void CmdCreateBrackets(SCommandContext& context);
void CmdShowBrackets(SCommandContext& context);

// Result tables.
void CmdTable(SCommandContext& context);
void CmdTextTable(SCommandContext& context);
void CmdRatings(SCommandContext& context);
