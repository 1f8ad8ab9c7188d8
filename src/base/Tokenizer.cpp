/*
 * Cuts a text into tokens at separator strings, keeping a stretch between two equal enclosers
 * whole, marks included. SetText eats a copy of the text from the front, and AddToken grows the
 * token and separator lists together, so one index serves both. The raw-text queries search m_text
 * again for the token's place instead of storing positions.
 */
#include "base/Tokenizer.h"

#include <algorithm>

CTokenizer::CTokenizer()
    : m_enclosers{"\\\"", "\\'", "\"", "'"}, m_separators{" ", "\t", "\n", "\r"} {}

void CTokenizer::AddToken(const std::string& token, const std::string& separator) {
    m_tokens.push_back(token);
    m_separatorsBefore.push_back(separator);
}

void CTokenizer::SetText(const std::string& text) {
    m_tokens.clear();
    m_separatorsBefore.clear();
    m_trailing.clear();
    m_text = text;

    std::string rest = text;
    while (!rest.empty()) {
        // Collect the separators in front of the next token.
        std::string separatorText;
        // Each round takes one separator off the front and starts the list again, so a mixed run
        // such as blank, tab, blank is gathered whole.
        for (bool moved = true; moved && !rest.empty();) {
            moved = false;
            for (const std::string& separator : m_separators) {
                // An empty separator would match without shortening rest, and the loop would never
                // end.
                if (!separator.empty() && rest.compare(0, separator.size(), separator) == 0) {
                    separatorText += separator;
                    rest.erase(0, separator.size());
                    moved = true;
                    break;
                }
            }
        }
        if (rest.empty()) {
            m_trailing = separatorText;
            return;
        }

        size_t position = std::string::npos;
        for (const std::string& separator : m_separators) {
            // npos is the largest size_t, so a separator that is not found never wins the minimum.
            if (!separator.empty()) position = std::min(position, rest.find(separator));
        }
        // An encloser counts only when it comes strictly earlier and occurs a
        // second time; a lone encloser is ordinary text.
        const std::string* encloser = nullptr;
        for (const std::string& candidate : m_enclosers) {
            if (candidate.empty()) continue;
            size_t first = rest.find(candidate);
            // position moves down to each encloser accepted, so the earliest in the text wins; at
            // the same place the one earlier in the list stays.
            if (first == std::string::npos || first >= position) continue;
            if (rest.find(candidate, first + candidate.size()) == std::string::npos) continue;
            encloser = &candidate;
            position = first;
        }
        if (position == std::string::npos) {
            AddToken(rest, separatorText);
            return;
        }
        // Text before an encloser becomes its own token and takes the separator text with it: ab'c
        // d' gives ab and 'c d', the second with an empty separator.
        if (position > 0) {
            AddToken(rest.substr(0, position), separatorText);
            rest.erase(0, position);
            separatorText.clear();
        }
        if (encloser != nullptr) {
            std::string mark = *encloser;
            rest.erase(0, mark.size());
            // The close is sure to be found, because an encloser was accepted only with a second
            // occurrence after the first.
            size_t close = rest.find(mark);
            AddToken(mark + rest.substr(0, close) + mark, separatorText);
            rest.erase(0, close + mark.size());
        }
    }
}

std::string CTokenizer::Token(int i, bool strip) const {
    if (i < 0 || i >= Count()) return std::string();
    const std::string& token = m_tokens[static_cast<size_t>(i)];
    if (!strip || token.size() < 2) return token;
    for (const std::string& encloser : m_enclosers) {
        size_t length = encloser.size();
        // Without this check a token that is just one two-character encloser would match at both
        // ends with the same characters, and the length below would wrap.
        if (length == 0 || token.size() < 2 * length) continue;
        if (token.compare(0, length, encloser) == 0 &&
            token.compare(token.size() - length, length, encloser) == 0) {
            return token.substr(length, token.size() - 2 * length);
        }
    }
    return token;
}

std::string CTokenizer::Separator(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    return m_separatorsBefore[static_cast<size_t>(i)];
}

// Each search starts behind the token before, so repeated words are told apart: in "a b a" token 2
// is found at 4, not at 0. The index must be valid; TextAfter and TextBefore check it first.
size_t CTokenizer::TokenStart(int i) const {
    size_t position = 0;
    for (int k = 0; k <= i; ++k) {
        const std::string& token = m_tokens[static_cast<size_t>(k)];
        position = m_text.find(token, position);
        if (k < i) position += token.size();
    }
    return position;
}

std::string CTokenizer::TextAfter(int i) const {
    if (i < 0 || i >= Count() - 1) return std::string();
    return m_text.substr(TokenStart(i) + m_tokens[static_cast<size_t>(i)].size());
}

std::string CTokenizer::TextBefore(int i) const {
    if (i < 1 || i >= Count()) return std::string();
    return m_text.substr(0, TokenStart(i));
}

void CTokenizer::AddEncloser(const std::string& encloser) {
    // Keeping duplicates out lets RemoveEncloser erase just the first match.
    if (!IsEncloser(encloser)) m_enclosers.push_back(encloser);
}

void CTokenizer::AddSeparator(const std::string& separator) {
    if (std::find(m_separators.begin(), m_separators.end(), separator) == m_separators.end()) {
        m_separators.push_back(separator);
    }
}

void CTokenizer::RemoveEncloser(const std::string& encloser) {
    auto found = std::find(m_enclosers.begin(), m_enclosers.end(), encloser);
    if (found != m_enclosers.end()) m_enclosers.erase(found);
}

void CTokenizer::RemoveSeparator(const std::string& separator) {
    auto found = std::find(m_separators.begin(), m_separators.end(), separator);
    if (found != m_separators.end()) m_separators.erase(found);
}

bool CTokenizer::IsEncloser(const std::string& text) const {
    return std::find(m_enclosers.begin(), m_enclosers.end(), text) != m_enclosers.end();
}
