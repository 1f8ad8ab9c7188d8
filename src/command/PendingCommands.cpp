// Handlers of commands whose subsystems are not built yet. Each does
// nothing: it prints nothing and claims nothing. A subsystem that builds a
// command removes its line here and defines the handler itself.
#include "command/Commands.h"

void CmdView(SCommandContext&) {}
void CmdReadPlayers(SCommandContext&) {}
void CmdWritePlayers(SCommandContext&) {}
void CmdAvailable(SCommandContext&) {}
void CmdAddAllPlayers(SCommandContext&) {}
void CmdAddGroup(SCommandContext&) {}
void CmdDeletePlayer(SCommandContext&) {}
void CmdAddPlayer(SCommandContext&) {}
void CmdRemovePlayer(SCommandContext&) {}
void CmdShowPlayers(SCommandContext&) {}
void CmdPlayer(SCommandContext&) {}
void CmdReset(SCommandContext&) {}
void CmdLoad(SCommandContext&) {}
void CmdSave(SCommandContext&) {}
void CmdCreateRRGames(SCommandContext&) {}
void CmdCreateGauntletGames(SCommandContext&) {}
void CmdGame(SCommandContext&) {}
void CmdShowGames(SCommandContext&) {}
void CmdRemoveGame(SCommandContext&) {}
void CmdForfeitPlayer(SCommandContext&) {}
void CmdHousekeep(SCommandContext&) {}
void CmdReplay(SCommandContext&) {}
void CmdUnSpool(SCommandContext&) {}
void CmdReSpool(SCommandContext&) {}
void CmdGetAllResults(SCommandContext&) {}
void CmdSimulateSpooledGames(SCommandContext&) {}
void CmdSet(SCommandContext&) {}
void CmdGet(SCommandContext&) {}
void CmdSpool(SCommandContext&) {}
void CmdRun(SCommandContext&) {}
void CmdStop(SCommandContext&) {}
void CmdPair(SCommandContext&) {}
void CmdCreateBrackets(SCommandContext&) {}
void CmdShowBrackets(SCommandContext&) {}
void CmdTable(SCommandContext&) {}
void CmdTextTable(SCommandContext&) {}
