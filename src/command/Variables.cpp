/*
 * Replaces "%name" in a command line with the value of a setting or tourney variable.
 */
#include "command/Variables.h"

#include "base/TextUtil.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void SubstituteVariables(std::string& line, const std::vector<SVariable>& variables) {
    size_t limit = line.size();
    for (;;) {
        size_t percent = line.rfind('%', limit);
        if (percent == std::string::npos) return;
        if (percent > 0 && line[percent - 1] == '%') {
            // "%%" stays as it is and hides what stands before it.
            if (percent - 1 == 0) return;
            limit = percent - 2;
            continue;
        }
        for (const SVariable& variable : variables) {
            // The text behind "%" includes what was already inserted further right: with A set to
            // "y", "%x%A" first becomes "%xy", and the left "%" is then matched against "xy". The
            // length check keeps a name longer than the rest of the line from being tried.
            if (line.size() - percent - 1 >= variable.name.size() &&
                StartsWithNoCase(line.substr(percent + 1), variable.name)) {
                line.replace(percent, variable.name.size() + 1, variable.value);
                break;
            }
        }
        if (percent == 0) return;
        limit = percent - 1;
    }
}

std::vector<SVariable> SystemVariables(const CTourney* tourney) {
    std::vector<SVariable> variables;
    if (g_pSettings != nullptr) g_pSettings->AppendVariables(variables);
    if (tourney != nullptr) tourney->AppendVariables(variables);
    return variables;
}
