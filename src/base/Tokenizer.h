// A configurable splitter driven by lists of separator and encloser
// strings. It remembers the separator text around each token, so that
// callers can recover the raw text before or after a token.
#pragma once

#include <string>
#include <vector>

class CTokenizer {
public:
    // Default lists: enclosers backslash-double-quote, backslash-single-
    // quote, double quote, single quote; separators blank, tab, line feed,
    // carriage return.
    CTokenizer();
    virtual ~CTokenizer() = default;

    // Stores text and tokenizes it with the current lists.
    void SetText(const std::string& text);
    int Count() const { return static_cast<int>(m_tokens.size()); }
    // Token i, or empty when out of range; with strip, one copy of the first
    // encloser (in list order) that it both begins and ends with is removed
    // from each end.
    std::string Token(int i, bool strip = false) const;
    // The separator text directly before token i.
    std::string Separator(int i) const;
    // The separator text after the last token.
    const std::string& Trailing() const { return m_trailing; }
    // The raw text after token i; empty when i is not below Count() - 1.
    std::string TextAfter(int i) const;
    // The raw text before token i; empty when i is below 1.
    std::string TextBefore(int i) const;
    const std::string& Text() const { return m_text; }

    // Changing a list does not re-tokenize; set the lists, then SetText.
    void AddEncloser(const std::string& encloser);
    void AddSeparator(const std::string& separator);
    void RemoveEncloser(const std::string& encloser);
    void RemoveSeparator(const std::string& separator);
    bool IsEncloser(const std::string& text) const;
    void ClearEnclosers() { m_enclosers.clear(); }

private:
    void AddToken(const std::string& token, const std::string& separator);
    // Position in m_text where token i starts, found by the same walk the
    // original text was split with.
    size_t TokenStart(int i) const;

    std::vector<std::string> m_tokens;
    std::vector<std::string> m_separatorsBefore;
    std::string m_trailing;
    std::string m_text;
    std::vector<std::string> m_enclosers;
    std::vector<std::string> m_separators;
};
