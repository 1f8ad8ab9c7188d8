#!/usr/bin/env python3
"""Expected figures for StatsTest.cpp and RatingsSessionTest.cpp, computed
independently of the C++ code: plain Python, dense matrices, Newton's method
with Gauss-Jordan elimination, the covariance with the mean held fixed as
the pseudo-inverse (L + J/n)^-1 - J/n; the prior's virtual draws added to
the games as with_prior says. Run it and paste its output into the test
tables."""
import math

K = 400 / math.log(10)  # Elo per logit
Z95 = 1.959963984540054


def expected(d):
    return 1 / (1 + 10 ** (-d / 400))


def elo(s):
    return -400 * math.log10(1 / s - 1)


def head_to_head(w, d, l):
    n = w + d + l
    s = (w + d / 2) / n
    var = (w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * s ** 2) / n
    m = Z95 * math.sqrt(var / n)
    err = (elo(s + m) - elo(s - m)) / 2 if 0 < s - m and s + m < 1 else float("inf")
    los = 0.5 * (1 + math.erf((w - l) / math.sqrt(2 * (w + l))))
    return s, elo(s), err, los, d / n


def invert(a):
    n = len(a)
    m = [row[:] + [1.0 if i == j else 0.0 for j in range(n)] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        pv = m[c][c]
        m[c] = [x / pv for x in m[c]]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [row[n:] for row in m]


def fit(n, games):
    """games: (i, j, points of i, number of games). Ratings in logits,
    mean 0, and the information matrix at the maximum."""
    theta = [0.0] * n
    for _ in range(200):
        g = [0.0] * n
        h = [[0.0] * n for _ in range(n)]
        for i, j, pts, cnt in games:
            e = 1 / (1 + math.exp(theta[j] - theta[i]))
            g[i] += pts - cnt * e
            g[j] -= pts - cnt * e
            w = cnt * e * (1 - e)
            h[i][i] += w
            h[j][j] += w
            h[i][j] -= w
            h[j][i] -= w
        # The mean fixed: solve (H + J/n) d = g.
        hj = [[h[r][c] + 1 / n for c in range(n)] for r in range(n)]
        inv = invert(hj)
        step = [sum(inv[r][c] * g[c] for c in range(n)) for r in range(n)]
        # A step of more than two logits (players far apart, few games) is
        # shortened, so that Newton's method does not overshoot.
        largest = max(abs(s) for s in step)
        if largest > 2:
            step = [s * 2 / largest for s in step]
        theta = [t + s for t, s in zip(theta, step)]
        mean = sum(theta) / n
        theta = [t - mean for t in theta]
        if largest < 1e-13:
            break
    return theta, h


def errors_mean(h):
    n = len(h)
    inv = invert([[h[r][c] + 1 / n for c in range(n)] for r in range(n)])
    return [Z95 * math.sqrt(inv[i][i] - 1 / n) * K for i in range(n)]


def errors_anchor(h, a):
    keep = [i for i in range(len(h)) if i != a]
    inv = invert([[h[r][c] for c in keep] for r in keep])
    err = {i: Z95 * math.sqrt(inv[k][k]) * K for k, i in enumerate(keep)}
    err[a] = 0.0
    return [err[i] for i in range(len(h))]


def llr(scores, counts, elo0, elo1):
    if sum(counts) == 0:
        return 0.0
    counts = [c if c > 0 else 0.5 for c in counts]
    n = sum(counts)
    s = sum(c * x for c, x in zip(counts, scores)) / n
    var = sum(c * (x - s) ** 2 for c, x in zip(counts, scores)) / n
    s0, s1 = expected(elo0), expected(elo1)
    return n * (s1 - s0) * (2 * s - s0 - s1) / (2 * var)


def trinomial(w, d, l, elo0, elo1):
    return llr([0, 0.5, 1], [l, d, w], elo0, elo1)


def pentanomial(p, elo0, elo1):
    return llr([0, 0.25, 0.5, 0.75, 1], p, elo0, elo1)


def bounds(alpha, beta):
    return math.log(beta / (1 - alpha)), math.log((1 - beta) / alpha)


def first_decision(make_counts, form, elo0, elo1, alpha, beta):
    lo, hi = bounds(alpha, beta)
    for k in range(1, 10000):
        v = form(make_counts(k), elo0, elo1)
        if v >= hi:
            return k, "H1"
        if v <= lo:
            return k, "H0"
    return None


def with_prior(n, games, draws=0.5):
    """The games with the prior's virtual draws: every player gives draws
    virtual games drawn, shared among his opponents in proportion to his
    games against each; a pair takes the mean of what its two players give
    it."""
    total = [0.0] * n
    for i, j, pts, cnt in games:
        total[i] += cnt
        total[j] += cnt
    out = []
    for i, j, pts, cnt in games:
        v = draws / 2 * (cnt / total[i] + cnt / total[j])
        out.append((i, j, pts + v / 2, cnt + v))
    return out



def main():
    print("head to head +30 =40 -20: score %.6f elo %.6f error %.6f los %.6f draws %.6f"
          % head_to_head(30, 40, 20))
    print("head to head +3 =1 -0: score %.6f elo %.6f error %.6f los %.6f draws %.6f"
          % head_to_head(3, 1, 0))

    # The double round robin of four players in StatsTest.cpp:
    # (first, second, first's points, games).
    rr = [(0, 1, 1.5, 2), (0, 2, 1.0, 2), (0, 3, 2.0, 2),
          (1, 2, 1.0, 2), (1, 3, 1.5, 2), (2, 3, 0.5, 2)]
    theta, h = fit(4, rr)
    print("round robin, mean 0:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i, t * K, e))
    print("round robin, player 3 anchored at 2000:")
    for i, (t, e) in enumerate(zip(theta, errors_anchor(h, 3))):
        print("  player %d elo %.6f error %.6f" % (i, (t - theta[3]) * K + 2000, e))

    # The unratable case: players 2, 3 and 4 are rated from their own games.
    sub = [(0, 1, 1.5, 2), (0, 2, 0.5, 1), (1, 2, 1.0, 2)]
    theta, h = fit(3, sub)
    print("unratable case, players 2 3 4 among themselves:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i + 2, t * K, e))



    # The same double round robin with the prior.
    theta, h = fit(4, with_prior(4, rr))
    print("round robin with the prior, mean 0:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i, t * K, e))
    print("round robin with the prior, player 3 anchored at 2000:")
    for i, (t, e) in enumerate(zip(theta, errors_anchor(h, 3))):
        print("  player %d elo %.6f error %.6f" % (i, (t - theta[3]) * K + 2000, e))

    # The unratable case with the prior: players 0 to 5 are linked by games
    # and rated together; 6 has none; 7 and 8 are linked with nobody rated.
    unr = [(0, 1, 0.5, 1), (0, 2, 1.0, 1), (0, 3, 1.0, 1), (0, 4, 1.0, 1),
           (1, 2, 1.0, 1), (1, 3, 1.0, 1), (1, 4, 1.0, 1),
           (2, 3, 1.5, 2), (2, 4, 0.5, 1), (3, 4, 1.0, 2), (2, 5, 1.0, 1), (3, 5, 1.0, 1)]
    theta, h = fit(6, with_prior(6, unr))
    print("unratable case with the prior, players 0 to 5:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i, t * K, e))

    # A player who won every game, and one who lost every game, with the prior.
    sweep = [(0, 1, 1.0, 1), (0, 2, 1.0, 1), (0, 3, 1.0, 1),
             (1, 2, 1.5, 2), (1, 3, 0.5, 1), (2, 3, 1.0, 2)]
    theta, h = fit(4, with_prior(4, sweep))
    print("one unbeaten player with the prior:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i, t * K, e))
    chain = [(0, 1, 1.0, 1), (1, 2, 1.0, 1)]
    theta, h = fit(3, with_prior(3, chain))
    print("a beat b beat c with the prior:")
    for i, (t, e) in enumerate(zip(theta, errors_mean(h))):
        print("  player %d elo %.6f error %.6f" % (i, t * K, e))

    lo, hi = bounds(0.05, 0.05)
    print("bounds alpha 0.05 beta 0.05: %.6f %.6f" % (lo, hi))
    print("trinomial elo 0 10, +170 =100 -80: llr %.6f" % trinomial(170, 100, 80, 0, 10))
    print("trinomial elo 0 20, +400 =400 -400: llr %.6f" % trinomial(400, 400, 400, 0, 20))
    print("trinomial elo -5 5, +0 =0 -0: llr %.6f" % trinomial(0, 0, 0, -5, 5))
    print("pentanomial elo 0 10, [10 60 160 90 20]: llr %.6f" % pentanomial([10, 60, 160, 90, 20], 0, 10))
    print("pentanomial elo 0 20, [20 80 200 80 20]: llr %.6f" % pentanomial([20, 80, 200, 80, 20], 0, 20))
    print("every game won, elo 0 5: decided after %s" %
          (first_decision(lambda k: (k, 0, 0), lambda c, a, b: trinomial(*c, a, b), 0, 5, 0.05, 0.05),))
    print("every game drawn, elo 0 5: decided after %s" %
          (first_decision(lambda k: (0, k, 0), lambda c, a, b: trinomial(*c, a, b), 0, 5, 0.05, 0.05),))
    print("every pair won, elo 0 5: decided after %s pairs" %
          (first_decision(lambda k: [0, 0, 0, 0, k], pentanomial, 0, 5, 0.05, 0.05),))
    print("every game won, elo 0 50: decided after %s" %
          (first_decision(lambda k: (k, 0, 0), lambda c, a, b: trinomial(*c, a, b), 0, 50, 0.05, 0.05),))
    print("every pair won, elo 0 50: decided after %s pairs" %
          (first_decision(lambda k: [0, 0, 0, 0, k], pentanomial, 0, 50, 0.05, 0.05),))

    # The gauntlet of RatingsSessionTest.cpp: Alpha against Beta +1 =1,
    # against Gamma +1 -1, against Delta +1 =1, as Ratings prints it (with the
    # prior, as every tourney's ratings are).
    g = [(0, 1, 1.5, 2), (0, 2, 1.0, 2), (0, 3, 1.5, 2)]
    theta, h = fit(4, with_prior(4, g))
    print("gauntlet, mean 0 (whole Elo):")
    for name, t, e in zip(["Alpha", "Beta", "Gamma", "Delta"], theta, errors_mean(h)):
        print("  %-6s %+.0f %.0f" % (name, t * K, e))
    for name, (w, d, l) in [("Beta", (1, 1, 0)), ("Gamma", (1, 0, 1)), ("Delta", (1, 1, 0))]:
        s, e, err, los, dr = head_to_head(w, d, l)
        print("  Alpha - %-6s elo %+.1f error %s los %.1f%% draws %.1f%%"
              % (name, e, "inf" if err == float("inf") else "%.1f" % err, los * 100, dr * 100))

    # The match of RatingsSessionTest.cpp that Alpha won 7-0, as Ratings prints
    # it (with the prior).
    theta, h = fit(2, with_prior(2, [(0, 1, 7.0, 7)]))
    print("match 7-0 with the prior (whole Elo):")
    for name, t, e in zip(["Alpha", "Beta"], theta, errors_mean(h)):
        print("  %-6s %+.0f %.0f" % (name, t * K, e))


if __name__ == "__main__":
    main()
