#include "app/Application.h"

#include "command/Interpreter.h"
#include "execution/Runner.h"
#include "players/PlayerList.h"
#include "tourney/Tourney.h"

CApplication* g_pApp = nullptr;

CApplication::CApplication(bool startConsoleReader)
    : m_tourney(std::make_unique<CTourney>("Tourney")),
      m_players(std::make_unique<CPlayerList>(m_tourney.get())),
      m_interpreter(std::make_unique<CInterpreter>(startConsoleReader)) {
    m_interpreter->Input().AttachTourney(m_tourney.get());
    m_tourney->SetHookSink([this](const SHook& hook) { m_interpreter->QueueHook(hook); });
}

CApplication::~CApplication() {
    m_tourney.reset();
    m_players.reset();
    m_interpreter.reset();
}

void CApplication::StopBackgroundThreads() {
    if (m_tourney != nullptr) m_tourney->Runner().StopThreads();
    m_interpreter->Input().StopConsoleReader();
}
