# Timed round robins of the test GUI, whose games each last exactly two
# seconds: the benches of game slots and of the Slurm launcher.

# test_gui_games_setup <build dir> <work dir>: zorv, the test GUI and five
# engines (E1 to E5) in the work directory.
test_gui_games_setup() {
    cp "$1/zorv" "$1/tests/fakewinboard" "$2/"
    {
        echo '/firstChessProgramNames={'
        for n in 1 2 3 4 5; do echo "\"e$n\" /name=E$n"; done
        echo '}'
    } > "$2/engines.ini"
    printf '* delay 2000\n' > "$2/fakegui.cfg"
}

# test_gui_games_play <work dir> <sub-rounds> [settings line]...: plays the
# five engines' round robin (ten games a sub-round) with RunnerInterval
# 100, RunnerEndPause 0 and RunnerIdlePause 100 and the given lines in
# ZORV.ini; prints the seconds from Run to the last result. Fails when a
# game was not played.
test_gui_games_play() {
    local work=$1 sub_rounds=$2
    shift 2
    rm -f "$work"/tourney.ini "$work"/default.pgn "$work"/*.BAT "$work"/*.PGN "$work/fakegui.log"
    {
        printf 'WinboardPath %s\nRunnerInterval 100\nRunnerEndPause 0\nRunnerIdlePause 100\nEchoCommands 0\n' \
            "$work/fakewinboard"
        printf '%s\n' "$@"
    } > "$work/ZORV.ini"
    # The hooks mark the start and the end.
    (cd "$work" && printf '%s\n' 'ReadPlayers engines.ini' 'AddAllPlayers' 'Set type r' \
        "Set sub $sub_rounds" 'CreateRRGames' 'Spool -a' \
        '!alias TourneyEnd sys date +%s.%N > end.txt\nquit' 'sys date +%s.%N > start.txt' 'Run' |
        ./zorv > zorv.out 2>&1) || true
    local games expected=$((sub_rounds * 10))
    games=$(grep -c '^\[Result ' "$work/default.pgn")
    [ "$games" -eq "$expected" ] || { echo "only $games of $expected games played ($*)" >&2; exit 1; }
    echo "$(cat "$work/end.txt") - $(cat "$work/start.txt")" | bc
}
