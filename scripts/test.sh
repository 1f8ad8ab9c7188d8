#!/usr/bin/env bash
# Builds Zorvane and runs the whole test suite: once in a plain build, once
# for Windows (cross-built with mingw-w64 and run under wine), once under
# AddressSanitizer and UndefinedBehaviorSanitizer, and all but the XBoard
# tests under ThreadSanitizer; the Slurm tests against a private cluster
# (scripts/lib/slurm-tests.sh); then runs every fuzz target for half a
# minute (scripts/fuzz.sh). The Windows and the fuzz stages are skipped, with a
# message, where their packages cannot be installed. Installs missing
# build packages (and XBoard with its engines, pgn-extract and Chromium) with
# apt-get when run as root.
# The XBoard tests are slow; "ctest -E XBoard" leaves them out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages build
# Without these the tests named XBoard* are skipped, not failed: XBoard
# with its engines, and the outside readers of a real run's files
# (pgn-extract for the PGN, headless Chromium for the HTML table); and
# without stockfish the perft cross-check of the move generator.
for set in xboard engines clients perft; do
    ensure_packages "$set" ||
        echo "Packages of the set '$set' are missing: the tests that need them will be skipped." >&2
done

jobs=$(nproc 2>/dev/null || echo 2)

# run_suite <build dir> <cmake options...> [-R|-E <ctest regex>]
# The sanitizers of the build write their reports, from the test binary and
# from every zorv, winboard and fakewinboard the tests start, to files of
# <build dir>/sanitizer-reports: a report fails the suite even when the
# test that started the program did not notice it.
run_suite() {
    local dir=$1
    shift
    local options=() filter=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "-R" ] || [ "$1" = "-E" ]; then
            filter=("$1" "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    cmake -S . -B "$dir" "${options[@]}" >/dev/null
    cmake --build "$dir" -j"$jobs"
    local reports="$PWD/$dir/sanitizer-reports"
    rm -rf "$reports"
    mkdir -p "$reports"
    local log_path="log_path=$reports/report"
    local status=0
    (cd "$dir" &&
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$log_path" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$log_path" \
        TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}$log_path" \
            ctest --output-on-failure -j"$jobs" "${filter[@]}") || status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer reports in $reports:" >&2
        cat "$reports"/* >&2
        status=1
    fi
    return "$status"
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

# The Windows build under wine: cross-builds zorv.exe, runs its unit tests
# (zorv_tests.exe, one wine start) and the Windows sessions of
# tests/e2e/WindowsSessionTest.cpp, which the plain build's test program
# runs against zorv.exe under wine; then makes the users' zip. One wine
# server serves the whole stage, in a wine prefix of its own in a temporary
# directory; both are gone at the end of the stage, whether it passed or not.
windows_stage() (
    local wine=/usr/lib/wine/wine64 server=/usr/lib/wine/wineserver
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zorv-wine.XXXXXX")
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    trap '"$server" -k 2>/dev/null; "$server" -w 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
    cmake --no-warn-unused-cli -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-windows -j"$jobs"
    "$server" -p
    "$wine" build-windows/tests/zorv_tests.exe
    ZORV_TEST_WINDOWS_BUILD="$PWD/build-windows" ZORV_TEST_WINE="$wine" \
        build/tests/zorv_tests --gtest_filter='CWindowsSessionTest.*'
    scripts/package-windows.sh build-windows/zorvane-windows.zip
)

stage "format check" scripts/check-format.sh
stage "plain build" run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The Slurm tests against a private single-node cluster, with the plain
# build's binaries; skipped, with a message, when not root.
stage "Slurm cluster" scripts/lib/slurm-tests.sh build
if ensure_packages windows; then
    stage "Windows build under wine" windows_stage
else
    echo "=== Windows build under wine: SKIPPED, mingw-w64 and wine cannot be installed here ===" >&2
fi
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    stage "AddressSanitizer + UndefinedBehaviorSanitizer" \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=address
# Every test but the slow XBoard ones runs under ThreadSanitizer: the
# console reader, the command loop, the runner and the schedule threads,
# and the runner's sessions with the fake GUI, whose zorv is built with
# ThreadSanitizer too.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    stage "ThreadSanitizer: all but the XBoard tests" \
    run_suite build-tsan -DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=thread -E XBoard
# Every fuzz target for a bounded time: with two cores, 30 seconds each
# make about three minutes for the twelve of them, besides their build;
# longer runs are for scripts/fuzz.sh by hand.
if ensure_packages fuzz; then
    stage "fuzz targets (30 s each)" scripts/fuzz.sh 30
else
    echo "=== fuzz targets: SKIPPED, clang and its fuzzer runtime cannot be installed here ===" >&2
fi
echo "=== all tests passed ==="
printf '%s\n' "${durations[@]}"
