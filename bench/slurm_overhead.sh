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
source scripts/lib/test-gui-games.sh

work=$(mktemp -d)
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT
slurm_cluster_start 2
test_gui_games_setup "$build" "$work"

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

# 5 players, 2 sub-rounds: 20 games.
local_wall=$(test_gui_games_play "$work" 2 "Slots 2" "Launcher local")
sample_queue &
sampler=$!
slurm_wall=$(test_gui_games_play "$work" 2 "Slots 2" "Launcher slurm")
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
