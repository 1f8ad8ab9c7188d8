// The result table commands: Table, TextTable and Ratings, and Reset, which
// gives the table of the new tourney its defaults.
#pragma once

#include "base/CommandContext.h"

void CmdTable(SCommandContext& context);
void CmdTextTable(SCommandContext& context);
void CmdRatings(SCommandContext& context);
void CmdReset(SCommandContext& context);
