#!/usr/bin/env python3
"""Reads what Export wrote with Python's own json and csv modules and
compares every figure with what Stats, Ratings and Sprt printed in the same
session (ExportSessionTest.cpp). Usage:

    export_check.py <dir>

<dir> holds results.json, results.csv and the transcripts stats.txt
(Stats), ratings.txt (Ratings), h2h.txt (Ratings <player> of every player)
and, when the SPRT is on, sprt.txt (Sprt). Prints one line per failed
comparison and exits with 1 when there is any, else prints what it checked
and exits with 0."""
import csv
import json
import math
import re
import sys

failures = []
checked = []


def same(what, got, expected):
    if got != expected:
        failures.append("%s: export %r, printed %r" % (what, got, expected))


def percent(share):
    return "%.1f%%" % (100 * share)


def signed_elo(elo):
    text = "%+.0f" % elo
    return "0" if text in ("+0", "-0") else text


def signed_tenths(elo):
    text = "%+.1f" % elo
    return "0.0" if text in ("+0.0", "-0.0") else text


def lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def check_stats(doc, rows, text):
    stats = doc["stats"]
    m = re.match(r"Games: (\d+) of (\d+) READY\.", text[1])
    same("READY games", (stats["ready"], stats["games"]), (int(m[1]), int(m[2])))
    ended = ", ".join("%s %d" % (k, v) for k, v in stats["ends"].items() if v)
    same("how they ended", "How they ended: %s." % (ended or "none"), text[2])
    header = text.index(next(l for l in text if l.startswith("Player ")))
    players = {p["name"]: p for p in stats["players"]}
    for line in text[header + 1:header + 1 + len(players)]:
        f = line.split()
        p = players[f[0]]
        same("Stats of " + f[0], [
            str(p["games"]), str(p["wins"]), str(p["draws"]), str(p["losses"]),
            "-" if p["score_percent"] is None else "%.1f%%" % p["score_percent"],
            str(p["time_losses"]), str(p["illegal_moves"]), str(p["crashes"]),
            str(p["unknown"]), str(p["missed_openings"]),
            "-" if p["average_moves"] is None else "%.1f" % p["average_moves"],
            "-" if p["average_seconds"] is None else "%.0f" % round(p["average_seconds"])],
            f[1:])
        # The games of the CSV file, counted here, give the same figures.
        mine = [r for r in rows if r["status"] == "READY" and f[0] in (r["white"], r["black"])]
        wins = sum((r["result"] == "1-0") == (r["white"] == f[0]) and r["result"] in ("1-0", "0-1")
                   for r in mine)
        draws = sum(r["result"] == "1/2" for r in mine)
        losses = sum(r["result"] in ("1-0", "0-1", "0-0") for r in mine) - wins
        same("CSV games of " + f[0], [str(len(mine)), str(wins), str(draws), str(losses)], f[1:5])
        played = [int(r["plies"]) for r in mine if r["plies"] and
                  r["end"] not in ("not played (result given)", "refused or ended by the cluster")]
        if played:
            same("CSV moves of " + f[0], "%.1f" % (sum(played) / 2 / len(played)), f[11])
        seconds = [int(r["seconds"]) for r in mine if r["seconds"]]
        if seconds:
            same("CSV seconds of " + f[0], "%.0f" % round(sum(seconds) / len(seconds)), f[12])
    same("CSV rows", len(rows), stats["games"])
    for kind, count in stats["ends"].items():
        same("CSV games that ended by " + kind,
             sum(r["end"] == kind for r in rows if r["status"] == "READY"), count)
    pairs_line = [l for l in text if l.startswith("Game pairs with the colours reversed")]
    if stats["pairs"] is None:
        same("pairs line", pairs_line, [])
    else:
        p = stats["pairs"]
        same("pairs line", pairs_line[0],
             "Game pairs with the colours reversed, %s against %s: %s." %
             (p["side"], p["against"],
              ", ".join("%s %d" % (k, p[k]) for k in ("LL", "LD", "DD/WL", "WD", "WW"))))
    checked.append("Stats of %d players and %d games" % (len(players), len(rows)))


def check_standings(doc, rows):
    points = {}
    for r in rows:
        if r["status"] != "READY":
            continue
        for side, win in ((r["white"], "1-0"), (r["black"], "0-1")):
            points[side] = points.get(side, 0) + (
                1 if r["result"] == win else 0.5 if r["result"] == "1/2" else 0)
    for s in doc["standings"]:
        same("points of " + s["name"], s["points"], points.get(s["name"], 0))
    same("ranks", [s["rank"] for s in doc["standings"]], sorted(s["rank"] for s in doc["standings"]))
    checked.append("standings of %d players" % len(doc["standings"]))


