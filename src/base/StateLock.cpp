/*
 * Hands every caller the same mutex, built on the first call.
 */
#include "base/StateLock.h"

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}
