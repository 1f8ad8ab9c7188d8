#!/usr/bin/env bash
# The Slurm stage of scripts/test.sh, runnable by itself: brings up a
# private single-node Slurm cluster (scripts/lib/slurm-cluster.sh), runs the
# Slurm tests of an existing build against it, and takes the cluster down
# again on every way out. Skipped, with a message, when not root or when
# Slurm's packages cannot be installed.
#     scripts/lib/slurm-tests.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
source scripts/lib/packages.sh
source scripts/lib/slurm-cluster.sh
if [ "$(id -u)" -ne 0 ]; then
    echo "=== Slurm tests: SKIPPED, a private Slurm cluster needs root ===" >&2
    exit 0
fi
if ! ensure_packages slurm; then
    echo "=== Slurm tests: SKIPPED, Slurm's packages cannot be installed here ===" >&2
    exit 0
fi
trap slurm_cluster_stop EXIT
slurm_cluster_start
"$build/tests/zorv_tests" --gtest_filter="${ZORV_SLURM_FILTER:-*Slurm*}"
