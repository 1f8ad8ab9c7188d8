// Asks XBoard which of the options we do not know it accepts.
#pragma once

#include <map>
#include <string>

#include "tools/winboard/CommandLine.h"

// XBoard refuses to start with an option it does not know, and whether
// "/name word" gives the option the word depends on the option. Both are
// learnt from XBoard itself: it is started with "-name" followed by two
// made-up options, and it names the first argument it could not take. If
// that is "-name", XBoard does not know the option; if it is the first
// made-up one, the option takes no value; if XBoard wants "true" or "false"
// instead of it, it is a boolean; otherwise it took that one as its value. XBoard reads its options
// only after opening the display, so a display must be set. Answers are kept for the rest of the
// run.
class COptionProbe {
public:
    COptionProbe(const std::string& xboard, const std::string& outputPath);
    virtual ~COptionProbe() = default;

    EOptionKind KindOf(const std::string& name);

    // The kind that XBoard's complaint in output says, for the probe of name.
    static EOptionKind Interpret(const std::string& name, const std::string& output);

private:
    EOptionKind Probe(const std::string& name);

    std::string m_xboard;
    std::string m_outputPath;
    std::map<std::string, EOptionKind> m_known;
};
