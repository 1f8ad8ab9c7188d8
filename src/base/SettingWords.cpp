#include "base/SettingWords.h"

#include "base/TextUtil.h"

namespace {

const char* const kBlanks = " \t";

}  // namespace

bool ReadOnOff(const std::string& text, bool& flag) {
    // The words Get and the %-variables show (TRUE, FALSE, ON, OFF) and the
    // settings file writes (1, 0) are among them, so every value the
    // program ever wrote reads back.
    static const struct {
        const char* word;
        bool value;
    } kWords[] = {{"on", true},   {"true", true},   {"yes", true}, {"1", true},
                  {"off", false}, {"false", false}, {"no", false}, {"0", false}};
    const std::string word = Trim(text, kBlanks);
    for (const auto& entry : kWords) {
        if (EqualsNoCase(word, entry.word)) {
            flag = entry.value;
            return true;
        }
    }
    return false;
}

std::string OnOffRefusal(const std::string& name) {
    return name + " must be on or off (or true/false, yes/no, 1/0).\n";
}

bool ReadWholeNumber(const std::string& text, int32_t& value) {
    const std::string number = Trim(text, kBlanks);
    const size_t digits = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (digits >= number.size() ||
        number.find_first_not_of("0123456789", digits) != std::string::npos) {
        return false;
    }
    // The reading of atoi, clamped: what is left is digits only.
    value = ReadDecimal(number);
    return true;
}

std::string WholeNumberRefusal(const std::string& name, const std::string& value) {
    const std::string given = Trim(value, kBlanks);
    if (given.empty()) return name + " must be a whole number.\n";
    return name + " must be a whole number, not '" + given + "'.\n";
}
