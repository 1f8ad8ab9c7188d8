// Get and Set: listing and changing the settings, the tourney variables
// and the result table's options. They touch the settings, the tourney
// and its result table, so they live above all three.
#pragma once

#include "base/CommandContext.h"

void CmdSet(SCommandContext& context);
void CmdGet(SCommandContext& context);
