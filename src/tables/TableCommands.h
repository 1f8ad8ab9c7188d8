// The result table commands: Table and TextTable.
#pragma once

#include "base/CommandContext.h"

void CmdTable(SCommandContext& context);
void CmdTextTable(SCommandContext& context);
