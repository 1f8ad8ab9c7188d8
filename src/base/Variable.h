// One %-variable (a setting or a tourney variable) or one hook variable:
// a name and its current value as text.
#pragma once

#include <string>

struct SVariable {
    std::string name;
    std::string value;
};
