# The Slurm stage's fault tests: a tourney played as jobs of the private
# cluster (scripts/lib/slurm-cluster.sh) while the cluster fails under it
# (scripts/lib/slurm-faults.sh). Source the three files, start the cluster
# with 4 CPUs, then
#
#     slurm_fault_test <build dir> <work dir> <fault>
#
# with fault one of
#
#   node-down   the node goes down with two games in the middle (slurmd
#               and the jobs' processes killed, State=DOWN) and comes back
#               three seconds later
#   requeue     a game in the middle is requeued by Slurm (scontrol
#               requeue)
#   controller  the controller is ended with two games in the middle;
#               zorv is killed (kill -9) while it is down and started
#               again (Load, Run), and the controller is started again
#               thirty seconds after it ended (Slurm's programs wait some
#               ten seconds for it before they give up)
#
# A 5-player round robin (10 games of 4 s, Slots 4, AutoSave on) must then
# end with every game once in the tourney's PGN with its result, and zorv
# must have seen the fault: a game played again, or (controller) Slurm's
# silence told of and its end, and games in flight found again. Prints a line of figures ("fault=node-down played_again=2 silent=0
# pgn_games=10 unique=10 unknown=0") and fails, saying why, otherwise;
# zorv.out in the work directory tells more.

# Job ids of our games that Slurm says run, one a line.
slurm_fault_running_jobs() {
    squeue -h -t R -o '%i %j' 2>/dev/null | awk '$2 ~ /^zorv-g/ { print $1 }'
}

# Waits until at least count games run, and their GUIs have had a moment
# to start; 60 s at most.
slurm_fault_wait_running() {
    local count=$1
    for _ in $(seq 1 240); do
        if [ "$(slurm_fault_running_jobs | wc -l)" -ge "$count" ]; then
            sleep 1.5
            return 0
        fi
        sleep 0.25
    done
    return 1
}

slurm_fault_inject() {
    case "$1" in
    node-down)
        slurm_fault_wait_running 2 || return 1
        slurm_node_down
        sleep 3
        slurm_node_up
        ;;
    requeue)
        slurm_fault_wait_running 1 || return 1
        # shellcheck disable=SC2046
        slurm_job_requeue $(slurm_fault_running_jobs | head -n 1)
        ;;
    controller)
        slurm_fault_wait_running 2 || return 1
        slurm_controller_kill
        sleep 2
        kill -9 "$slurm_fault_zorv" 2>/dev/null
        wait "$slurm_fault_zorv" 2>/dev/null || true
        printf '%s\n' 'Load' '!alias TourneyEnd quit' 'Run' > "$slurm_fault_work/again.txt"
        (cd "$slurm_fault_work" && exec ./zorv < again.txt > zorv-again.out 2>&1) &
        slurm_fault_zorv=$!
        sleep 28
        slurm_controller_start
        ;;
    *)
        echo "slurm_fault_test: no fault '$1'" >&2
        return 1
        ;;
    esac
}

# The zorv playing the tourney, and its directory (slurm_fault_inject may
# start another).
slurm_fault_zorv=""
slurm_fault_work=""

slurm_fault_test() {
    local build=$1 work=$2 fault=$3
    rm -rf "$work"
    mkdir -p "$work"
    cp "$build/zorv" "$build/tests/fakewinboard" "$work/"
    {
        echo '/firstChessProgramNames={'
        local n
        for n in 1 2 3 4 5; do echo "\"e$n\" /name=E$n"; done
        echo '}'
    } > "$work/engines.ini"
    printf '* delay 4000\n' > "$work/fakegui.cfg"
    printf '%s\n' "WinboardPath $work/fakewinboard" 'RunnerInterval 250' 'RunnerEndPause 0' \
        'RunnerIdlePause 100' 'EchoCommands 0' 'Slots 4' 'Launcher slurm' 'AutoSave 1' \
        > "$work/ZORV.ini"
    printf '%s\n' 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' 'CreateRRGames' \
        'Spool -a' '!alias TourneyEnd quit' 'Run' > "$work/commands.txt"
    (cd "$work" && exec ./zorv < commands.txt > zorv.out 2>&1) &
    slurm_fault_zorv=$!
    slurm_fault_work=$work
    local injected=0 zorv
    slurm_fault_inject "$fault" && injected=1
    zorv=$slurm_fault_zorv
    # The tourney ends by itself; a game lost for good would keep it going.
    for _ in $(seq 1 360); do
        kill -0 "$zorv" 2>/dev/null || break
        sleep 0.25
    done
    if kill -0 "$zorv" 2>/dev/null; then
        kill -9 "$zorv" 2>/dev/null
        wait "$zorv" 2>/dev/null || true
        echo "slurm_fault_test $fault: zorv did not finish in 90 s (see $work/zorv.out)" >&2
        return 1
    fi
    wait "$zorv" 2>/dev/null || true
    local again silent found seen pgn_games unique unknown
    again=$(cat "$work"/zorv*.out | grep -c 'will be played again:$' || true)
    silent=$(cat "$work"/zorv*.out | grep -c '^Slurm answers again, after ' || true)
    found=$(cat "$work"/zorv*.out | grep -c 'is still being played: its end is awaited' || true)
    case "$fault" in
    controller) seen=$((silent < found ? silent : found)) ;;
    *) seen=$again ;;
    esac
    pgn_games=$(grep -c '^\[Result ' "$work/default.pgn" 2>/dev/null || true)
    unique=$(awk -F'"' '/^\[Number / { print $2 }' "$work/default.pgn" 2>/dev/null | sort -u |
        wc -l)
    unknown=$(grep -c '^\[Result "\*"\]' "$work/default.pgn" 2>/dev/null || true)
    echo "fault=$fault played_again=$again silent=$silent found_again=$found" \
        "pgn_games=$pgn_games unique=$unique unknown=$unknown"
    if [ "$injected" != 1 ] || [ "$seen" -lt 1 ]; then
        echo "slurm_fault_test $fault: the fault hit no game (see $work/zorv.out)" >&2
        return 1
    fi
    if [ "$pgn_games" != 10 ] || [ "$unique" != 10 ] || [ "$unknown" != 0 ]; then
        echo "slurm_fault_test $fault: FAILED, not every game once with its result" \
            "(see $work/zorv.out)" >&2
        return 1
    fi
}
