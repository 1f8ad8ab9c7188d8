#!/usr/bin/env bash
# What Slurm costs a game: 20 games with the test GUI, each lasting exactly
# two seconds, played with Slots 2 on this machine and then as jobs of a
# private one-node Slurm cluster with two CPUs (scripts/lib/slurm-cluster.sh;
# RunnerInterval 100 ms, RunnerEndPause 0, RunnerIdlePause 100 ms), in one
# run. Reports each run's wall time from Run to the last result, the dead
# time per game (the run's slot-seconds not spent inside a game, divided
# by the games) and the time Slurm adds to each game. While the Slurm run
# plays, squeue is sampled every 0.2 s: a sample with a job pending while
# fewer jobs run than the node has CPUs means a game waited for nothing.
# Needs root (the cluster); the cluster is gone at the end either way.
#
#   bench/slurm_overhead.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
source scripts/lib/slurm-cluster.sh

work=$(mktemp -d)
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT
slurm_cluster_start 2
cp "$build/zorv" "$build/tests/fakewinboard" "$work/"
{
    echo '/firstChessProgramNames={'
    for n in 1 2 3 4 5; do echo "\"e$n\" /name=E$n"; done
    echo '}'
} > "$work/engines.ini"
printf '* delay 2000\n' > "$work/fakegui.cfg"

# play <launcher>: prints the seconds from Run to TourneyEnd.
play() {
    rm -f "$work"/tourney.ini "$work"/default.pgn "$work"/*.BAT "$work"/*.PGN "$work/fakegui.log"
    printf 'WinboardPath %s\nRunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nSlots 2\nEchoCommands 0\nLauncher %s\n' \
        "$work/fakewinboard" "$1" > "$work/ZORV.ini"
    # 5 players, 2 sub-rounds: 20 games. The hooks mark the start and the end.
    (cd "$work" && printf '%s\n' 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' \
        'Set sub 2' 'CreateRRGames' 'Spool -a' '!alias TourneyEnd sys date +%s.%N > end.txt\nquit' \
        'sys date +%s.%N > start.txt' 'Run' | ./zorv > "zorv-$1.out" 2>&1) || true
    local games
    games=$(grep -c '^\[Result ' "$work/default.pgn")
    [ "$games" -eq 20 ] || { echo "only $games games played with Launcher $1" >&2; exit 1; }
    echo "$(cat "$work/end.txt") - $(cat "$work/start.txt")" | bc
}

# Samples squeue until the file stop exists; counts the samples in which a
# job was pending while a CPU was free.
sample_queue() {
    local idle_waits=0 samples=0 running pending
    while [ ! -e "$work/stop-sampling" ]; do
        running=$(squeue -h -t R -o %j | grep -c '^zorv-g' || true)
        pending=$(squeue -h -t PD -o %j | grep -c '^zorv-g' || true)
        samples=$((samples + 1))
        [ "$pending" -gt 0 ] && [ "$running" -lt 2 ] && idle_waits=$((idle_waits + 1))
        sleep 0.2
    done
    echo "$idle_waits $samples" > "$work/queue-samples"
}

local_wall=$(play local)
sample_queue &
sampler=$!
slurm_wall=$(play slurm)
touch "$work/stop-sampling"
wait "$sampler"
read -r idle_waits samples < "$work/queue-samples"

printf '%-9s %10s %22s\n' Launcher 'wall (s)' 'dead time per game (s)'
dead() { echo "scale=3; ($1 * 2 - 20 * 2) / 20" | bc; }
printf '%-9s %10.2f %22.3f\n' local "$local_wall" "$(dead "$local_wall")"
printf '%-9s %10.2f %22.3f\n' slurm "$slurm_wall" "$(dead "$slurm_wall")"
printf 'Slurm adds %.3f s per game (target under 1 s).\n' \
    "$(echo "scale=3; $(dead "$slurm_wall") - $(dead "$local_wall")" | bc)"
echo "Samples of the queue with a game pending while a CPU was free: $idle_waits of $samples."
