#include "command/ReportCommand.h"

#include "execution/Runner.h"
#include "io/Output.h"
#include "tables/ReportPage.h"
#include "tourney/Tourney.h"

void CmdReport(SCommandContext& context) {
    context.tourney->SettleForTable();
    // Each file that could not be written has said so.
    if (!context.report->WriteWithFigures(context.runner->Figures())) return;
    g_pOutput->Printf("Report written: %sreport.htm and report.json.\n",
                      context.tourney->FilesPath().c_str());
}
