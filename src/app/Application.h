// The application object g_pApp: owns the tourney, the player list and the
// interpreter for the whole run.
#pragma once

#include <memory>

class CInterpreter;
class CPlayerList;
class CTourney;

class CApplication {
public:
    // Creates the tourney, the player list and the interpreter, in that
    // order, and wires them: the tourney's hooks go to the interpreter's
    // queue, whose line preparation uses the tourney's variables. With
    // startConsoleReader the interpreter reads standard input.
    // REQUIRES: the state lock is held.
    explicit CApplication(bool startConsoleReader = true);
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    CTourney* Tourney() { return m_tourney.get(); }
    CPlayerList* Players() { return m_players.get(); }
    CInterpreter& Interpreter() { return *m_interpreter; }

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
