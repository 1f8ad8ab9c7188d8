/*
 * Finds out how an option behaves by starting XBoard with it and seeing which argument the output
 * complains about. KindOf answers from its map or calls Probe, which logs one run to the output
 * file and hands the text to Interpret. Probes share that file, so they have to run one after
 * another.
 */
#include "tools/winboard/OptionProbe.h"

#include <fstream>
#include <iterator>

#include "platform/Platform.h"

namespace {

const char kFirstProbe[] = "-zorvProbeFirst";
const char kSecondProbe[] = "-zorvProbeSecond";
const int64_t kProbeMilliseconds = 5000;

bool Complains(const std::string& output, const std::string& argument) {
    // The line end is part of the match, so a complaint about "-foobar" does not count as one
    // about "-foo".
    return output.find("Unrecognized argument " + argument + "\n") != std::string::npos;
}

}  // namespace

COptionProbe::COptionProbe(const std::string& xboard, const std::string& outputPath)
    : m_xboard(xboard), m_outputPath(outputPath) {}

EOptionKind COptionProbe::KindOf(const std::string& name) {
    auto known = m_known.find(name);
    if (known != m_known.end()) return known->second;
    EOptionKind kind = Probe(name);
    // Unknown is kept too, even after a failed start, so each name costs at most one run.
    m_known[name] = kind;
    return kind;
}

EOptionKind COptionProbe::Interpret(const std::string& name, const std::string& output) {
    if (Complains(output, "-" + name)) return EOptionKind::Unknown;
    if (Complains(output, kFirstProbe)) return EOptionKind::Flag;
    if (output.find("Unrecognized boolean argument value " + std::string(kFirstProbe)) !=
        std::string::npos) {
        return EOptionKind::Boolean;
    }
    // Any other mention of a made-up option means the first was taken as the value, for example
    // when the second is the one refused.
    if (output.find(kFirstProbe) != std::string::npos ||
        output.find(kSecondProbe) != std::string::npos) {
        return EOptionKind::Valued;
    }
    // No answer we understand: leaving the option out is the safe side.
    return EOptionKind::Unknown;
}

EOptionKind COptionProbe::Probe(const std::string& name) {
    // Output left by an earlier run would otherwise be read as this one's answer.
    platform::DeleteFile(m_outputPath);
    std::unique_ptr<platform::CProcess> xboard = platform::StartDetachedLogged(
        m_xboard, {"-saveSettingsOnExit", "false", "-" + name, kFirstProbe, kSecondProbe},
        std::string(), m_outputPath);
    if (!xboard) return EOptionKind::Unknown;
    int64_t start = platform::MonotonicMilliseconds();
    while (xboard->IsRunning() && platform::MonotonicMilliseconds() - start < kProbeMilliseconds) {
        platform::SleepMilliseconds(20);
    }
    // XBoard may still be running when the wait ends; its output so far is judged all the same.
    xboard->Kill();
    std::ifstream file(m_outputPath, std::ios::binary);
    std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    platform::DeleteFile(m_outputPath);
    return Interpret(name, output);
}
