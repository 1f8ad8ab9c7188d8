// The Sprt command: the SPRT's parameters, counts, LLR and decision.
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"

void CmdSprt(SCommandContext& context) {
    context.tourney->Sprt().Show(context.tourney->SprtSubject(),
                                 context.tourney->MissedOpeningsNote());
}
