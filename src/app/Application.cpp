#include "app/Application.h"

#include "command/Interpreter.h"
#include "players/PlayerList.h"
#include "tourney/Tourney.h"

CApplication* g_pApp = nullptr;

CApplication::CApplication(bool startConsoleReader)
    : m_interpreter(std::make_unique<CInterpreter>(startConsoleReader)) {}

CApplication::~CApplication() {
    m_tourney.reset();
    m_players.reset();
    m_interpreter.reset();
}

void CApplication::AppendTourneyVariables(std::vector<SVariable>& /*variables*/) const {}

std::string CApplication::TourneyFilesPath() const { return std::string(); }

void CApplication::StopBackgroundThreads() {}
