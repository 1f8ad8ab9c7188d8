#!/usr/bin/env bash
# Long crash trials by hand: kills zorv <kills> times (default 60) in each
# of the three trial tourneys (a double round robin, a gauntlet and a Swiss
# tourney with AutoRun, AutoSave and three slots), at random moments and at
# the points of src/base/CrashPoint.h, and checks that every game is once in
# the PGN and the tourney file, every GameEnd hook has run and nothing is
# left behind. Each trial prints its figures. The test command runs the
# same trials with 6 kills each.
#     scripts/crash-trials.sh [kills] [build dir]   (default: 60, build)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-60}
build=${2:-build}
if [ ! -x "$build/tests/zorv_tests" ]; then
    echo "No test program in $build: build first (cmake -S . -B $build && cmake --build $build)." >&2
    exit 1
fi
ZORV_CRASH_TRIALS=$kills exec "$build/tests/zorv_tests" --gtest_filter='*CrashTrials*'
