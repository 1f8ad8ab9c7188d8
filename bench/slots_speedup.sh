#!/usr/bin/env bash
# Speed-up of game slots: 40 games with the test GUI, each lasting exactly
# two seconds, played with Slots 1, 2 and 4 (RunnerInterval 100 ms,
# RunnerEndPause 0, RunnerIdlePause 100 ms). Reports the wall time of each
# run from Run to the last result, the speed-up against one slot, and the
# dead time per game: the run's slot-seconds not spent inside a game,
# divided by the games.
#
#   bench/slots_speedup.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-gui-games.sh
build=${1:-build}
for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_gui_games_setup "$build" "$work"

printf '%-6s %10s %9s %22s\n' Slots 'wall (s)' speed-up 'dead time per game (s)'
base=
for slots in 1 2 4; do
    # 5 players, 4 sub-rounds: 40 games.
    wall=$(test_gui_games_play "$work" 4 "Slots $slots")
    [ -n "$base" ] || base=$wall
    # Slot-seconds of the run less the 2 s each game plays, per game.
    dead=$(echo "scale=3; ($wall * $slots - 40 * 2) / 40" | bc)
    printf '%-6s %10.2f %9.2f %22.3f\n' "$slots" "$wall" "$(echo "scale=3; $base / $wall" | bc)" "$dead"
done
