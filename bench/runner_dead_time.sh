#!/usr/bin/env bash
# Dead time between games and the runner's CPU use.
#
# Plays a 30-game round robin (6 players, 2 sub-rounds) with the GUI
# stand-in, whose games end at once, and reports the median time from one
# game's end to the next game's start. Then plays one game that lasts
# GAME_SECONDS and reports zorv's CPU use over the whole run.
#
#   bench/runner_dead_time.sh [build-dir]
#   RUNNER_INTERVAL=2000 RUNNER_END_PAUSE=5000 bench/runner_dead_time.sh
#
# Defaults: RunnerInterval 100 ms, RunnerEndPause 0 ms, GAME_SECONDS 10.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
interval=${RUNNER_INTERVAL:-100}
end_pause=${RUNNER_END_PAUSE:-0}
game_seconds=${GAME_SECONDS:-10}

for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/zorv" "$build/tests/fakewinboard" "$work/"

# The stand-in wrapped so that each game notes when it starts and ends.
cat > "$work/timed-gui" <<EOF
#!/bin/sh
echo "start \$(date +%s%N)" >> "$work/times.log"
"$work/fakewinboard" "\$@"
echo "end \$(date +%s%N)" >> "$work/times.log"
EOF
chmod +x "$work/timed-gui"

{
    echo '/firstChessProgramNames={'
    for n in 1 2 3 4 5 6; do echo "\"e$n\" /name=E$n"; done
    echo '}'
} > "$work/engines.ini"

settings() {
    printf 'WinboardPath %s\nRunnerInterval %s\nRunnerEndPause %s\nEchoCommands 0\n' \
        "$work/timed-gui" "$interval" "$end_pause" > "$work/ZORV.ini"
}

# Runs zorv in the work directory with the given commands; it quits from a
# hook when the games are over.
run_zorv() {
    (cd "$work" && printf '%s\n' "$@" | ./zorv > zorv.out 2>&1) || true
}

settings
rm -f "$work/times.log"
run_zorv 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' 'Set sub 2' 'CreateRRGames' \
    'Spool -a' '!alias TourneyEnd quit' 'Run'
games=$(grep -c '^start' "$work/times.log")
median=$(awk '
    $1 == "end" { last_end = $2 }
    $1 == "start" && last_end { print ($2 - last_end) / 1e6 }' "$work/times.log" |
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print v[int((NR + 1) / 2)] }')
echo "RunnerInterval ${interval} ms, RunnerEndPause ${end_pause} ms:"
echo "  games played:                         $games"
echo "  median dead time between games:       ${median} ms"

# CPU: one game of GAME_SECONDS; user + system time of zorv (and the idle
# stand-in) over the whole run, start-up included.
settings
printf '* delay %s\n' "$((game_seconds * 1000))" > "$work/fakegui.cfg"
rm -f "$work/tourney.ini" "$work/default.pgn"
TIMEFORMAT='%U %S %R'
cpu=$( { time run_zorv 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' \
    'CreateRRGames' 'Spool 1' '!alias GameEnd quit' 'Run' ; } 2>&1 | tail -1)
echo "$cpu" | awk '{ printf "  CPU during a %s s game:               %.2f %% of a core (%.3f s user+sys in %.1f s)\n",
    '"$game_seconds"', 100 * ($1 + $2) / $3, $1 + $2, $3 }'
