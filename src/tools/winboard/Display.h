// The X display XBoard runs on: the user's, or a virtual one.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "tools/winboard/DisplayLease.h"

class CDebugFile;

// Uses $DISPLAY when it names a display that is there. Otherwise uses the
// Xvfb that an earlier game on this host left (see CDisplayLease), or
// starts one: Xvfb chooses a free display number itself and reports it
// through -displayfd. That server is left running for the later games and
// ends itself when no game has used it for a while; only when no lease can
// be kept (the host's name is unknown) is it this game's own and ended
// with the game.
class CDisplay {
public:
    // The file Xvfb's output goes to (its display number among it).
    explicit CDisplay(const std::string& outputPath);
    virtual ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // True when $DISPLAY is set and looks usable: a local display whose
    // socket exists, or a display on another host (which cannot be checked
    // without connecting).
    static bool UserDisplayUsable();
    // Where Xvfb is: on PATH, or where Debian installs it; empty when it is
    // not installed.
    static std::string FindXvfb();

    // Makes a display available and sets $DISPLAY for the programs started
    // afterwards. Every step is noted in log. False when there is none.
    bool Open(CDebugFile& log);
    // At the end of the game: ends this game's own Xvfb; for a shared one
    // renews the lease when XBoard could use the display (played says so:
    // it wrote its debug file), or withdraws it, so that the next game
    // starts a server of its own. Notes what it did in log.
    void Release(CDebugFile& log, bool played);
    // Ends this game's own Xvfb, if one was started; leaves a shared one.
    void Close();

private:
    bool StartXvfb(CDebugFile& log);
    // Reads Xvfb's display number from its output; waits up to 10 seconds.
    bool WaitForDisplayNumber(std::string& number);

    std::string m_outputPath;
    std::unique_ptr<platform::CProcess> m_server;  // this game's own Xvfb
    std::unique_ptr<CDisplayLease> m_lease;        // null when there is no host name
    CDisplayLease::SServer m_shared;               // number empty: none
};
