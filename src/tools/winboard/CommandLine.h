// WinBoard's command line, read with WinBoard's own syntax.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How an option takes its value.
enum class EOptionKind {
    Unknown,  // not an option the receiving program knows
    Flag,     // "/name" alone; XBoard takes no value after it
    Boolean,  // "/name" (true), "/name=false", "/name true"; XBoard needs
              // the value "true" or "false" after it
    Valued,   // "/name=value" or "/name value"
};

// One option as written: the name without its leading "/" or "-", the value
// without the quotes that enclosed it, and what the receiving program makes
// of the name.
struct SOption {
    std::string name;
    std::string value;
    bool hasValue = false;
    EOptionKind kind = EOptionKind::Unknown;
};

// Splits the text of a WinBoard command line into options and plain words.
//
// Options begin with "/" or "-" followed by letters and digits. A value
// follows after "=" or, for options that take one, after blanks; a value in
// single or double quotes may hold blanks and the other kind of quote. A
// word that does not begin like an option (a file to load) is a plain word.
class CCommandLine {
public:
    using KindFunction = std::function<EOptionKind(const std::string& name)>;

    // kindOfExtra is asked about every option name the built-in table does
    // not hold; it decides whether "/name word" gives the option the word.
    explicit CCommandLine(KindFunction kindOfExtra);
    virtual ~CCommandLine() = default;

    // The arguments of a program joined by single blanks: the program is
    // started with the rest of the batch line split at blanks, quotes kept,
    // so joining them gives back the line WinBoard would see.
    static std::string Join(int argc, char** argv);

    // The built-in options: the ones the game batch file and the View
    // command write. Names are compared without regard to letter case.
    static EOptionKind BuiltInKind(const std::string& name);

    // Reads text; every problem found (an unterminated quote, a missing
    // value) is described in Problems() and the reading goes on.
    void Parse(const std::string& text);

    const std::vector<SOption>& Options() const { return m_options; }
    const std::vector<std::string>& Words() const { return m_words; }
    const std::vector<std::string>& Problems() const { return m_problems; }

    // The last option of this name (letter case ignored), or null.
    const SOption* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

private:
    EOptionKind KindOf(const std::string& name) const;
    // Reads an option at m_position (which holds "/" or "-").
    void ReadOption();
    // Reads a value or plain word at m_position: quoted or up to a blank.
    std::string ReadValue();
    void SkipBlanks();

    KindFunction m_kindOfExtra;
    std::string m_text;
    size_t m_position = 0;
    std::vector<SOption> m_options;
    std::vector<std::string> m_words;
    std::vector<std::string> m_problems;
};
