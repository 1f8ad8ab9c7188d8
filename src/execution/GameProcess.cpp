#include "execution/GameProcess.h"

#include <utility>

CGameProcess::CGameProcess(std::unique_ptr<platform::CProcess> process, std::string handle)
    : m_process(std::move(process)), m_handle(std::move(handle)) {}

bool CGameProcess::IsRunning() { return m_process->IsRunning(); }

void CGameProcess::Kill() { m_process->Kill(); }
