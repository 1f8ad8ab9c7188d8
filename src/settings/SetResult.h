// What became of one "name value" pair offered to the settings, the
// tourney variables or the result table (the Set command, the settings
// file).
#pragma once

enum class ESetResult {
    kUnknownName,  // nobody knows the name; the next one may be asked
    kSet,          // the value was taken
    kRefused,      // the name is known, its value was not taken, and a
                   // message naming it and saying why has been printed
};
