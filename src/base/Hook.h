// A hook: a line queued for the command loop when something happens (a
// game, a Swiss round or the tourney ends), together with the variables
// that line is meant to see. The hook's name is the line; it runs the alias
// of that name. Its variables are set as aliases before the line is queued,
// so that the line sees the values meant for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Variable.h"

struct SHook {
    std::string name;
    std::vector<SVariable> variables;
    // Called once the hook's line, and every line that came of it (its
    // pieces, the lines of a batch file it names), has run; never when the
    // program ends first. May be empty.
    std::function<void()> done;
    // Where its event stands among all events' hooks (the games' journal
    // numbers them as they happen): hooks queued again after a restart go
    // in this order. 0: not known.
    uint64_t order = 0;
};

// Where the game's end sends its hooks: the command loop's queue, wired by
// the application at start-up. A sink that runs nothing calls done at once.
// REQUIRES of every call: the state lock is held.
using HookSink = std::function<void(const SHook& hook)>;
