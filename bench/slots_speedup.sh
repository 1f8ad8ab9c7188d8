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
build=${1:-build}
for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/zorv" "$build/tests/fakewinboard" "$work/"
{
    echo '/firstChessProgramNames={'
    for n in 1 2 3 4 5; do echo "\"e$n\" /name=E$n"; done
    echo '}'
} > "$work/engines.ini"
# Every game lasts two seconds.
printf '* delay 2000\n' > "$work/fakegui.cfg"

# play <slots>: prints the seconds from Run to TourneyEnd.
play() {
    rm -f "$work"/tourney.ini "$work"/default.pgn "$work"/*.BAT "$work"/*.PGN "$work/fakegui.log"
    printf 'WinboardPath %s\nRunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nSlots %s\nEchoCommands 0\n' \
        "$work/fakewinboard" "$1" > "$work/ZORV.ini"
    # 5 players, 4 sub-rounds: 40 games. The hooks mark the start and the end.
    (cd "$work" && printf '%s\n' 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' \
        'Set sub 4' 'CreateRRGames' 'Spool -a' '!alias TourneyEnd sys date +%s.%N > end.txt\nquit' \
        'sys date +%s.%N > start.txt' 'Run' | ./zorv > "zorv-$1.out" 2>&1) || true
    local games
    games=$(grep -c '^\[Result ' "$work/default.pgn")
    [ "$games" -eq 40 ] || { echo "only $games games played with Slots $1" >&2; exit 1; }
    echo "$(cat "$work/end.txt") - $(cat "$work/start.txt")" | bc
}

printf '%-6s %10s %9s %22s\n' Slots 'wall (s)' speed-up 'dead time per game (s)'
base=
for slots in 1 2 4; do
    wall=$(play "$slots")
    [ -n "$base" ] || base=$wall
    # Slot-seconds of the run less the 2 s each game plays, per game.
    dead=$(echo "scale=3; ($wall * $slots - 40 * 2) / 40" | bc)
    printf '%-6s %10.2f %9.2f %22.3f\n' "$slots" "$wall" "$(echo "scale=3; $base / $wall" | bc)" "$dead"
done
