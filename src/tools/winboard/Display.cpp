#include "tools/winboard/Display.h"

#include <fstream>

#include "tools/winboard/DebugFile.h"
#include "tools/winboard/EngineCheck.h"

namespace {

const int64_t kXvfbStartMilliseconds = 10000;
// Every game that starts a server waits for it: look often.
const int64_t kXvfbLookMilliseconds = 5;

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

CDisplay::CDisplay(const std::string& outputPath) : m_outputPath(outputPath) {}

CDisplay::~CDisplay() { Close(); }

bool CDisplay::UserDisplayUsable() {
    std::string display;
    if (!platform::GetEnvironment("DISPLAY", display) || display.empty()) return false;
    size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return true;
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (!AllDigits(number)) return false;
    return platform::Exists(CDisplayLease::SocketOf(number));
}

bool CDisplay::Open(CDebugFile& log) {
    if (UserDisplayUsable()) {
        std::string display;
        platform::GetEnvironment("DISPLAY", display);
        log.Note("using the display " + display);
        return true;
    }
    const std::string host = platform::HostName();
    if (!host.empty()) {
        m_lease = std::make_unique<CDisplayLease>(host);
        CDisplayLease::SServer earlier;
        if (m_lease->Reusable(earlier)) {
            m_shared = earlier;
            platform::SetEnvironment("DISPLAY", ":" + earlier.number);
            log.Note("using the display :" + earlier.number + " that an earlier game started");
            return true;
        }
    }
    return StartXvfb(log);
}

std::string CDisplay::FindXvfb() {
    std::string server = CEngineCheck::SearchPath("Xvfb");
    if (server.empty() && platform::IsProgramFile("/usr/bin/Xvfb")) server = "/usr/bin/Xvfb";
    return server;
}

bool CDisplay::StartXvfb(CDebugFile& log) {
    const std::string server = FindXvfb();
    if (server.empty()) {
        log.Note("no usable display and no Xvfb to start one");
        return false;
    }
    platform::DeleteFile(m_outputPath);
    m_server = platform::StartServer(server,
                                     {"-displayfd", "1", "-nolisten", "tcp", "-terminate",
                                      std::to_string(CDisplayLease::kTerminateSeconds)},
                                     m_outputPath);
    std::string number;
    if (!m_server || !WaitForDisplayNumber(number)) {
        log.Note("Xvfb could not be started");
        Close();
        return false;
    }
    platform::SetEnvironment("DISPLAY", ":" + number);
    log.Note("started Xvfb on the display :" + number);
    // Xvfb counts down to its end only once a client has left: connecting
    // once starts the count, so that it also ends when no XBoard ever comes
    // (we may be killed before ours does).
    if (m_lease && platform::LocalSocketAnswers(CDisplayLease::SocketOf(number))) {
        // Two games that start at once may both start a server and write
        // the lease: later games use the one written last, and the other
        // server ends itself after its game.
        const CDisplayLease::SServer started{number, m_server->Id()};
        if (m_lease->Renew(started)) {
            m_shared = started;
            m_server.reset();
            log.Note("the later games on this host use it too (" + m_lease->Path() + ")");
        }
    }
    return true;
}

bool CDisplay::WaitForDisplayNumber(std::string& number) {
    int64_t start = platform::MonotonicMilliseconds();
    while (platform::MonotonicMilliseconds() - start < kXvfbStartMilliseconds) {
        // Xvfb writes the number and a line end once it accepts connections;
        // its error messages may stand around it in the same file.
        std::ifstream file(m_outputPath);
        std::string line;
        while (std::getline(file, line)) {
            if (AllDigits(line) && !file.eof()) {
                number = line;
                return true;
            }
        }
        if (!m_server->IsRunning()) return false;
        platform::SleepMilliseconds(kXvfbLookMilliseconds);
    }
    return false;
}

void CDisplay::Release(CDebugFile& log, bool played) {
    const std::string number = m_shared.number;
    if (!number.empty() && m_lease) {
        // A server that XBoard could not use (killed, or not an X server at
        // all) is not offered to the next game.
        if (played && platform::LocalSocketAnswers(CDisplayLease::SocketOf(number))) {
            m_lease->Renew(m_shared);
        } else {
            m_lease->Drop(number);
            log.Note("the display :" + number + " is not offered to later games");
        }
        m_shared = CDisplayLease::SServer();
    }
    Close();
}

void CDisplay::Close() {
    if (m_server) {
        m_server->Kill();
        m_server.reset();
    }
    platform::DeleteFile(m_outputPath);
}
