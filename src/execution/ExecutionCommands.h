// The commands of game execution: Spool, Run and Stop.
#pragma once

#include "base/CommandContext.h"

void CmdSpool(SCommandContext& context);
void CmdRun(SCommandContext& context);
void CmdStop(SCommandContext& context);
