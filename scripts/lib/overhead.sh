# Dead time of a run of real games, from its PGN file.
#
# The engines' clock time is the sum of the move times XBoard writes into
# each move's comment ("{+0.25/12 1.3}": score/depth, then seconds); the
# overhead per game is the time the slots spent not on the clock:
#   (wall time × slots − clock time) / games.

# engine_clock_seconds <pgn>: the seconds both engines spent on all moves.
engine_clock_seconds() {
    awk '
        {
            line = $0
            while (match(line, /\{[^}]*\}/)) {
                comment = substr(line, RSTART + 1, RLENGTH - 2)
                line = substr(line, RSTART + RLENGTH)
                if (match(comment, /^[-+]?[0-9.#M]+\/[0-9]+ +[0-9.]+/)) {
                    split(substr(comment, RSTART, RLENGTH), part, / +/)
                    sum += part[2]
                }
            }
        }
        END { printf "%.1f\n", sum }' "$1"
}

# games_in <pgn>: how many games the file holds.
games_in() { grep -c '^\[Result ' "$1" || true; }

# lost_on_time <pgn>: how many games ended on time ("White loses on time",
# "Black wins on time", "time forfeit" in XBoard's closing comment).
lost_on_time() { grep -ciE '(loses|wins) on time|time forfeit' "$1" || true; }

# overhead_per_game <wall seconds> <clock seconds> <games> <slots>
overhead_per_game() {
    awk -v wall="$1" -v clock="$2" -v games="$3" -v slots="$4" \
        'BEGIN { if (games > 0) printf "%.2f\n", (wall * slots - clock) / games; else print "n/a" }'
}

# idle_at_end_seconds <stamped console>: the slots' idle time at the end of
# a run, when each slot has ended its last game and waits for the last game
# of all. The file holds the console's lines, each after the epoch time it
# came at ("1765800000.123456 Game 7: A - B : 1 - 0").
idle_at_end_seconds() {
    awk '
        { t = $1; line = substr($0, length($1) + 2) }
        line ~ /^Starting game no\. [0-9]+/ {
            split(line, word, " ")
            slot[word[4] + 0] = line ~ / in slot [0-9]+$/ ? word[7] + 0 : 1
        }
        line ~ /^Game [0-9]+: .* : / {
            number = substr(line, 6) + 0
            s = number in slot ? slot[number] : 1
            last[s] = t
            if (t > end) end = t
        }
        END { for (s in last) idle += end - last[s]; printf "%.1f\n", idle }' "$1"
}
