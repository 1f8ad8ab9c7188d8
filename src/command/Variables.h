// System variables: "%" followed by a name in a command line is replaced
// by the current value of a setting or a tourney variable.
#pragma once

#include <string>
#include <vector>

#include "base/Variable.h"

class CTourney;

// One substitution pass over line, scanning from its end towards its
// start, so that text inserted by a value is not scanned again in the same
// pass. A doubled "%" stays as it is and hides everything before it. The
// first variable (in list order) whose name begins the text after the "%",
// case ignored, is substituted; unknown names stay.
void SubstituteVariables(std::string& line, const std::vector<SVariable>& variables);

// Every variable in the order names are tried: the settings' first, then
// the tourney's (none when tourney is null).
// REQUIRES: the state lock is held.
std::vector<SVariable> SystemVariables(const CTourney* tourney);
