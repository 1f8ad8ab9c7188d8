/*
 * Passes each question about a local game on to the process it holds. Without a process the game
 * counts as ended, so WaitForExit returns true at once.
 */
#include "execution/GameProcess.h"

#include <utility>

CGameProcess::CGameProcess(std::unique_ptr<platform::CProcess> process, std::string handle)
    : m_process(std::move(process)), m_handle(std::move(handle)) {}

bool CGameProcess::IsRunning() { return m_process != nullptr && m_process->IsRunning(); }

bool CGameProcess::WaitForExit(int64_t milliseconds) {
    return m_process == nullptr || m_process->WaitForExit(milliseconds);
}

void CGameProcess::Kill() {
    if (m_process != nullptr) m_process->Kill();
}
