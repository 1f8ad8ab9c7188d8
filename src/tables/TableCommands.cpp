// The Table, TextTable and Reset commands.
#include "tables/TableCommands.h"

#include "base/TourneySaver.h"
#include "io/Output.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

// Table writes HTML to the default file unless a file is named; TextTable
// writes text to the console unless a file is named. The command leaves
// the HTML option as it chose it.
void WriteTable(SCommandContext& context, bool html) {
    CTourney& tourney = *context.tourney;
    if (tourney.Players().empty()) {
        g_pOutput->Print("No players in the tourney.\n");
        return;
    }
    CResultTable& table = *context.table;
    std::string file = table.ParseOptions(context.args, html);
    table.SetHTML(html);
    if (!html && file.empty()) file = "stdout";
    tourney.SettleForTable();
    table.Write(file);
}

}  // namespace

void CmdTable(SCommandContext& context) { WriteTable(context, true); }

void CmdTextTable(SCommandContext& context) { WriteTable(context, false); }

void CmdReset(SCommandContext& context) {
    // The games in play belong to this tourney: nothing is touched.
    if (context.tourney->RefuseInFlight("reset the tourney")) return;
    context.saver->AutoSave();
    const bool reset = context.tourney->Reset();
    if (reset) context.table->TakeDefaults();
    g_pOutput->Print(reset ? "Tourney reseted.\n" : "Tourney reset failed!\n");
    // Games another tourney left in the files directory stay its own.
    if (reset) context.tourney->TellOfOtherTourneys();
}
