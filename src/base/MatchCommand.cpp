#include "base/MatchCommand.h"

#include "base/TextUtil.h"

bool MatchCommand(const std::string& word, const std::string& keyword, int n) {
    // Over the shorter length an empty word would agree with every keyword
    // (and "unalias ''" would remove every alias): it agrees with none.
    if (n < 1 && (word.empty() || keyword.empty())) return false;
    size_t count = n < 1 ? std::min(word.size(), keyword.size()) : static_cast<size_t>(n);
    if (word.size() < count || keyword.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (LowerAscii(word[i]) != LowerAscii(keyword[i])) return false;
    }
    return true;
}
