/*
 * Keeps a lease as a small text file of key and value pairs. Renew writes the file and the private
 * Read parses it and checks its form. Reusable adds the tests of age and socket, while Drop uses
 * Read to see whose lease it would delete. Time and socket tests come in through m_checks, so the
 * decision can run without a real clock or server.
 */
#include "tools/winboard/DisplayLease.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Platform.h"

namespace {

// The length limit keeps std::stoll from throwing: any 18 digits fit in 64 bits, while 19 may not.
bool AllDigits(const std::string& text, size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

CDisplayLease::CDisplayLease(const std::string& host)
    : CDisplayLease(std::string(), host, SChecks{platform::Now, platform::LocalSocketAnswers}) {}

CDisplayLease::CDisplayLease(const std::string& directory, const std::string& host, SChecks checks)
    : m_host(host),
      m_path(directory.empty() ? FileNameFor(host) : directory + "/" + FileNameFor(host)),
      m_checks(std::move(checks)) {}

std::string CDisplayLease::FileNameFor(const std::string& host) {
    std::string name = host;
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        // Different hosts can end up with one file name, as "node/1" and "node:1" both give
        // "node_1"; the host line inside the file tells them apart.
        if (!plain) c = '_';
    }
    return "winboard.display." + name;
}

std::string CDisplayLease::SocketOf(const std::string& number) {
    return "/tmp/.X11-unix/X" + number;
}

// server may be filled in even when the result is false, as Read runs before the age and socket
// tests.
bool CDisplayLease::Reusable(SServer& server) const {
    int64_t renewed = 0;
    if (!Read(server, renewed)) return false;
    // A lease renewed at 1000 passes this test at 1019 and fails it at 1020.
    const int64_t age = m_checks.now() - renewed;
    // A clock set back makes the age negative: nothing is known then.
    if (age < 0 || age >= kReuseSeconds) return false;
    // Connecting also restarts the server's countdown when it has no
    // client, so it waits another kTerminateSeconds for our XBoard.
    return m_checks.answers(SocketOf(server.number));
}

bool CDisplayLease::Read(SServer& server) const {
    int64_t renewed = 0;
    return Read(server, renewed);
}

bool CDisplayLease::Renew(const SServer& server) const {
    std::ostringstream text;
    text << "display " << server.number << "\nserver " << server.id << "\nhost " << m_host
         << "\nrenewed " << m_checks.now() << "\n";
    return platform::ReplaceFile(m_path, text.str());
}

void CDisplayLease::Drop(const std::string& number) const {
    SServer named;
    // Another game may have written a lease for its own server meanwhile; comparing the number
    // leaves that one alone.
    if (Read(named) && named.number == number) platform::DeleteFile(m_path);
}

bool CDisplayLease::Read(SServer& server, int64_t& renewed) const {
    std::ifstream file(m_path);
    std::string key;
    std::string value;
    std::string number;
    std::string id;
    std::string host;
    std::string time;
    while (file >> key >> value) {
        if (key == "display") number = value;
        if (key == "server") id = value;
        if (key == "host") host = value;
        if (key == "renewed") time = value;
    }
    // A file that cannot be opened leaves number empty and fails here too. The outputs are set
    // only after this test, whereas a bad server id is tolerated and becomes 0.
    if (!AllDigits(number, 9) || host != m_host || !AllDigits(time, 18)) return false;
    server.number = number;
    server.id = AllDigits(id, 18) ? std::stoll(id) : 0;
    renewed = std::stoll(time);
    return true;
}
