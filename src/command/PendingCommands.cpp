// Handlers of commands whose subsystems are not built yet. Each does
// nothing: it prints nothing and claims nothing. A subsystem that builds a
// command removes its line here and defines the handler itself.
#include "command/Commands.h"

void CmdHousekeep(SCommandContext&) {}
void CmdReplay(SCommandContext&) {}
void CmdUnSpool(SCommandContext&) {}
void CmdReSpool(SCommandContext&) {}
void CmdGetAllResults(SCommandContext&) {}
void CmdSimulateSpooledGames(SCommandContext&) {}
void CmdSpool(SCommandContext&) {}
void CmdRun(SCommandContext&) {}
void CmdStop(SCommandContext&) {}
void CmdTable(SCommandContext&) {}
void CmdTextTable(SCommandContext&) {}
