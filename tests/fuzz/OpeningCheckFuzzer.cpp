// libFuzzer target: see FuzzOpeningCheck in entry/FuzzEntries.h for the input.
#include "entry/FuzzEntries.h"
#include "entry/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzOpeningCheck(data, size);
}
