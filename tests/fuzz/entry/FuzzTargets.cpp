#include "FuzzEntries.h"

const SFuzzTarget kFuzzTargets[9] = {
    {"ArgListFuzzer", FuzzArgList},
    {"TokenizerFuzzer", FuzzTokenizer},
    {"LinePreparationFuzzer", FuzzLinePreparation},
    {"SettingsFileFuzzer", FuzzSettingsFile},
    {"PlayerFileFuzzer", FuzzPlayerFile},
    {"TourneyFileFuzzer", FuzzTourneyFile},
    {"PgnFuzzer", FuzzPgn},
    {"ScheduleTimeFuzzer", FuzzScheduleTime},
    {"TableGetSetFuzzer", FuzzTableGetSet},
};
