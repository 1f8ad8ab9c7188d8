// The result table commands: Table, TextTable, Ratings and Export, and
// Reset, which gives the table of the new tourney its defaults.
#pragma once

#include "base/CommandContext.h"

void CmdTable(SCommandContext& context);
void CmdTextTable(SCommandContext& context);
void CmdRatings(SCommandContext& context);
// Export <file> ...: the results as JSON or CSV (ResultsExport.h).
void CmdExport(SCommandContext& context);
void CmdReset(SCommandContext& context);
