// The Sprt command: the SPRT's parameters, counts, LLR and decision.
#include "command/Commands.h"
#include "tourney/Tourney.h"

void CmdSprt(SCommandContext& context) { context.tourney->Sprt().Show(*context.tourney); }
