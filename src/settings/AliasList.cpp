#include "settings/AliasList.h"

#include <string_view>

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "io/Output.h"

bool CAliasList::AddAlias(const std::string& name, const std::string& value) {
    if (!name.empty() && LowerAscii(value).find(LowerAscii(name)) != std::string::npos) {
        g_pOutput->Print(
            "Alias name can't be substring of its value, that leads to an infinite loop.\n");
        return false;
    }
    for (CAlias& alias : m_aliases) {
        if (EqualsNoCase(alias.Name(), name)) {
            alias.SetValue(value);
            return true;
        }
    }
    m_aliases.emplace_back(name, value);
    return true;
}

bool CAliasList::RemoveAlias(const std::string& name) {
    for (auto it = m_aliases.begin(); it != m_aliases.end(); ++it) {
        if (MatchCommand(name, it->Name(), -1)) {
            m_aliases.erase(it);
            return true;
        }
    }
    return false;
}

void CAliasList::List() const {
    for (const CAlias& alias : m_aliases) {
        g_pOutput->Printf("    %s = %s\n", alias.Name().c_str(), alias.Value().c_str());
    }
}

const CAlias* CAliasList::Find(const std::string& name) const {
    for (const CAlias& alias : m_aliases) {
        if (EqualsNoCase(alias.Name(), name)) return &alias;
    }
    return nullptr;
}

namespace {

bool IsQuotedArgument(const std::string& argument) {
    return argument.size() >= 2 && (argument[0] == '"' || argument[0] == '\'') &&
           argument.back() == argument[0];
}

// Uses up the budget of a change that left a line of size characters.
// Every later pass reads the whole line, so a long line costs more: aliases
// that keep one line growing run out of budget after about as much work as
// a command line's length allows, and one grown too long stops at once.
void Charge(int& budget, size_t size) {
    if (size > CAliasList::kMaxExpandedLength) {
        budget = 0;
        return;
    }
    budget -= 1 + static_cast<int>(size / CArgList::kMaxLineLength);
}

}  // namespace

bool CAliasList::HoldsAnyName(const std::string& line) const {
    const std::string lowered = LowerAscii(line);
    for (const CAlias& alias : m_aliases) {
        if (!alias.Name().empty() && lowered.find(LowerAscii(alias.Name())) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool CAliasList::ExpandAliases(std::string& line, int& budget) const {
    if (budget <= 0) return false;
    // Most lines hold no alias name: they are not split up word by word,
    // which would cost much on a long line. Only a single argument's
    // surrounding blanks go, as below.
    if (!HoldsAnyName(line)) {
        const std::string_view blanks = " \t\n\r";
        if (!line.empty() && (blanks.find(line.front()) != std::string_view::npos ||
                              blanks.find(line.back()) != std::string_view::npos)) {
            CArgList args(line, false, true);
            if (args.Count() == 1) line = args.Arg(0);
        }
        return false;
    }
    CArgList args(line, false, true);
    if (args.Count() == 1) {
        // A single argument is tried even when it is quoted, and loses the
        // blanks around it whether or not anything is expanded.
        line = args.Arg(0);
        for (const CAlias& alias : m_aliases) {
            if (alias.ApplyTo(line)) {
                Charge(budget, line.size());
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> words;
    bool changed = false;
    for (int i = 0; i < args.Count(); ++i) {
        std::string word = args.Arg(i);
        // Each argument is expanded as a line of its own until it settles.
        while (!IsQuotedArgument(word) && ExpandAliases(word, budget)) changed = true;
        words.push_back(word);
    }
    if (!changed) return false;
    line.clear();
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line += ' ';
        line += words[i];
    }
    Charge(budget, line.size());
    return true;
}
