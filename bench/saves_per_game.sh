#!/usr/bin/env bash
# How often the tourney file is written while games are played.
#
# Plays a 12-game double round robin of four players (and a three-round
# Swiss of six players) with the GUI stand-in, AutoSave on, and counts the
# renames onto the tourney file with strace. Each save of the tourney is a
# temporary file renamed over the old one, so the count is the number of
# saves. The ideal is one save per game, plus one per Swiss round paired.
#
#   bench/saves_per_game.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for program in "$build/zorv" "$build/tests/fakewinboard"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
command -v strace > /dev/null || { echo "strace is needed (apt-get install strace)" >&2; exit 1; }

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
cp "$build/zorv" "$build/tests/fakewinboard" "$work/"
{
    echo '/firstChessProgramNames={'
    for n in 1 2 3 4 5 6; do echo "\"e$n\" /name=E$n"; done
    echo '}'
} > "$work/engines.ini"

# count_saves <players> <commands...>: makes the tourney with the commands
# in one session, then plays it in a second one (Load, Run, quit at the
# tourney's end) and prints "<games> games, <saves> saves of the tourney
# file" for the second session, quit's own save included.
count_saves() {
    local players=$1
    shift
    rm -f "$work"/tourney.ini* "$work"/default.pgn "$work"/*.BAT "$work"/*.PGN "$work"/*.state "$work/trace"
    printf 'WinboardPath %s\nRunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nEchoCommands 0\nAutoSave 1\nAutoRun 1\n' \
        "$work/fakewinboard" > "$work/ZORV.ini"
    {
        echo 'ReadPlayers engines.ini'
        for n in $(seq 1 "$players"); do echo "AddPlayer E$n"; done
        printf '%s\n' "$@"
        echo 'Save tourney.ini'
        echo 'quit'
    } | (cd "$work" && ./zorv > setup.out 2>&1)
    printf '%s\n' 'Load tourney.ini' '!alias TourneyEnd quit' 'Run' > "$work/commands"
    (cd "$work" && strace -f -qq -e trace=rename,renameat,renameat2 -o trace ./zorv < commands > zorv.out 2>&1) || true
    local games saves
    games=$(grep -c '^\[Result ' "$work/default.pgn")
    saves=$(grep -c '"tourney.ini"' "$work/trace" || true)
    echo "$games games, $saves saves of the tourney file"
}

echo "double round robin, 4 players: $(count_saves 4 'Set type r' 'Set sub 2' 'CreateRRGames')"
echo "Swiss, 6 players, 3 rounds: $(count_saves 6 'Set type s' 'Set Rounds 3')"
