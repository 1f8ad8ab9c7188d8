#!/usr/bin/env bash
# Builds zorv and runs a short scripted console session: the banner, help,
# an alias and a %-variable.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages build

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target zorv

run=$(mktemp -d "${TMPDIR:-/tmp}/zorv-demo.XXXXXX")
cp build/zorv "$run/"
cd "$run"
printf '%s\n' \
    'help alias' \
    'alias greet com Hello from Zorvane, runner interval %RunnerInterval ms' \
    'greet' \
    'help' \
    'quit' | ./zorv || true
echo
echo "Demo session files are in $run"
