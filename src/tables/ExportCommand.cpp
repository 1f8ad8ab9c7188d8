// The Export command: the results as files another program reads.
//     Export <file> ...   each file .json or .csv, by its extension
#include "base/ArgList.h"
#include "io/Output.h"
#include "tables/ResultsExport.h"
#include "tables/TableCommands.h"
#include "tourney/Tourney.h"

void CmdExport(SCommandContext& context) {
    const CArgList& args = context.args;
    if (args.Count() < 2) {
        g_pOutput->Print("Export <file>.json | <file>.csv ...\n");
        return;
    }
    const CResultsExport results(*context.tourney);
    for (int i = 1; i < args.Count(); ++i) {
        if (results.Write(args.Arg(i)))
            g_pOutput->Printf("Results exported to '%s'.\n", args.Arg(i).c_str());
    }
}
