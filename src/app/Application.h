// The application object g_pApp: owns the tourney, the player list and the
// interpreter for the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "command/Variables.h"

class CInterpreter;
class CPlayerList;
class CTourney;

class CApplication {
public:
    // Creates the tourney, the player list and the interpreter, in that
    // order. With startConsoleReader the interpreter reads standard input.
    explicit CApplication(bool startConsoleReader = true);
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    CTourney* Tourney() { return m_tourney.get(); }
    CPlayerList* Players() { return m_players.get(); }
    CInterpreter& Interpreter() { return *m_interpreter; }

    // What line preparation needs of the tourney: its %-variables (appended
    // in the order they are tried) and its files directory.
    // REQUIRES: the state lock is held.
    void AppendTourneyVariables(std::vector<SVariable>& variables) const;
    std::string TourneyFilesPath() const;

    // Stops the threads that work on the tourney (runner, schedule) and
    // disconnects the console reader, so that nothing prints or prepares a
    // line while the program shuts down. Call without the state lock.
    void StopBackgroundThreads();

private:
    std::unique_ptr<CTourney> m_tourney;
    std::unique_ptr<CPlayerList> m_players;
    std::unique_ptr<CInterpreter> m_interpreter;
};

extern CApplication* g_pApp;
