#!/usr/bin/env bash
# Builds Zorvane and runs the whole test suite: once in a plain build, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer; then runs every fuzz target for a minute
# (scripts/fuzz.sh; skipped where clang cannot be installed). Installs missing
# build packages (and XBoard with its engines, pgn-extract and Chromium) with
# apt-get when run as root.
# The XBoard tests are slow; "ctest -E XBoard" leaves them out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages build
# Without these the tests named XBoard* are skipped, not failed: XBoard
# with its engines, and the outside readers of a real run's files
# (pgn-extract for the PGN, headless Chromium for the HTML table).
for set in xboard engines clients; do
    ensure_packages "$set" ||
        echo "Packages of the set '$set' are missing: the XBoard tests that need them will be skipped." >&2
done

jobs=$(nproc 2>/dev/null || echo 2)

# The tests that exercise more than one thread: the console reader, the
# command loop, the runner and the schedule.
ZORV_THREADED_TESTS='Thread|Console|LinePreparation|Runner|Schedule'

# run_suite <build dir> <cmake options...> [-R <ctest regex>]
run_suite() {
    local dir=$1
    shift
    local options=() filter=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "-R" ]; then
            filter=(-R "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    cmake -S . -B "$dir" "${options[@]}" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" "${filter[@]}")
}

# stage <title> <command...>: runs one stage and notes how long it took.
durations=()
stage() {
    local title=$1 start=$SECONDS
    shift
    echo "=== $title ==="
    "$@"
    durations+=("$(printf '%5ds  %s' $((SECONDS - start)) "$title")")
}

stage "plain build" run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    stage "AddressSanitizer + UndefinedBehaviorSanitizer" \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=address
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    stage "ThreadSanitizer: the threaded tests" \
    run_suite build-tsan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=thread -R "$ZORV_THREADED_TESTS"
# Every fuzz target for a bounded time: with two cores, 60 seconds each
# make about five minutes for the nine of them.
if ensure_packages fuzz; then
    stage "fuzz targets (60 s each)" scripts/fuzz.sh 60
else
    echo "=== fuzz targets: SKIPPED, clang and its fuzzer runtime cannot be installed here ===" >&2
fi
echo "=== all tests passed ==="
printf '%s\n' "${durations[@]}"
