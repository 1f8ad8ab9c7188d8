#!/usr/bin/env python3
"""How honest the ratings' 95% errors are with the prior's virtual draws
(src/stats/RatingFit.h): plays round robins of players of known strength,
rates each tourney as Ratings does (the players' mean at 0, the virtual
draws added as the README says) and counts, per player, how often the
interval elo +/- error held his true rating less the true mean. Prints one
line per tourney kind and number of virtual games per player: the share of
tourneys whose interval held each player's rating, the mean width of the
interval (twice the error) and the mean error of the rating (bias).

Games are drawn from the logistic model with draws: at expected score E a
game is drawn with probability 0.3 * 4 E (1 - E), won with E less half
of that. Plain Python: the fit of tests/unit/ratings_expected.py, which
computes the unit tests' expected ratings independently of the C++ code.
Runs for a few seconds. Usage: bench/ratings_prior.py [tourneys]"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "unit"))
from ratings_expected import K, errors_mean, fit, with_prior  # noqa: E402


def rate(n, pairs, draws):
    """pairs: {(i, j): (points of i, games)}. Elo and 95% errors, the mean
    at 0, with draws virtual games per player."""
    games = [(i, j, p, c) for (i, j), (p, c) in pairs.items()]
    theta, h = fit(n, with_prior(n, games, draws))
    return [t * K for t in theta], errors_mean(h)


def game(a, b, rng):
    e = 1 / (1 + 10 ** ((b - a) / 400))
    drawn = 0.3 * 4 * e * (1 - e)
    u = rng.random()
    return 1.0 if u < e - drawn / 2 else 0.5 if u < e + drawn / 2 else 0.0


def trial(true, rounds, draws, tourneys, seed=1):
    rng = random.Random(seed)
    n = len(true)
    mean = sum(true) / n
    held, width, bias = [0] * n, [0.0] * n, [0.0] * n
    for _ in range(tourneys):
        pairs = {(i, j): (sum(game(true[i], true[j], rng) for _ in range(rounds)), rounds)
                 for i in range(n) for j in range(i + 1, n)}
        elo, error = rate(n, pairs, draws)
        for i in range(n):
            held[i] += abs(elo[i] - (true[i] - mean)) <= error[i]
            width[i] += 2 * error[i]
            bias[i] += elo[i] - (true[i] - mean)
    return ([h / tourneys for h in held], [w / tourneys for w in width],
            [b / tourneys for b in bias])


def main(tourneys):
    kinds = [([-150, -50, 50, 150], 2), ([-300, -100, 100, 300], 2),
             ([-300, -100, 100, 300], 10), ([-600, -200, 200, 600], 2),
             ([-600, -200, 200, 600], 10), ([0, 0, 0, 0], 2),
             ([-100, -50, 0, 0, 50, 100], 4)]
    print("true ratings, games a pair, virtual games a player: share held | width | bias")
    for true, rounds in kinds:
        for draws in (0.5, 1, 2):
            held, width, bias = trial(true, rounds, draws, tourneys)
            print("%-28s %2d  %-3g  %s | %s | %s" % (
                true, rounds, draws, " ".join("%.2f" % x for x in held),
                " ".join("%.0f" % x for x in width), " ".join("%+.0f" % x for x in bias)))


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 400)
