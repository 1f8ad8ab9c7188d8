/*
 * Splits a command line into arguments, one character at a time, while tracking open quotes and a
 * pending backslash. Quote marks are collected with their text and come off only when the closed
 * argument is stored. Rest cuts from the trimmed line in m_buffer, so it still shows quotes and
 * backslashes as typed.
 */
#include "command/ArgList.h"

#include "command/MatchCommand.h"
#include "command/TextUtil.h"

CArgList::CArgList(bool stripQuotes) : m_stripQuotes(stripQuotes) {}

CArgList::CArgList(const std::string& line, bool stripQuotes, bool keepBackslashes)
    : m_stripQuotes(stripQuotes), m_keepBackslashes(keepBackslashes) {
    SetLine(line);
}

bool CArgList::SetLine(const std::string& line) {
    m_args.clear();
    m_buffer = m_keepBackslashes ? line : line.substr(0, kMaxLineLength);
    if (!m_buffer.empty() && m_buffer[0] == '\n') m_buffer.clear();
    m_buffer = TrimEnd(m_buffer, " \t\n");

    std::string current;
    bool inSingle = false;
    bool inDouble = false;
    bool escape = false;
    auto store = [&](bool strip) {
        // Takes off the two marks, so "" is stored as an empty argument. An unclosed quote never
        // gets here with strip set and keeps its opening mark.
        if (strip && m_stripQuotes && current.size() >= 2) {
            current = current.substr(1, current.size() - 2);
        }
        m_args.push_back(current);
        current.clear();
    };
    auto storeIfAny = [&] {
        if (!current.empty()) store(false);
    };

    for (char c : m_buffer) {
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
                // Two backslashes in a row give one, as the second is the escaped character; with
                // m_keepBackslashes both stay.
                if (escape || m_keepBackslashes) current += '\\';
                escape = !escape;
                break;
            case '"':
                if (escape) {
                    current += c;
                } else if (!inDouble) {
                    inDouble = true;
                    // An opening quote ends the argument before it: ab"c d" gives two arguments.
                    // Inside single quotes it is plain text and splits nothing.
                    if (!inSingle) storeIfAny();
                    current += c;
                } else {
                    inDouble = false;
                    current += c;
                    if (!inSingle) store(true);
                }
                break;
            case '\'':
                if (inDouble || escape) {
                    current += c;
                } else if (inSingle) {
                    inSingle = false;
                    current += c;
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
        // Tests the state from before this character, so that a backslash does not cancel the
        // escape it has just begun.
        if (wasEscape) escape = false;
    }
    storeIfAny();
    return true;
}

std::string CArgList::Arg(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    return m_args[static_cast<size_t>(i)];
}

std::string CArgList::Rest() const { return TextAfterFirstWord(m_buffer); }

// A negative start searches all arguments; otherwise only the one at start is tested. An n below 1
// stands for the full length of word, and 0 is returned when nothing matches.
int CArgList::Find(const std::string& word, int start, int n) const {
    int count = n < 1 ? static_cast<int>(word.size()) : n;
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
