#include "execution/GameProcess.h"

#include <utility>

CGameProcess::CGameProcess(std::unique_ptr<platform::CProcess> process)
    : m_process(std::move(process)) {}

bool CGameProcess::IsRunning() { return m_process->IsRunning(); }

void CGameProcess::Kill() { m_process->Kill(); }
