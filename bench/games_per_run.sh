#!/usr/bin/env bash
# Dead time per game with a pairing's games in one GUI run, against XBoard's
# own tourney mode on the same games.
#
# One match: Fairy-Max (its table "20") against Phalanx, GAMES games (20) at
# SECONDS_A_SIDE (6) seconds a side sudden death, 16 MB of hash for each
# engine, two at once, every program started without address randomisation
# (Debian's Fairy-Max crashes now and then otherwise; see Troubleshooting
# in the README). Played:
#   - by zorv through the WinBoard stand-in, Slots 2, RunnerInterval 100,
#     RunnerEndPause 0, RunnerIdlePause 100, once for each GamesPerRun of
#     GAMES_PER_RUN ("1 2 match": match is the whole match in one run per
#     slot, GAMES / 2);
#   - by XBoard's tourney mode: two XBoard instances sharing one tourney
#     file, -matchPause 100 (the pause zorv's runs ask for);
#   - with SIDES containing "standin": by two WinBoard stand-ins at once,
#     each given a run's batch line of GAMES / 2 games (/mg, /matchPause
#     100), without zorv: what the GUI side of a run costs, the runner
#     left out.
# Each is played RUNS (2) times. For each: the wall time, the engines' clock
# time (the move times in the PGN's comments), the dead time per game
# ((wall time x 2 - clock time) / games), the games lost on time, and for
# zorv how many GUI runs played the games.
#
#   bench/games_per_run.sh [build-dir]
#   SIDES=xboard RUNS=1 bench/games_per_run.sh
#   GAMES_PER_RUN="1 2" SIDES=zorv bench/games_per_run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/overhead.sh
ensure_packages xboard
build=$(cd "${1:-build}" && pwd)
games=${GAMES:-20}
seconds=${SECONDS_A_SIDE:-6}
runs=${RUNS:-2}
sides=${SIDES:-zorv xboard}
per_run=${GAMES_PER_RUN:-1 2 match}
hash=16
pause=100
tc="$((seconds / 60)):$(printf '%02d' $((seconds % 60)))"
fixed=(setarch "$(uname -m)" -R)
for program in "$build/zorv" "$build/winboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
xboard=$(command -v xboard || echo /usr/games/xboard)
fairymax=$(command -v fairymax || echo /usr/games/fairymax)
phalanx=$(command -v phalanx || echo /usr/games/phalanx)

report() { # <label> <dir> <wall> <pgn> [<gui runs>]
    local clock played
    clock=$(engine_clock_seconds "$4")
    played=$(games_in "$4")
    printf '%-40s wall %6.1f s, clock %6.1f s, %2s games, dead time per game %5s s, %s lost on time%s   (%s)\n' \
        "$1" "$3" "$clock" "$played" "$(overhead_per_game "$3" "$clock" "$played" 2)" \
        "$(lost_on_time "$4")" "${5:+, $5 GUI runs}" "$2"
}

seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }

# zorv_match <games per run>: plays the match with zorv.
zorv_match() {
    local run
    run=$(mktemp -d "${TMPDIR:-/tmp}/zorv-gpr.XXXXXX")
    cp "$build/zorv" "$build/winboard" "$run/"
    # The GUI as the runner starts it, noting each run.
    printf '#!/bin/sh\necho "$*" >> "%s/gui-runs.log"\nexec "%s/winboard" "$@"\n' "$run" "$run" \
        > "$run/gui"
    chmod +x "$run/gui"
    awk '/^PLAYER$/ { block = "" } { block = block $0 "\n" }
         /^END_PLAYER$/ && (block ~ /\nFairy-Max\n/ || block ~ /\nPhalanx\n/) { printf "%s\n", block }
         NR == 1 { print }' examples/debian.players > "$run/bench.players"
    printf 'WinboardPath %s\nRunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nEchoCommands 0\nSlots 2\nGamesPerRun %s\n' \
        "$run/gui" "$1" > "$run/ZORV.ini"
    cat > "$run/bench.TCF" <<TCF
ReadPlayers bench.players
AddAllPlayers
Set type r
Set sub $games
Set time $seconds
Set inc 0
Set WhiteOptions /defaultHashSize=$hash
CreateRRGames
Set AutoRun on
!alias TourneyEnd quit
Run
TCF
    local started wall
    started=$(date +%s.%N)
    (cd "$run" && timeout 30m "${fixed[@]}" ./zorv bench </dev/null >console.txt 2>&1
        echo "$?" >exit-status) || true
    wall=$(seconds_since "$started")
    [ -f "$run/default.pgn" ] || { echo "no games were played; see $run/console.txt" >&2; return; }
    local label="zorv GamesPerRun $1"
    # Until the runner plays runs, every game is a run of its own.
    local wanted
    wanted=$(grep -c ' /mg [2-9]\| /mg [1-9][0-9]' "$run/gui-runs.log" || true)
    [ "$1" -gt 1 ] && [ "$wanted" -eq 0 ] && label="$label (not in effect yet)"
    report "$label" "$run" "$wall" "$run/default.pgn" "$(wc -l < "$run/gui-runs.log")"
}

