// The ordered list of aliases, owned by the settings. Expansion tries the
// aliases in list order. REQUIRES for every operation: the state lock is
// held (base/StateLock.h); the command loop, the console reader and the
// runner all prepare lines or set hook variables under it.
#pragma once

#include <string>
#include <vector>

#include "settings/Alias.h"

class CAliasList {
public:
    virtual ~CAliasList() = default;

    // Refuses (with its message) a value that contains the name; otherwise
    // redefines the alias of that name in place or appends a new one.
    bool AddAlias(const std::string& name, const std::string& value);
    // Removes the first alias whose name agrees with name over the length
    // of the shorter of the two. False when none does.
    bool RemoveAlias(const std::string& name);
    void RemoveAll() { m_aliases.clear(); }
    // Prints "    name = value" for each alias.
    void List() const;
    // Aliases that name each other would expand for ever; one prepared
    // line gets at most this much budget (see ExpandAliases) and this
    // length.
    static constexpr int kMaxExpansions = 1000;
    static constexpr size_t kMaxExpandedLength = 65536;

    // One expansion pass over line, however long; true when anything
    // changed. Each change uses up budget: one unit, and one more for every
    // kMaxLineLength characters of the line it leaves (all of it beyond
    // kMaxExpandedLength). With none left the pass stops, leaving what it
    // has expanded so far.
    bool ExpandAliases(std::string& line, int& budget) const;

    const std::vector<CAlias>& Aliases() const { return m_aliases; }
    // The value of the alias of exactly that name (case ignored), or null.
    const CAlias* Find(const std::string& name) const;

private:
    // Whether the name of some alias occurs in line, case ignored.
    bool HoldsAnyName(const std::string& line) const;

    std::vector<CAlias> m_aliases;
};
