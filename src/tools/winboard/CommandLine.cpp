/*
 * Splits a command line into options and plain words. Parse walks the text with one position that
 * SkipBlanks, ReadOption and ReadValue move forward, each leaving it just behind what it took.
 * Whether an option takes the next word as its value depends on its kind, which KindOf looks up in
 * the tables here and then asks of the caller's function. Errors in the text are collected as
 * problems and do not stop the parse. Options, words and problems stay until the next Parse, and
 * Find searches the options.
 */
#include "tools/winboard/CommandLine.h"

#include <cctype>

#include "base/TextUtil.h"

namespace {

// The kind matters to ReadOption: a Valued option takes the word after it, a Flag leaves it alone.
// A wrong kind here would therefore shift the reading of what follows.
struct SBuiltIn {
    const char* name;
    EOptionKind kind;
};

// The options of the game batch file (an opening's and a run's among them)
// and of the View command.
const SBuiltIn kBuiltIns[] = {
    {"cp", EOptionKind::Flag},       {"ncp", EOptionKind::Flag},
    {"clock", EOptionKind::Flag},    {"thinking", EOptionKind::Flag},
    {"xlegal", EOptionKind::Flag},   {"debug", EOptionKind::Flag},
    {"xexit", EOptionKind::Flag},    {"xpopup", EOptionKind::Flag},
    {"autoflag", EOptionKind::Flag}, {"ponder", EOptionKind::Flag},
    {"xponder", EOptionKind::Flag},  {"mg", EOptionKind::Valued},
    {"sgf", EOptionKind::Valued},    {"tc", EOptionKind::Valued},
    {"inc", EOptionKind::Valued},    {"mps", EOptionKind::Valued},
    {"td", EOptionKind::Valued},     {"fd", EOptionKind::Valued},
    {"sd", EOptionKind::Valued},     {"fcp", EOptionKind::Valued},
    {"scp", EOptionKind::Valued},    {"lgf", EOptionKind::Valued},
    {"lgi", EOptionKind::Valued},    {"lpf", EOptionKind::Valued},
    {"lpi", EOptionKind::Valued},    {"matchPause", EOptionKind::Valued},
};

// The debug file's name, which the batch file gives when games are played
// at once (WinBoard's /debugFile and its long form).
const SBuiltIn kDebugFileOptions[] = {
    {"debugFile", EOptionKind::Valued},
    {"nameOfDebugFile", EOptionKind::Valued},
};

// Engine options that player files give (the features an engine fails to
// announce in time, the protocol version, a UCI engine that XBoard talks to
// through its adapter) and the hash size of fast games: XBoard knows them,
// so no game has to ask it.
const SBuiltIn kEngineOptions[] = {
    {"firstFeatures", EOptionKind::Valued},
    {"secondFeatures", EOptionKind::Valued},
    {"firstProtocolVersion", EOptionKind::Valued},
    {"secondProtocolVersion", EOptionKind::Valued},
    {"fUCI", EOptionKind::Flag},
    {"sUCI", EOptionKind::Flag},
    {"firstIsUCI", EOptionKind::Flag},
    {"secondIsUCI", EOptionKind::Flag},
    {"defaultHashSize", EOptionKind::Valued},
};

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII text.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

CCommandLine::CCommandLine(KindFunction kindOfExtra) : m_kindOfExtra(std::move(kindOfExtra)) {}

// Starts at 1 to leave out the program's name. No quotes are added: an argument that holds a blank
// must carry its own quotes to come out of Parse as one value.
std::string CCommandLine::Join(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

// The whole name must match, in either case of letters; shortened names are not recognized.
EOptionKind CCommandLine::BuiltInKind(const std::string& name) {
    for (const SBuiltIn& builtIn : kBuiltIns) {
        if (EqualsNoCase(name, builtIn.name)) return builtIn.kind;
    }
    for (const SBuiltIn& builtIn : kDebugFileOptions) {
        if (EqualsNoCase(name, builtIn.name)) return builtIn.kind;
    }
    for (const SBuiltIn& builtIn : kEngineOptions) {
        if (EqualsNoCase(name, builtIn.name)) return builtIn.kind;
    }
    return EOptionKind::Unknown;
}

EOptionKind CCommandLine::KindOf(const std::string& name) const {
    EOptionKind kind = BuiltInKind(name);
    // The tables win: the caller's function is asked only for a name they do not hold, and may be
    // empty, in which case such a name stays Unknown.
    if (kind == EOptionKind::Unknown && m_kindOfExtra) kind = m_kindOfExtra(name);
    return kind;
}

// Everything from an earlier call is dropped first, so one object can parse several texts.
// Pointers that Find returned before become invalid.
void CCommandLine::Parse(const std::string& text) {
    m_text = text;
    m_position = 0;
    m_options.clear();
    m_words.clear();
    m_problems.clear();
    // Blanks are skipped before the end is tested, so trailing blanks yield no empty word. Both
    // branches take at least one character, which ends the loop.
    for (SkipBlanks(); m_position < m_text.size(); SkipBlanks()) {
        char first = m_text[m_position];
        bool option = (first == '/' || first == '-') && m_position + 1 < m_text.size() &&
                      IsNameCharacter(m_text[m_position + 1]);
        if (option) {
            // "/usr/x.pgn" is a file, not an option: a name holds only
            // letters and digits up to "=" or a blank.
            size_t end = m_position + 1;
            while (end < m_text.size() && IsNameCharacter(m_text[end])) ++end;
            // With "/tc=5" the name stops at "=" and it is an option; with "/usr/x.pgn" it stops
            // at the second "/" and the whole is a word. Likewise "-5" is an option named 5, but
            // "-1.5" is a word.
            option = end == m_text.size() || m_text[end] == '=' || m_text[end] == ' ';
        }
        if (option) {
            ReadOption();
        } else {
            m_words.push_back(ReadValue());
        }
    }
}

void CCommandLine::ReadOption() {
    // Steps over the "/" or "-" first, so that the name is kept without it.
    size_t start = ++m_position;
    while (m_position < m_text.size() && IsNameCharacter(m_text[m_position])) ++m_position;
    SOption option;
    option.name = m_text.substr(start, m_position - start);
    option.kind = KindOf(option.name);
    // The "=" form gives a value to an option of whatever kind. The value starts right behind the
    // sign: "/tc= 5" has an empty value, and 5 becomes a plain word.
    if (m_position < m_text.size() && m_text[m_position] == '=') {
        ++m_position;
        option.value = ReadValue();
        option.hasValue = true;
    } else if (option.kind == EOptionKind::Boolean) {
        SkipBlanks();
        // The next word is only looked at here. It is taken when it is true or false; otherwise
        // the position stays before it and Parse reads it as an item of its own. For the last word
        // end is npos, and substr then stops at the end of the text.
        size_t end = m_text.find(' ', m_position);
        std::string word = m_text.substr(m_position, end - m_position);
        if (EqualsNoCase(word, "true") || EqualsNoCase(word, "false")) {
            option.value = ReadValue();
            option.hasValue = true;
        }
    } else if (option.kind == EOptionKind::Valued) {
        SkipBlanks();
        if (m_position < m_text.size()) {
            // The next word is taken even when it looks like an option: "/fd /games" gives fd the
            // value "/games".
            option.value = ReadValue();
            option.hasValue = true;
        } else {
            // The option is still added below, with hasValue left unset.
            m_problems.push_back("option /" + option.name + " has no value");
        }
    }
    m_options.push_back(option);
}

std::string CCommandLine::ReadValue() {
    if (m_position >= m_text.size()) return std::string();
    char quote = m_text[m_position];
    if (quote == '\'' || quote == '"') {
        // There is no escape character. The other kind of quote can stand inside, so 'a "b" c' is
        // read as a "b" c.
        size_t close = m_text.find(quote, m_position + 1);
        if (close == std::string::npos) {
            m_problems.push_back("unterminated quote in: " + m_text.substr(m_position));
            // Without a closing quote the rest of the text becomes the value, blanks included, and
            // the parse ends there.
            std::string rest = m_text.substr(m_position + 1);
            m_position = m_text.size();
            return rest;
        }
        std::string value = m_text.substr(m_position + 1, close - m_position - 1);
        m_position = close + 1;
        return value;
    }
    // An unquoted value runs to the next blank, and a quote further inside it is an ordinary
    // character.
    size_t end = m_text.find(' ', m_position);
    if (end == std::string::npos) end = m_text.size();
    std::string value = m_text.substr(m_position, end - m_position);
    m_position = end;
    return value;
}

void CCommandLine::SkipBlanks() {
    while (m_position < m_text.size() && m_text[m_position] == ' ') ++m_position;
}

const SOption* CCommandLine::Find(const std::string& name) const {
    const SOption* found = nullptr;
    for (const SOption& option : m_options) {
        // The search goes on after a match, so the last of repeated options wins: "/sd 4 /sd 6"
        // finds 6. The result is null when the name was not given.
        if (EqualsNoCase(option.name, name)) found = &option;
    }
    return found;
}
