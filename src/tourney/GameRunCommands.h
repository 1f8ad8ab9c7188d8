// The commands that give games to the runner or take them back without
// asking it: Spool and Replay.
#pragma once

#include "base/CommandContext.h"

void CmdSpool(SCommandContext& context);
void CmdReplay(SCommandContext& context);
