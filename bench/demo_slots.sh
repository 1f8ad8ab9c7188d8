#!/usr/bin/env bash
# The demo's round robin (four Debian engines, 12 games at 15 seconds a
# side, played by XBoard through the WinBoard stand-in) once with Slots 1
# and once with Slots 2, one after the other in the same run of this
# script. Reports the wall time of each, the ratio, and how many games were
# lost on time in each. Takes about ten minutes; run it on a quiet machine.
#
#   bench/demo_slots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages xboard engines
build=${1:-build}
for program in "$build/zorv" "$build/winboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

# play <slots>: prints "<seconds> <games> <lost-on-time>".
play() {
    local run
    run=$(mktemp -d "${TMPDIR:-/tmp}/zorv-demo-slots.XXXXXX")
    cp "$build/zorv" "$build/winboard" examples/debian.players examples/*.TCF "$run/"
    printf 'Slots %s\n' "$1" > "$run/ZORV.ini"
    local started elapsed
    started=$(date +%s.%N)
    (cd "$run" && timeout 30m ./zorv demo </dev/null >console.txt 2>&1) || true
    elapsed=$(echo "$(date +%s.%N) - $started" | bc)
    local games lost
    games=$(grep -c '^\[Result ' "$run/default.pgn" || true)
    # XBoard ends a game lost on time with "{White|Black} loses on time" or
    # "... wins on time" in the closing comment.
    lost=$(grep -ciE '(loses|wins) on time|time forfeit' "$run/default.pgn" || true)
    echo "$elapsed $games $lost $run"
}

echo "Playing the demo with Slots 1..."
read -r time1 games1 lost1 run1 < <(play 1)
echo "Playing the demo with Slots 2..."
read -r time2 games2 lost2 run2 < <(play 2)
printf 'Slots 1: %6.1f s, %s games, %s lost on time   (%s)\n' "$time1" "$games1" "$lost1" "$run1"
printf 'Slots 2: %6.1f s, %s games, %s lost on time   (%s)\n' "$time2" "$games2" "$lost2" "$run2"
echo "Slots 2 took $(echo "scale=1; 100 * $time2 / $time1" | bc)% of the one-slot time."
