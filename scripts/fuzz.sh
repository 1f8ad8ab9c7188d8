#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz) and
# runs each for a bounded time, as many at once as there are cores.
#
#   scripts/fuzz.sh [seconds per target] [target...]
#
# Each target starts from its seeds (tests/fuzz/corpus/<target>/) and from
# what earlier runs found (build-fuzz/corpus/<target>/, kept between runs).
# An input that crashes, hangs, leaks or runs out of memory is written to
# build-fuzz/artifacts/<target>/ and fails the run: mend the program, then
# keep the input as tests/fuzz/regressions/<target>/<what-it-shows>, which
# the normal test suite replays.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -DZORV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build "$dir" -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

# run_target <name>: one bounded run; its log is build-fuzz/logs/<name>.log.
run_target() {
    local name=$1
    mkdir -p "$dir/corpus/$name" "$dir/artifacts/$name" "$dir/logs"
    # -timeout: one input running longer is a hang; -rss_limit_mb: one
    # needing more memory is a fault too.
    if "$dir/tests/fuzz/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name/" \
        "$dir/corpus/$name" "tests/fuzz/corpus/$name" >"$dir/logs/$name.log" 2>&1; then
        echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$name.log" |
            grep -o '[0-9]*$') inputs, no fault"
    else
        echo "$name: FAULT (log $dir/logs/$name.log):" >&2
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$dir/logs/$name.log" >&2 || true
        return 1
    fi
}

failed=0
running=0
for name in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run_target "$name" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
    echo "A fuzz target found a fault." >&2
    exit 1
fi
