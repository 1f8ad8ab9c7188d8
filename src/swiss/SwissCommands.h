// The Swiss round commands: Pair, CreateBrackets and ShowBrackets.
#pragma once

#include "base/CommandContext.h"

void CmdPair(SCommandContext& context);
void CmdCreateBrackets(SCommandContext& context);
void CmdShowBrackets(SCommandContext& context);
