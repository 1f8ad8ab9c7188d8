// Report: writes the report page and report.json now, whatever the setting
// Report says. It needs the runner's figures and the page, so it lives
// above both.
#pragma once

#include "base/CommandContext.h"

void CmdReport(SCommandContext& context);
