#!/usr/bin/env bash
# How long XBoard took to get each game going, from the game debug files
# the stand-in keeps (Set SaveDebugFiles always): XBoard's own lines carry
# the milliseconds since XBoard started. Per file: when XBoard spoke to the
# first engine, how long each engine's handshake took (from "xboard" to its
# first answer to a ping), and the longest silence before the game's first
# "go" — 10 seconds of it is XBoard waiting for an engine's feature list.
#
#   bench/handshake_times.sh g*.debug
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <debug file>..." >&2; exit 2; }
printf '%-16s %9s %9s %9s %9s\n' file "xboard" "first" "second" "silence"
for file in "$@"; do
    awk -v name="$(basename "$file")" '
        # A stamped line: the milliseconds, then what XBoard sent or read.
        match($0, /^[0-9]+ [<>](first |second)/) {
            t = $1 + 0
            if (!going && last != "" && t - last > silence) silence = t - last
            last = t
            side = $2 ~ /first/ ? 1 : 2
            text = substr($0, index($0, ":") + 2)
            if (text == "xboard" && !(side in hello)) hello[side] = t
            if (text ~ /^pong/ && (side in hello) && !(side in ready)) ready[side] = t
            if (text == "go") going = 1
        }
        function span(side) {
            return (side in hello) && (side in ready) ? sprintf("%d ms", ready[side] - hello[side]) : "-"
        }
        END {
            printf "%-16s %9s %9s %9s %9s\n", name, (1 in hello) ? hello[1] " ms" : "-",
                   span(1), span(2), silence " ms"
        }' "$file"
done
