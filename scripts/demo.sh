#!/usr/bin/env bash
# Builds zorv and the WinBoard stand-in and has XBoard play a complete round
# robin of four Debian engines (Fairy-Max, Phalanx, HoiChess, Toga II),
# every pairing twice with the colours reversed, from its own line of
# examples/openings.pgn, at 15 seconds a game for each side, as many games
# at once as the machine has cores (Slots). The run is unattended:
# examples/demo.TCF sets the runner's pauses and the TourneyEnd alias (the
# text table, then quit) and calls
# examples/roundrobin.TCF, which creates the tourney and switches AutoRun
# and the runner on. The cross table and Stats are printed at the end; the
# tourney file, its PGN file, table.htm and the report page report.htm stay
# in the run directory named last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/overhead.sh
ensure_packages build xboard engines

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target zorv winboard

run=$(mktemp -d "${TMPDIR:-/tmp}/zorv-demo.XXXXXX")
cp build/zorv build/winboard examples/debian.players examples/openings.pgn examples/*.TCF "$run/"
cd "$run"
# As many games at once as the machine has cores (at most 64 slots), or
# as many as SLOTS says (SLOTS=1 plays one game after the other).
slots=${SLOTS:-$(nproc 2>/dev/null || echo 1)}
[ "$slots" -gt 64 ] && slots=64
printf 'Slots %s\n' "$slots" > ZORV.ini
echo "Playing the round robin in $run (12 games, $slots at once: Slots $slots)..."
started=$(date +%s.%N)
# Standard input is closed: the batch file drives the session, and its
# TourneyEnd alias quits once the last game is in. The timeout only guards
# against a run that never ends.
# Each console line is stamped with the time it came (console.times), for
# the slots' idle time at the end below; console.txt is the plain transcript.
# zorv, and through it XBoard and the engines, start without address
# randomisation: Debian's Fairy-Max 5.0b crashes now and then on a command
# it does not know (XBoard's "computer" of every game) where the kernel
# places its memory at random (see the README's troubleshooting).
status=0
timeout 30m setarch "$(uname -m)" -R ./zorv demo </dev/null 2>&1 |
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >console.times ||
    status=$?
cut -d' ' -f2- console.times >console.txt
wall=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
elapsed=${wall%.*}
# zorv always exits with 1; the timeout's 124 means the tourney never ended.
if [ "$status" -eq 124 ]; then
    echo "The demo did not end within 30 minutes; see $run/console.txt" >&2
    exit 1
fi
grep -E '^Game [0-9]+: .* : ' console.txt || true
echo
# The text table printed by TourneyEnd: from its command line to the quit.
awk '/^(> )?TextTable$/ { table = 1; next } /^(> )?quit$/ { table = 0 } table' console.txt
echo "Played in $((elapsed / 60)) min $((elapsed % 60)) s."
# The dead time: slot time that no engine spent on its clock.
if [ -f default.pgn ]; then
    clock=$(engine_clock_seconds default.pgn)
    games=$(games_in default.pgn)
    overhead=$(overhead_per_game "$wall" "$clock" "$games" "$slots")
    echo "Engines' clock time ${clock} s; overhead $overhead s per game" \
        "(wall time × $slots slots − clock time, over $games games); lost on time: $(lost_on_time default.pgn)."
    if [ "$slots" -gt 1 ]; then
        idle=$(idle_at_end_seconds console.times)
        awk -v o="$overhead" -v i="$idle" -v g="$games" 'BEGIN {
            printf "Of that, %.2f s per game is the slots waiting at the end for the last game to finish;\n", i / g
            printf "the time between games is %.2f s per game.\n", o - i / g }'
    fi
fi
echo "The run directory $run holds the tourney file tourney.ini, the games"
echo "in default.pgn, the HTML table table.htm, the report page report.htm and"
echo "the console transcript."
