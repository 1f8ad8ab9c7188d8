// A hook: a line queued for the command loop when something happens (a
// game, a Swiss round or the tourney ends), together with the variables
// that line is meant to see. The hook's name is the line; it runs the alias
// of that name. Its variables are set as aliases before the line is queued,
// so that the line sees the values meant for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Variable.h"

struct SHook {
    std::string name;
    std::vector<SVariable> variables;
};

// Where the tourney and its runner send their hooks: the command loop's
// queue, wired by the application at start-up.
// REQUIRES of every call: the state lock is held.
using HookSink = std::function<void(const SHook& hook)>;
