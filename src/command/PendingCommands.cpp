// Handlers of commands whose subsystems are not built yet. Each does
// nothing: it prints nothing and claims nothing. A subsystem that builds a
// command removes its line here and defines the handler itself.
#include "command/Commands.h"

void CmdPair(SCommandContext&) {}
void CmdCreateBrackets(SCommandContext&) {}
void CmdShowBrackets(SCommandContext&) {}
