# A private single-node Slurm cluster for tests and benches, in one
# temporary directory: its own munge key and munged, slurmctld and slurmd,
# no accounting, no cgroups. Source this file, then
#
#     slurm_cluster_start || skip   # sets SLURM_CONF, exports it
#     trap slurm_cluster_stop EXIT  # kills the daemons, removes the directory
#
# Needs root (slurmd starts jobs as their user) and Debian's slurmctld,
# slurmd, slurm-client and munge; slurm_cluster_start says what is missing
# and fails when it cannot bring the cluster up.

slurm_cluster_dir=""

# slurm_cluster_start [cpus]: the node gets cpus CPUs (default: this
# machine's). The partition "zorv" is the default one; "short" allows one
# minute per job. Limits are not enforced at submission (EnforcePartLimits
# NO), so that a job over "short"'s limit waits in the queue for ever, as
# on clusters configured so. SLURM_CLUSTER_SLURMD_TIMEOUT sets the seconds
# after which the controller takes a silent node for down (SlurmdTimeout,
# default Slurm's 300). scripts/lib/slurm-faults.sh plays the cluster's
# faults on it.
slurm_cluster_start() {
    local cpus=${1:-$(nproc)}
    if [ "$(id -u)" -ne 0 ]; then
        echo "Slurm cluster: needs root" >&2
        return 1
    fi
    local tool
    for tool in munged slurmctld slurmd srun sbatch squeue scancel sinfo; do
        if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
            echo "Slurm cluster: $tool is not installed" >&2
            return 1
        fi
    done
    slurm_cluster_dir=$(mktemp -d "${TMPDIR:-/tmp}/zorv-slurm.XXXXXX")
    local dir=$slurm_cluster_dir host
    host=$(hostname -s)
    # munged refuses a socket directory that others cannot reach; slurmd
    # runs jobs as root here, so 0755 is all it asks.
    chmod 0755 "$dir"
    mkdir -p "$dir/munge" "$dir/state" "$dir/spool" "$dir/log"
    chmod 0755 "$dir/munge"
    dd if=/dev/urandom of="$dir/munge/munge.key" bs=1024 count=1 status=none
    chmod 0400 "$dir/munge/munge.key"
    /usr/sbin/munged --key-file="$dir/munge/munge.key" --socket="$dir/munge/socket" \
        --pid-file="$dir/munge/munged.pid" --log-file="$dir/log/munged.log" \
        --seed-file="$dir/munge/seed" --force || {
        echo "Slurm cluster: munged did not start" >&2
        return 1
    }
    cat >"$dir/slurm.conf" <<CONF
ClusterName=zorvtest
SlurmctldHost=$host
AuthType=auth/munge
AuthInfo=socket=$dir/munge/socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$((16817 + RANDOM % 1000))
SlurmdPort=$((17817 + RANDOM % 1000))
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/backfill
SchedulerParameters=batch_sched_delay=0,default_queue_depth=2000
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
EnforcePartLimits=NO
ReturnToService=2
SlurmdParameters=config_overrides
MpiDefault=none
KillWait=2
SlurmdTimeout=${SLURM_CLUSTER_SLURMD_TIMEOUT:-300}
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=zorv Nodes=$host Default=YES MaxTime=INFINITE State=UP OverSubscribe=NO
PartitionName=short Nodes=$host MaxTime=1 State=UP
CONF
    export SLURM_CONF="$dir/slurm.conf"
    /usr/sbin/slurmctld -f "$SLURM_CONF" || {
        echo "Slurm cluster: slurmctld did not start (see $dir/log)" >&2
        return 1
    }
    # The jobs' programs start without address randomisation: Debian's
    # Fairy-Max 5.0b crashes now and then on a command it does not know
    # (XBoard's "computer" of every game) where the kernel places its
    # memory at random (tests/e2e/RealGames.h).
    setarch "$(uname -m)" -R /usr/sbin/slurmd -f "$SLURM_CONF" || {
        echo "Slurm cluster: slurmd did not start (see $dir/log)" >&2
        return 1
    }
    # Up when the node is idle; the controller's first scheduling pass
    # comes some seconds after it starts.
    local tries
    for tries in $(seq 1 60); do
        if sinfo -h -N -o '%T' 2>/dev/null | grep -qx idle; then
            return 0
        fi
        sleep 0.5
    done
    echo "Slurm cluster: the node did not come up (see $dir/log)" >&2
    return 1
}

# The PIDs of every process of the cluster's jobs: each slurmstepd that
# runs for this cluster (its environment names our SLURM_CONF) and all
# processes under it.
slurm_cluster_job_pids() {
    local pid steps=""
    for pid in $(pgrep -x slurmstepd); do
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "SLURM_CONF=$SLURM_CONF"; then
            steps="$steps $pid"
        fi
    done
    [ -n "$steps" ] || return 0
    ps -e -o pid=,ppid= | awk -v roots="$steps" '
        BEGIN { n = split(roots, r, " "); for (k = 1; k <= n; k++) found[r[k]] = 1 }
        { parent[$1] = $2 }
        END {
            do {
                grew = 0
                for (p in parent) if (!(p in found) && (parent[p] in found)) { found[p] = 1; grew = 1 }
            } while (grew)
            for (p in found) print p
        }'
}

# Kills the daemons (waiting for them to go), and the processes of jobs
# that a killed slurmd left behind, and removes the directory.
slurm_cluster_stop() {
    local dir=$slurm_cluster_dir
    [ -n "$dir" ] || return 0
    local pidfile pid orphans
    # A controller stopped by a fault test must be going to end.
    pid=$(cat "$dir/slurmctld.pid" 2>/dev/null || true)
    [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null
    for pidfile in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munge/munged.pid"; do
        [ -f "$pidfile" ] || continue
        pid=$(cat "$pidfile" 2>/dev/null || true)
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    # Ended daemons linger as zombies for a while where process 1 reaps
    # nothing; wait until each is gone or a zombie.
    local tries state
    for pidfile in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munge/munged.pid"; do
        [ -f "$pidfile" ] || continue
        pid=$(cat "$pidfile" 2>/dev/null || true)
        for tries in $(seq 1 50); do
            state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
            case "$state" in "" | Z*) break ;; esac
            sleep 0.1
        done
        state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
        case "$state" in "" | Z*) ;; *) kill -9 "$pid" 2>/dev/null ;; esac
    done
    orphans=$(slurm_cluster_job_pids)
    # shellcheck disable=SC2086
    [ -z "$orphans" ] || kill -9 $orphans 2>/dev/null
    rm -rf "$dir"
    slurm_cluster_dir=""
    unset SLURM_CONF
}
