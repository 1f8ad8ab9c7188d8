// The result table commands: Table, TextTable and Ratings.
#pragma once

#include "base/CommandContext.h"

void CmdTable(SCommandContext& context);
void CmdTextTable(SCommandContext& context);
void CmdRatings(SCommandContext& context);
