#include "tools/winboard/Display.h"

#include <fstream>

#include "tools/winboard/DebugFile.h"
#include "tools/winboard/EngineCheck.h"

namespace {

const int64_t kXvfbStartMilliseconds = 10000;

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
    return platform::Exists("/tmp/.X11-unix/X" + number);
}

bool CDisplay::Open(CDebugFile& log) {
    if (UserDisplayUsable()) {
        std::string display;
        platform::GetEnvironment("DISPLAY", display);
        log.Note("using the display " + display);
        return true;
    }
    std::string server = CEngineCheck::SearchPath("Xvfb");
    if (server.empty() && platform::IsProgramFile("/usr/bin/Xvfb")) server = "/usr/bin/Xvfb";
    if (server.empty()) {
        log.Note("no usable display and no Xvfb to start one");
        return false;
    }
    platform::DeleteFile(m_outputPath);
    m_server = platform::StartDetachedLogged(server, {"-displayfd", "1", "-nolisten", "tcp"},
                                             std::string(), m_outputPath);
    std::string number;
    if (!m_server || !WaitForDisplayNumber(number)) {
        log.Note("Xvfb could not be started");
        Close();
        return false;
    }
    platform::SetEnvironment("DISPLAY", ":" + number);
    log.Note("started Xvfb on the display :" + number);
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
        platform::SleepMilliseconds(50);
    }
    return false;
}

void CDisplay::Close() {
    if (m_server) {
        m_server->Kill();
        m_server.reset();
        platform::DeleteFile(m_outputPath);
    }
}