def check_ratings(doc, text, h2h):
    ratings = doc["ratings"]
    same("Ratings heading", text[1], "Ratings from %d games, the players' mean at 0:" %
         ratings["games"])
    for line, p in zip(text[3:], ratings["players"]):
        f = line.split()
        if p["rated"]:
            same("rating of " + p["name"], [
                str(p["rank"]), p["name"], signed_elo(p["elo"]), "%.0f" % p["error"],
                str(p["games"]), percent(p["score"]), percent(p["draws"])], f[:7])
            # Ten digits are written: the ends agree to as many.
            same("interval of " + p["name"],
                 all(math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-6) for a, b in
                     ((p["low"], p["elo"] - p["error"]), (p["high"], p["elo"] + p["error"]))),
                 True)
        else:
            same("unrated " + p["name"], " ".join(f[:3]), "%s - -" % p["name"])
            same("why " + p["name"], line.endswith(p["why_not_rated"]), True)
    same("players rated", sum(p["rated"] for p in ratings["players"]),
         sum(1 for l in text[3:] if l and l.split()[0].isdigit()))
    pairs = {(h["first"], h["second"]): h for h in ratings["head_to_head"]}
    seen = 0
    for line in h2h:
        m = re.match(r"(\S+) - (\S+) +(\d+) +(\d+) +(\d+) +(\d+) +(\S+) +(\S+) +(\S+) +(\S+) +(\S+)$",
                     line)
        if not m:
            continue
        first, second = m[1], m[2]
        if (first, second) not in pairs:
            continue  # the same pair from the other side
        h = pairs[(first, second)]
        error = "-" if h["elo"] is None else "inf" if h["error"] is None else "%.1f" % h["error"]
        same("head to head %s - %s" % (first, second), [
            str(h["games"]), str(h["wins"]), str(h["draws"]), str(h["losses"]),
            percent(h["score"]), "-" if h["elo"] is None else signed_tenths(h["elo"]), error,
            percent(h["los"]), percent(h["draw_ratio"])], list(m.groups()[2:]))
        seen += 1
    same("head-to-head pairs", seen, len(pairs))
    checked.append("ratings of %d players, %d pairs head to head" %
                   (len(ratings["players"]), len(pairs)))


def check_sprt(doc, text):
    sprt = doc["sprt"]
    same("SPRT on", sprt["on"], True)
    m = re.match(r"LLR (\S+), bounds (\S+) and (\S+): (.*)\.$", text[3])
    same("LLR and bounds", ["%.2f" % sprt["llr"], "%.2f" % sprt["lower_bound"],
                            "%.2f" % sprt["upper_bound"]], [m[1], m[2], m[3]])
    decision = {"H0": "H0 accepted", "H1": "H1 accepted"}.get(sprt["decision"])
    if decision is not None:
        same("decision", decision, m[4])
    else:
        same("no decision", m[4] in ("no decision yet",
                                     "a bound is reached; the runner decides at its next look"),
             True)
    same("SPRT heading", text[1], "SPRT of %s against %s: elo0 %g, elo1 %g, alpha %g, beta %g" % (
        sprt["tested"], sprt["opponent"] or "the gauntlet's opponents", sprt["elo0"], sprt["elo1"],
        sprt["alpha"], sprt["beta"]))
    if sprt["form"] == "pentanomial":
        p = sprt["pairs"]
        same("SPRT pairs", text[2],
             "Pentanomial, %d game pairs by points: 0: %d, 1/2: %d, 1: %d, 3/2: %d, 2: %d" % (
                 sprt["pairs_counted"], p["LL"], p["LD"], p["DD/WL"], p["WD"], p["WW"]))
    else:
        same("SPRT games", text[2], "Trinomial, %d games: +%d =%d -%d" % (
            sprt["games_counted"], sprt["wins"], sprt["draws"], sprt["losses"]))
    checked.append("the SPRT (%s, LLR %.2f)" % (sprt["form"], sprt["llr"]))


def main(directory):
    with open(directory + "/results.json", encoding="utf-8") as f:
        doc = json.load(f)
    with open(directory + "/results.csv", newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    same("format", (doc["format"], doc["version"]), ("zorvane results", 1))
    t = doc["tourney"]
    same("games to play", t["games_to_play"], t["games_scheduled"] - t["games_played"])
    same("games played", t["games_played"], sum(r["status"] == "READY" for r in rows))
    check_stats(doc, rows, lines(directory + "/stats.txt"))
    check_standings(doc, rows)
    check_ratings(doc, lines(directory + "/ratings.txt"), lines(directory + "/h2h.txt"))
    try:
        sprt = lines(directory + "/sprt.txt")
    except FileNotFoundError:
        same("SPRT off", doc["sprt"], {"on": False})
    else:
        check_sprt(doc, sprt)
    for failure in failures:
        print(failure)
    if not failures:
        print("checked: " + "; ".join(checked))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