# A display of our own for XBoard's instances: the first free number.
display=""
xvfb_pid=""
open_display() {
    local n
    for n in $(seq 90 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        display=":$n"
        return
    done
    echo "no free display number" >&2
    exit 1
}
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

# xboard_tourney: plays the match with XBoard's tourney mode, two instances.
xboard_tourney() {
    [ -n "$display" ] || open_display
    local run
    run=$(mktemp -d "${TMPDIR:-/tmp}/xboard-tourney.XXXXXX")
    # The engine list the participants are named from, and the tourney.
    cat > "$run/bench.ini" <<INI
-firstChessProgramNames {"Fairy-Max" -fcp "$fairymax 20" -fd $(dirname "$fairymax")
"Phalanx" -fcp $phalanx -fd $(dirname "$phalanx")
}
INI
    cat > "$run/bench.trn" <<TRN
-participants {Fairy-Max
Phalanx
}
-tourneyType 0
-tourneyCycles 1
-defaultMatchGames $games
-syncAfterRound false
-syncAfterCycle true
-saveGameFile "$run/games.pgn"
-loadGameFile ""
-loadGameIndex 0
-loadPositionFile ""
-loadPositionIndex 0
-rewindIndex 0
-results ""
TRN
    local options=(-ini bench.ini -fcp "$fairymax 20" -fd "$(dirname "$fairymax")"
        -scp "$phalanx" -sd "$(dirname "$phalanx")" -saveSettingsOnExit false -soundMove ""
        -xponder -cp -clock -thinking -xlegal -xexit -xpopup -autoflag
        -defaultHashSize "$hash" -matchPause "$pause" -tc "$tc"
        -inc 0 -mps 0 -tf bench.trn -mm)
    local started wall first second
    started=$(date +%s.%N)
    (cd "$run" && DISPLAY=$display timeout 30m "${fixed[@]}" "$xboard" "${options[@]}" \
        >first.out 2>&1) &
    first=$!
    # The second instance joins the tourney the first has begun.
    sleep 0.3
    (cd "$run" && DISPLAY=$display timeout 30m "${fixed[@]}" "$xboard" "${options[@]}" \
        >second.out 2>&1) &
    second=$!
    wait "$first" "$second" || true
    wall=$(seconds_since "$started")
    report "XBoard tourney, 2 instances" "$run" "$wall" "$run/games.pgn"
}

# standin_runs: two stand-ins at once, each playing a run of half the games.
standin_runs() {
    local run
    run=$(mktemp -d "${TMPDIR:-/tmp}/standin-runs.XXXXXX")
    cp "$build/winboard" "$run/"
    local half=$((games / 2))
    local line=(/xponder /cp /mg "$half" /matchPause "$pause" /tc "$tc"
        /inc 0 /mps 0 /clock /thinking /xlegal "/defaultHashSize=$hash"
        "/fd=$(dirname "$fairymax")" "/fcp='$(basename "$fairymax")" "20'"
        "/sd=$(dirname "$phalanx")" "/scp=$(basename "$phalanx")" /debug)
    local started wall first second
    started=$(date +%s.%N)
    (cd "$run" && timeout 30m "${fixed[@]}" ./winboard "${line[@]}" /sgf=r1.PGN \
        /debugFile=r1.debug /xexit /xpopup /autoflag) &
    first=$!
    (cd "$run" && timeout 30m "${fixed[@]}" ./winboard "${line[@]}" /sgf=r2.PGN \
        /debugFile=r2.debug /xexit /xpopup /autoflag) &
    second=$!
    wait "$first" "$second" || true
    wall=$(seconds_since "$started")
    cat "$run/r1.PGN" "$run/r2.PGN" > "$run/games.pgn"
    report "stand-ins, 2 runs of $half games" "$run" "$wall" "$run/games.pgn"
}

echo "Fairy-Max 20 - Phalanx, $games games at $seconds s a side, $hash MB of hash, two at once:"
for n in $(seq "$runs"); do
    for side in $sides; do
        case $side in
        zorv)
            for k in $per_run; do
                [ "$k" = match ] && k=$(((games + 1) / 2))
                zorv_match "$k"
            done
            ;;
        xboard) xboard_tourney ;;
        standin) standin_runs ;;
        esac
    done
done
