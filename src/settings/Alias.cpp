/*
 * Substitutes an alias's value for its name inside a word, searching lowered copies.
 */
#include "settings/Alias.h"

#include "base/TextUtil.h"

bool CAlias::ApplyTo(std::string& token) const {
    // An empty name would be found at position 0 of any word.
    if (m_name.empty()) return false;
    size_t position = LowerAscii(token).find(LowerAscii(m_name));
    if (position == std::string::npos) return false;
    token.replace(position, m_name.size(), m_value);
    return true;
}
