// The commands of game execution: Spool, Run, Stop and Progress.
#pragma once

#include "base/CommandContext.h"

void CmdSpool(SCommandContext& context);
void CmdRun(SCommandContext& context);
void CmdStop(SCommandContext& context);
// Progress: what the runner's slots play and how far the tourney is.
void CmdProgress(SCommandContext& context);
