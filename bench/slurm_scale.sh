#!/usr/bin/env bash
# Hundreds of games at once on Slurm, on a simulated wide node: a private
# one-node cluster whose node declares as many CPUs as there are slots
# (scripts/lib/slurm-cluster.sh), playing round robins of the test GUI's
# games, which sleep (scripts/lib/slurm-scale.sh):
#
#   256 slots:  32 players, 496 games of 10 s (two waves: 20 s ideal)
#   1024 slots: 64 players, 2016 games of 20 s (two waves: 40 s ideal)
#
# Reports each run's wall time against the ideal, the peak memory of zorv
# and every process under it, zorv's CPU time (and that of the Slurm
# programs it ran), the samples of the queue in which a job waited while
# a CPU was free, and whether every game is once in the PGN, and checks the
# targets: no job waiting while a CPU is free; 256 slots under 45 s and
# 256 MB; 1024 slots under 90 s, 1 GB and 20% of one core for zorv on
# average. Needs root (the cluster) and, for
# 1024 slots, some 12 GB of free memory (the node's side: a slurmstepd and
# the test GUI for each game). The cluster is gone at the end either way.
#
#   bench/slurm_scale.sh [build-dir] [256|1024|all]   (default: build all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
which=${2:-all}
for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
source scripts/lib/slurm-cluster.sh
source scripts/lib/slurm-scale.sh

work=$(mktemp -d)
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT

# field <figures> <name>: the value of name=value in the figures line.
field() { tr ' ' '\n' <<< "$1" | sed -n "s/^$2=//p"; }

# run <slots> <players> <game ms> <wall target s> <memory target MB> [cpu target %]
run() {
    local slots=$1 players=$2 game_ms=$3 wall_target=$4 memory_target=$5 cpu_target=${6:-}
    slurm_cluster_stop
    slurm_cluster_start "$slots"
    local figures
    figures=$(slurm_scale_run "$build" "$work/$slots" "$players" "$game_ms" "$slots" "$slots")
    echo "$figures"
    local wall peak cpu games unique unknown pending
    wall=$(field "$figures" wall)
    peak=$(field "$figures" peak_kb)
    cpu=$(field "$figures" cpu)
    games=$(field "$figures" games)
    unique=$(field "$figures" unique)
    unknown=$(field "$figures" unknown)
    pending=$(field "$figures" pending_free)
    local share
    share=$(echo "scale=1; 100 * $cpu / $wall" | bc)
    printf '%d slots: %.1f s wall (ideal %s s, target under %s s); %.1f MB at peak on the submitting side (target under %s MB, %.2f MB a slot); zorv %.2f s of CPU, %s%% of one core; %s samples with a job waiting while a CPU was free (longest %s s); %s of %s games in the PGN, %s distinct, %s without a result.\n' \
        "$slots" "$wall" "$(field "$figures" ideal)" "$wall_target" "$(echo "$peak / 1024" | bc -l)" \
        "$memory_target" "$(echo "$peak / 1024 / $slots" | bc -l)" "$cpu" "$share" "$pending" \
        "$(field "$figures" pending_free_run)" "$(field "$figures" pgn_games)" "$games" "$unique" \
        "$unknown"
    local verdict=met
    [ "$pending" = 0 ] || verdict="missed (jobs waited while CPUs were free)"
    (($(echo "$wall < $wall_target" | bc))) || verdict="missed (wall)"
    ((peak < memory_target * 1024)) || verdict="missed (memory)"
    if [ -n "$cpu_target" ]; then
        (($(echo "$share < $cpu_target" | bc))) || verdict="missed (CPU)"
    fi
    [ "$(field "$figures" pgn_games)" = "$games" ] && [ "$unique" = "$games" ] &&
        [ "$unknown" = 0 ] || verdict="missed (games)"
    echo "$slots slots: targets $verdict."
}

case "$which" in
256) run 256 32 10000 45 256 ;;
1024) run 1024 64 20000 90 1024 20 ;;
all)
    run 256 32 10000 45 256
    run 1024 64 20000 90 1024 20
    ;;
*) echo "usage: $0 [build-dir] [256|1024|all]" >&2; exit 2 ;;
esac
