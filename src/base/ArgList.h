// The argument list of one command line: blanks separate, single and
// double quotes group, a backslash escapes a quote or a backslash.
#pragma once

#include <string>
#include <vector>

class CArgList {
public:
    // Command lines are cut to this many characters before they are split.
    static constexpr size_t kMaxLineLength = 510;

    explicit CArgList(bool stripQuotes = true);
    // With keepBackslashes every backslash stays in its argument (it still
    // escapes the next quote or backslash): alias expansion works on the
    // words as typed, so that the separator backslash-n of an alias value
    // and the backslashes of a path survive it. Nor is the line cut then:
    // expansion has limits of its own (CAliasList), and a cut in the middle
    // of an expansion could make aliases that grow into each other look
    // settled and pass a fragment on.
    CArgList(const std::string& line, bool stripQuotes, bool keepBackslashes = false);
    virtual ~CArgList() = default;

    // Splits line, replacing the previous arguments. Always true.
    bool SetLine(const std::string& line);
    int Count() const { return static_cast<int>(m_args.size()); }
    // Argument i (0 is the command word), or empty when i is out of range.
    std::string Arg(int i) const;
    // The raw text after the first word and the blanks after it.
    std::string Rest() const;
    // The raw text after argument i and the blanks and tabs after it, as
    // typed (quotes and backslashes kept); empty when nothing follows or i
    // is out of range. Unlike Rest, quotes group: a quoted argument with
    // blanks is one argument here too.
    std::string TextAfter(int i) const;
    // Whether argument i was typed in quotes, as a whole.
    bool Quoted(int i) const;
    // With start below 0: the position of the first argument whose first n
    // characters (n below 1: the word's length) equal the word's, case
    // ignored, or 0. Otherwise start itself when that argument matches,
    // else 0. Position 0 (the command word) thus doubles as "not found".
    int Find(const std::string& word, int start, int n) const;

private:
    bool m_stripQuotes;
    bool m_keepBackslashes = false;
    std::string m_buffer;
    std::vector<std::string> m_args;
    // For each argument: where it ends in m_buffer, and whether it was
    // quoted.
    std::vector<size_t> m_ends;
    std::vector<bool> m_quoted;
};
