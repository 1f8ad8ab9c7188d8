// What the tourney file keeps of the schedule and the runner: the start
// and stop times and whether the runner was on.
#include "execution/Runner.h"
#include "execution/Schedule.h"
#include "platform/Platform.h"
#include "tourney/Tourney.h"

void CTourney::RunnerStateForFile(int64_t& start, int64_t& stop, bool& running) const {
    start = m_runner->Schedule().StartTime();
    stop = m_runner->Schedule().StopTime();
    running = m_runner->IsRunning();
}

void CTourney::RestoreRunnerState(int64_t start, int64_t stop, bool running) {
    m_runner->Schedule().RestoreTimes(start, stop, platform::Now());
    if (running) m_runner->Start();
}
