// The X display XBoard runs on: the user's, or a private virtual one.
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

class CDebugFile;

// Uses $DISPLAY when it names a display that is there; otherwise starts a
// private Xvfb for this game (it chooses a free display number itself and
// reports it through -displayfd) and ends it when the game is over.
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

    // Makes a display available and sets $DISPLAY for the programs started
    // afterwards. Every step is noted in log. False when there is none.
    bool Open(CDebugFile& log);
    // Ends the private Xvfb, if one was started.
    void Close();

private:
    // Reads Xvfb's display number from its output; waits up to 10 seconds.
    bool WaitForDisplayNumber(std::string& number);

    std::string m_outputPath;
    std::unique_ptr<platform::CProcess> m_server;
};
