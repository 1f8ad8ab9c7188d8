// The note that lets the games of one host share a virtual display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A lease file in the game's working directory, "winboard.display.<host>",
// names the display of an Xvfb that an earlier game on this host started
// (and the server's process id, for whoever wants to end it) and when a
// game last left it. The host is in the name because the directory may lie
// on storage that several cluster nodes share; the time is in the file,
// not taken from the file's time, because shared storage stamps files with
// the file server's clock.
//
// Xvfb is started with "-terminate", so it ends itself kTerminateSeconds
// after its last client has gone; the lease is renewed whenever a game's
// XBoard has left (its last client may have gone then). A lease younger
// than kReuseSeconds therefore names a server that is still there, unless
// someone killed it: its socket must also answer.
class CDisplayLease {
public:
    // Seconds Xvfb lives on after its last client: bridges the runner's
    // pause between two games with room to spare, and is short enough
    // that nothing is left running for long after the last game.
    static constexpr int kTerminateSeconds = 30;
    // The oldest lease that is reused: the rest of kTerminateSeconds is the
    // margin for a slow start of the next XBoard.
    static constexpr int kReuseSeconds = 20;

    // The server a lease names.
    struct SServer {
        std::string number;  // the display number, digits only
        int64_t id = 0;      // its process id; 0 when unknown
    };

    // What the lease decision looks at; the defaults ask the system.
    struct SChecks {
        std::function<int64_t()> now;                            // seconds since 1970
        std::function<bool(const std::string& socket)> answers;  // a server listens there
    };

    // The lease of host in the current directory.
    explicit CDisplayLease(const std::string& host);
    // The lease of host in directory (empty: the current one), decided
    // with checks.
    CDisplayLease(const std::string& directory, const std::string& host, SChecks checks);

    // The lease file's name for host ("winboard.display.<host>"; characters
    // other than letters, digits, '.', '-' and '_' become '_').
    static std::string FileNameFor(const std::string& host);
    // The socket of the local display with the given number.
    static std::string SocketOf(const std::string& number);
    const std::string& Path() const { return m_path; }

    // True, with the server, when it can be used now: the lease is this
    // host's, younger than kReuseSeconds (and not from the future), and the
    // display's socket answers.
    bool Reusable(SServer& server) const;
    // The server the lease names, whatever its age; false when there is no
    // lease of this host (or it cannot be read).
    bool Read(SServer& server) const;
    // Writes (whole) a lease for server, renewed now.
    bool Renew(const SServer& server) const;
    // Removes the lease when it names the display number.
    void Drop(const std::string& number) const;

private:
    bool Read(SServer& server, int64_t& renewed) const;

    std::string m_host;
    std::string m_path;
    SChecks m_checks;
};
