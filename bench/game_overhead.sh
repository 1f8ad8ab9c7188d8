#!/usr/bin/env bash
# Dead time per game of real games: Fairy-Max against Phalanx, six games
# at 10 seconds a side, one slot, the runner's fast settings
# (RunnerInterval 100, RunnerEndPause 0, RunnerIdlePause 100), played by
# XBoard through the WinBoard stand-in. Reports the wall time of the run
# (zorv from start to quit), the engines' clock time (the move times in the PGN's
# comments), the overhead per game and the games lost on time.
#
# The engines get 16 MB of hash each, as the demo's: XBoard's default of
# 64 MB costs Phalanx half a second to clear per game (HASH=64 measures
# with it).
#
#   bench/game_overhead.sh [build-dir]
#   GAMES=12 SECONDS_A_SIDE=15 HASH=64 bench/game_overhead.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/overhead.sh
ensure_packages xboard
build=$(cd "${1:-build}" && pwd)
games=${GAMES:-6}
seconds=${SECONDS_A_SIDE:-10}
hash=${HASH:-16}
for program in "$build/zorv" "$build/winboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

run=$(mktemp -d "${TMPDIR:-/tmp}/zorv-overhead.XXXXXX")
cp "$build/zorv" "$build/winboard" "$run/"
# The two engines of examples/debian.players that answer XBoard at once.
awk '/^PLAYER$/ { block = "" } { block = block $0 "\n" }
     /^END_PLAYER$/ && (block ~ /\nFairy-Max\n/ || block ~ /\nPhalanx\n/) { printf "%s\n", block }
     NR == 1 { print }' examples/debian.players > "$run/bench.players"
printf 'RunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nEchoCommands 0\n' > "$run/ZORV.ini"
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

started=$(date +%s.%N)
(cd "$run" && timeout 30m ./zorv bench </dev/null >console.txt 2>&1) || true
wall=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
pgn="$run/default.pgn"
[ -f "$pgn" ] || { echo "no games were played; see $run/console.txt" >&2; exit 1; }
clock=$(engine_clock_seconds "$pgn")
played=$(games_in "$pgn")
echo "Fairy-Max - Phalanx, $played games at $seconds s a side, $hash MB of hash, one slot ($run):"
echo "  wall time:          $wall s"
echo "  engines' clock:     $clock s"
echo "  overhead per game:  $(overhead_per_game "$wall" "$clock" "$played" 1) s"
echo "  lost on time:       $(lost_on_time "$pgn")"
