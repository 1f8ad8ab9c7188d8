#!/usr/bin/env bash
# The Slurm stage of scripts/test.sh, runnable by itself: brings up a
# private single-node Slurm cluster (scripts/lib/slurm-cluster.sh), runs the
# Slurm tests of an existing build against it, and takes the cluster down
# again on every way out. Then the fault tests (scripts/lib/
# slurm-fault-tests.sh: a node that goes down, a job that Slurm requeues,
# a controller restarted, in the middle of a small tourney;
# ZORV_SLURM_FAULTS=0 leaves them out),
# and the scale test: a node that declares 256
# CPUs plays a 32-player round robin of the test GUI's 10-second games
# (496 games) with Slots 256 (scripts/lib/slurm-scale.sh; about 40 s),
# which must put every game once, with its result, in the tourney's PGN;
# its figures are printed (bench/slurm_scale.sh compares them with the
# targets). ZORV_SLURM_SCALE=0 leaves it out. Skipped, with a message, when
# not root or when Slurm's packages cannot be installed.
#     scripts/lib/slurm-tests.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source scripts/lib/packages.sh
source scripts/lib/slurm-cluster.sh
source scripts/lib/slurm-scale.sh
source scripts/lib/slurm-faults.sh
source scripts/lib/slurm-fault-tests.sh
if [ "$(id -u)" -ne 0 ]; then
    echo "=== Slurm tests: SKIPPED, a private Slurm cluster needs root ===" >&2
    exit 0
fi
if ! ensure_packages slurm; then
    echo "=== Slurm tests: SKIPPED, Slurm's packages cannot be installed here ===" >&2
    exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zorv-scale.XXXXXX")
trap 'slurm_cluster_stop; rm -rf "$work"' EXIT
slurm_cluster_start
"$build/tests/zorv_tests" --gtest_filter="${ZORV_SLURM_FILTER:-*Slurm*}"

if [ "${ZORV_SLURM_FAULTS:-1}" != 0 ]; then
    echo "=== Slurm fault tests: a node down, a job requeued, the controller restarted ==="
    slurm_cluster_stop
    slurm_cluster_start 4
    for fault in node-down requeue controller; do
        if ! slurm_fault_test "$build" "$work/$fault" "$fault"; then
            trap - EXIT
            slurm_cluster_stop
            exit 1
        fi
    done
    echo "Slurm fault tests: every game once in the PGN, with its result."
fi
[ "${ZORV_SLURM_SCALE:-1}" = 0 ] && exit 0

echo "=== Slurm scale test: 496 games of 10 s on 256 slots ==="
slurm_cluster_stop
slurm_cluster_start 256
figures=$(slurm_scale_run "$build" "$work" 32 10000 256 256)
echo "$figures"
for expected in pgn_games=496 unique=496 unknown=0; do
    case " $figures " in
    *" $expected "*) ;;
    *)
        echo "Slurm scale test: FAILED, expected $expected (see $work/zorv.out)" >&2
        trap - EXIT
        slurm_cluster_stop
        exit 1
        ;;
    esac
done
echo "Slurm scale test: every game once in the PGN, with its result."
