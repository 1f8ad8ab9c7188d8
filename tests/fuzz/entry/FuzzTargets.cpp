/*
 * Pairs names of fuzz targets with the functions that run them, in one constant table.
 */
#include "FuzzEntries.h"

// The bound has to grow with the rows: a fourteenth row does not compile under 13.
const SFuzzTarget kFuzzTargets[13] = {
    {"ArgListFuzzer", FuzzArgList},
    {"TokenizerFuzzer", FuzzTokenizer},
    {"LinePreparationFuzzer", FuzzLinePreparation},
    {"SettingsFileFuzzer", FuzzSettingsFile},
    {"PlayerFileFuzzer", FuzzPlayerFile},
    {"TourneyFileFuzzer", FuzzTourneyFile},
    {"PgnFuzzer", FuzzPgn},
    {"ScheduleTimeFuzzer", FuzzScheduleTime},
    {"TableGetSetFuzzer", FuzzTableGetSet},
    {"OpeningPgnFuzzer", FuzzOpeningPgn},
    {"OpeningEpdFuzzer", FuzzOpeningEpd},
    {"OpeningFenFuzzer", FuzzOpeningFen},
    {"OpeningCheckFuzzer", FuzzOpeningCheck},
};
