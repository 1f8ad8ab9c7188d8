/*
 * Splits a command line into arguments in one pass and then answers questions about them by
 * position. SetLine fills three parallel vectors (text, end position, quoted flag) that must stay
 * equally long, since Arg, TextAfter and Quoted use the same index in each. The end positions
 * refer to m_buffer, which is kept after the split so that TextAfter and Rest can return text as
 * it was typed.
 */
#include "base/ArgList.h"

#include "base/MatchCommand.h"
#include "base/TextUtil.h"

CArgList::CArgList(bool stripQuotes) : m_stripQuotes(stripQuotes) {}

CArgList::CArgList(const std::string& line, bool stripQuotes, bool keepBackslashes)
    : m_stripQuotes(stripQuotes), m_keepBackslashes(keepBackslashes) {
    SetLine(line);
}

bool CArgList::SetLine(const std::string& line) {
    m_args.clear();
    m_ends.clear();
    m_quoted.clear();
    // The cut comes before the split, so text beyond it is lost to Rest and TextAfter too. If it
    // falls inside quotes, the argument stays unclosed and is stored as unquoted, with its opening
    // quote.
    m_buffer = m_keepBackslashes ? line : line.substr(0, kMaxLineLength);
    if (!m_buffer.empty() && m_buffer[0] == '\n') m_buffer.clear();
    m_buffer = TrimEnd(m_buffer, " \t\n");

    std::string current;
    bool inSingle = false;
    bool inDouble = false;
    bool escape = false;
    // The argument being stored ends before position `end` of the buffer.
    size_t end = 0;
    // A quoted argument has its quotes as the first and last characters of current, so stripping
    // takes one from each end. A typed "" thus becomes an empty argument that still counts,
    // whereas storeIfAny drops empty text, so that a run of blanks adds nothing.
    auto store = [&](bool quoted) {
        if (quoted && m_stripQuotes && current.size() >= 2) {
            current = current.substr(1, current.size() - 2);
        }
        m_args.push_back(current);
        m_ends.push_back(end);
        m_quoted.push_back(quoted);
        current.clear();
    };
    auto storeIfAny = [&] {
        if (!current.empty()) store(false);
    };

    for (size_t at = 0; at < m_buffer.size(); ++at) {
        const char c = m_buffer[at];
        end = at;  // a closing quote belongs to its argument: at + 1 below
        // An escape lasts for exactly the one character after the backslash.
        bool wasEscape = escape;
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                if (inSingle || inDouble) {
                    current += c;
                } else {
                    storeIfAny();
                }
                break;
            case '\\':
                // Without m_keepBackslashes a single backslash vanishes: a\b gives ab, and a\\b
                // gives a\b. A blank after a backslash still separates.
                if (escape || m_keepBackslashes) current += '\\';
                escape = !escape;
                break;
            case '"':
                if (escape) {
                    current += c;
                } else if (!inDouble) {
                    inDouble = true;
                    // An opening quote ends the argument before it even without a blank: ab"cd"
                    // gives ab (end 2) and cd (end 6). Inside single quotes a double quote is
                    // plain text and splits nothing.
                    if (!inSingle) storeIfAny();
                    current += c;
                } else {
                    inDouble = false;
                    current += c;
                    end = at + 1;
                    if (!inSingle) store(true);
                }
                break;
            case '\'':
                if (inDouble || escape) {
                    current += c;
                } else if (inSingle) {
                    inSingle = false;
                    current += c;
                    end = at + 1;
                    store(true);
                } else {
                    inSingle = true;
                    storeIfAny();
                    current += c;
                }
                break;
            default:
                current += c;
                break;
        }
        if (wasEscape) escape = false;
    }
    // The loop leaves end on the last character; the final argument reaches one further.
    end = m_buffer.size();
    storeIfAny();
    return true;
}

std::string CArgList::Arg(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    return m_args[static_cast<size_t>(i)];
}

std::string CArgList::Rest() const { return TextAfterFirstWord(m_buffer); }

std::string CArgList::TextAfter(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    const size_t start = m_buffer.find_first_not_of(" \t\n\r", m_ends[static_cast<size_t>(i)]);
    return start == std::string::npos ? std::string() : m_buffer.substr(start);
}

bool CArgList::Quoted(int i) const {
    return i >= 0 && i < Count() && m_quoted[static_cast<size_t>(i)];
}

int CArgList::Find(const std::string& word, int start, int n) const {
    int count = n < 1 ? static_cast<int>(word.size()) : n;
    // Keeps the count at 1 or more, so MatchCommand never falls back to the shorter length; an
    // empty word therefore matches nothing. With n below 1 an argument only has to begin with the
    // word: "on" also finds "only".
    if (count < 1) count = 1;
    if (start < 0) {
        for (int i = 0; i < Count(); ++i) {
            if (MatchCommand(m_args[static_cast<size_t>(i)], word, count)) return i;
        }
        return 0;
    }
    if (start < Count() && MatchCommand(m_args[static_cast<size_t>(start)], word, count)) {
        return start;
    }
    return 0;
}
