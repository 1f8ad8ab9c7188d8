# The faults of a real cluster, played on the private one of
# scripts/lib/slurm-cluster.sh (source both, start the cluster first). Each
# function does what the name says and returns once it has happened:
#
#   slurm_node_down [--keep-jobs]   the node fails and the controller is
#                                   told (scontrol update State=DOWN): its
#                                   slurmd is killed and, unless --keep-jobs,
#                                   every process of its jobs (a power cut)
#   slurm_node_crash [--keep-jobs]  the same without telling the controller,
#                                   which notices after SlurmdTimeout
#   slurm_node_up                   slurmd started again, State=RESUME; back
#                                   when the node is no longer down
#   slurm_controller_kill [--hard]  slurmctld ended (SIGTERM: it saves its
#                                   state first; --hard: SIGKILL, the jobs
#                                   of its last seconds are lost with it)
#   slurm_controller_start          slurmctld started again on its saved
#                                   state; back when it answers
#   slurm_controller_freeze         slurmctld stopped (SIGSTOP): every
#                                   query waits for MessageTimeout and fails
#   slurm_controller_thaw           ... and going on (SIGCONT)
#   slurm_job_requeue <id>...       scontrol requeue; a job submitted with
#                                   --no-requeue is made requeueable first
#
# README's "Running on a cluster" says what each does to a tourney.

# The node's name (the cluster has one).
slurm_fault_node() { sinfo -h -N -o '%N' 2>/dev/null | head -n 1; }

# Waits until pid is gone or a zombie, 10 s at most.
slurm_fault_wait_gone() {
    local tries state
    for tries in $(seq 1 100); do
        state=$(ps -o stat= -p "$1" 2>/dev/null || true)
        case "$state" in "" | Z*) return 0 ;; esac
        sleep 0.1
    done
    return 1
}

# Kills slurmd and, unless --keep-jobs, the jobs' processes.
slurm_fault_kill_node() {
    local pid
    pid=$(cat "$slurm_cluster_dir/slurmd.pid" 2>/dev/null || true)
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && slurm_fault_wait_gone "$pid"
    if [ "${1:-}" != --keep-jobs ]; then
        local pids
        pids=$(slurm_cluster_job_pids)
        # shellcheck disable=SC2086
        [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
    fi
    return 0
}

slurm_node_crash() { slurm_fault_kill_node "${1:-}"; }

slurm_node_down() {
    local node
    node=$(slurm_fault_node)
    slurm_fault_kill_node "${1:-}"
    scontrol update NodeName="$node" State=DOWN Reason="zorv fault test"
}

slurm_node_up() {
    local node tries
    node=$(slurm_fault_node)
    setarch "$(uname -m)" -R /usr/sbin/slurmd -f "$SLURM_CONF" || return 1
    for tries in $(seq 1 100); do
        # ReturnToService=2 brings the node back when its slurmd registers;
        # RESUME is what an administrator would say, and harmless then.
        scontrol update NodeName="$node" State=RESUME >/dev/null 2>&1 || true
        case "$(sinfo -h -n "$node" -o '%T' 2>/dev/null | head -n 1)" in
        idle* | mixed* | allocated* | completing*) return 0 ;;
        esac
        sleep 0.2
    done
    echo "slurm_node_up: the node did not come back (see $slurm_cluster_dir/log)" >&2
    return 1
}

slurm_controller_kill() {
    local pid signal=TERM
    [ "${1:-}" = --hard ] && signal=KILL
    pid=$(cat "$slurm_cluster_dir/slurmctld.pid" 2>/dev/null || true)
    [ -n "$pid" ] || return 0
    kill -CONT "$pid" 2>/dev/null || true
    kill -"$signal" "$pid" 2>/dev/null || true
    slurm_fault_wait_gone "$pid"
}

slurm_controller_start() {
    local tries
    /usr/sbin/slurmctld -f "$SLURM_CONF" || return 1
    for tries in $(seq 1 100); do
        sinfo -h -o '%P' >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    echo "slurm_controller_start: the controller does not answer (see $slurm_cluster_dir/log)" >&2
    return 1
}

slurm_controller_freeze() { kill -STOP "$(cat "$slurm_cluster_dir/slurmctld.pid")"; }
slurm_controller_thaw() { kill -CONT "$(cat "$slurm_cluster_dir/slurmctld.pid")"; }

slurm_job_requeue() {
    local id
    for id in "$@"; do
        scontrol update JobId="$id" Requeue=1 || return 1
        scontrol requeue "$id" || return 1
    done
}
