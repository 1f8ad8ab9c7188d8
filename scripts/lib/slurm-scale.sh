# Hundreds of games at once on a simulated wide node: a round robin of the
# test GUI's games, each sleeping for a fixed time, played as jobs of the
# private cluster (scripts/lib/slurm-cluster.sh, started with as many CPUs
# as there are slots). The Slurm stage's scale test and the scale bench
# both use it. Source this file and scripts/lib/slurm-cluster.sh, start the
# cluster, then
#
#     slurm_scale_run <build dir> <work dir> <players> <game ms> <slots> <cpus>
#
# It plays the players' single round robin (players*(players-1)/2 games)
# with Launcher slurm, Slots <slots>, RunnerEndPause 0, RunnerIdlePause 100
# and RunnerInterval $SLURM_SCALE_INTERVAL (default 500), and prints one
# line of figures:
#
#     games=496 slots=256 wall=23.41 ideal=20.00 peak_kb=41234 cpu=1.23
#     children_cpu=4.56 samples=47 pending_free=0 pending_free_run=0.0
#     held_seen=12 pgn_games=496 unique=496 unknown=0 played_again=0
#
# wall: seconds from Run to the last result; ideal: the waves of games
# (ceil(games/slots)) times the game's length; peak_kb: the most memory
# (resident, summed) that zorv and every process under it held at once,
# sampled every 0.25 s; cpu and children_cpu: zorv's own CPU seconds and
# those of the programs it ran and waited for, read at its end;
# pending_free: samples of the queue in which a job waited (not held by
# Zorvane for its release) while fewer jobs ran than the node has CPUs,
# and pending_free_run the longest stretch of such samples in seconds;
# held_seen: samples with a job held for its release; pgn_games and unique:
# the games in the tourney's PGN and their distinct numbers; unknown: games
# without a result; played_again: games that the cluster lost or requeued
# and Zorvane played again. Each sample's time, jobs running, waiting and held,
# and memory go to timeline.txt in the work directory. Fails when zorv did
# not finish.

# The PIDs of pid and every process under it, one a line.
slurm_scale_tree() {
    ps -e -o pid=,ppid= | awk -v root="$1" '
        { parent[$1] = $2 }
        END {
            found[root] = 1; print root
            do {
                grew = 0
                for (p in parent) if (!(p in found) && (parent[p] in found)) {
                    found[p] = 1; print p; grew = 1
                }
            } while (grew)
        }'
}

# Resident kilobytes of the given PIDs, summed.
slurm_scale_rss() {
    local pids
    pids=$(paste -sd, -)
    [ -n "$pids" ] || { echo 0; return; }
    ps -o rss= -p "$pids" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'
}

slurm_scale_run() {
    local build=$1 work=$2 players=$3 game_ms=$4 slots=$5 cpus=$6
    local interval=${SLURM_SCALE_INTERVAL:-500}
    mkdir -p "$work"
    cp "$build/zorv" "$build/tests/fakewinboard" "$work/"
    rm -f "$work"/tourney.ini "$work"/default.pgn "$work"/g*.* "$work"/fakegui.log \
        "$work"/start.txt "$work"/end.txt "$work"/cpu.txt "$work"/timeline.txt
    {
        echo '/firstChessProgramNames={'
        local n
        for n in $(seq 1 "$players"); do echo "\"e$n\" /name=E$n"; done
        echo '}'
    } > "$work/engines.ini"
    printf '* delay %s\n' "$game_ms" > "$work/fakegui.cfg"
    printf '%s\n' "WinboardPath $work/fakewinboard" "RunnerInterval $interval" \
        'RunnerEndPause 0' 'RunnerIdlePause 100' 'EchoCommands 0' 'SaveDebugFiles NEVER' \
        "Slots $slots" 'Launcher slurm' > "$work/ZORV.ini"
    # The end hook notes the time and zorv's CPU times (the shell's parent
    # is zorv: fields 14-17 of its stat line, in clock ticks).
    printf '%s\n' 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' 'CreateRRGames' \
        'Spool -a' \
        '!alias TourneyEnd sys date +%s.%N > end.txt; cat /proc/$PPID/stat > cpu.txt\nquit' \
        'sys date +%s.%N > start.txt' 'Run' > "$work/commands.txt"
    (cd "$work" && exec ./zorv < commands.txt > zorv.out 2>&1) &
    local zorv=$!
    local samples=0 peak=0 rss pending_free=0 run=0 longest=0 held_seen=0 line
    local running pending held
    while kill -0 "$zorv" 2>/dev/null; do
        rss=$(slurm_scale_tree "$zorv" | slurm_scale_rss)
        [ "$rss" -gt "$peak" ] && peak=$rss
        line=$(squeue -h -t PD,R,CG -o '%t %r %j' 2>/dev/null |
            awk '$NF ~ /^zorv-g/ { if ($1 == "R" || $1 == "CG") r++;
                                   else if ($2 == "JobHeldUser") h++; else p++ }
                 END { print r + 0, p + 0, h + 0 }')
        read -r running pending held <<< "$line"
        echo "$(date +%s.%N) $running $pending $held $rss" >> "$work/timeline.txt"
        samples=$((samples + 1))
        [ "$held" -gt 0 ] && held_seen=$((held_seen + 1))
        if [ "$pending" -gt 0 ] && [ "$running" -lt "$cpus" ]; then
            pending_free=$((pending_free + 1))
            run=$((run + 1))
            [ "$run" -gt "$longest" ] && longest=$run
        else
            run=0
        fi
        sleep 0.25
    done
    wait "$zorv" || true
    if [ ! -s "$work/end.txt" ] || [ ! -s "$work/cpu.txt" ]; then
        echo "slurm_scale_run: zorv did not finish (see $work/zorv.out)" >&2
        return 1
    fi
    local games=$((players * (players - 1) / 2))
    local waves=$(((games + slots - 1) / slots))
    local tick wall cpu children pgn_games unique unknown again
    tick=$(getconf CLK_TCK)
    wall=$(echo "$(cat "$work/end.txt") - $(cat "$work/start.txt")" | bc)
    # The stat line's fields after the parenthesised name, which may hold
    # blanks: utime is field 14 of the whole line.
    read -r cpu children < <(sed 's/^.*) //' "$work/cpu.txt" |
        awk -v t="$tick" '{ printf "%.2f %.2f\n", ($12 + $13) / t, ($14 + $15) / t }')
    pgn_games=$(grep -c '^\[Result ' "$work/default.pgn" || true)
    unique=$(awk -F'"' '/^\[Number / { print $2 }' "$work/default.pgn" | sort -u | wc -l)
    unknown=$(grep -c '^\[Result "\*"\]' "$work/default.pgn" || true)
    again=$(grep -c 'will be played again:$' "$work/zorv.out" || true)
    printf 'games=%d slots=%d wall=%.2f ideal=%.2f peak_kb=%d cpu=%s children_cpu=%s samples=%d pending_free=%d pending_free_run=%.2f held_seen=%d pgn_games=%d unique=%d unknown=%d played_again=%d\n' \
        "$games" "$slots" "$wall" "$(echo "$waves * $game_ms / 1000" | bc -l)" "$peak" "$cpu" \
        "$children" "$samples" "$pending_free" "$(echo "$longest * 0.25" | bc -l)" "$held_seen" \
        "$pgn_games" "$unique" "$unknown" "$again"
}
