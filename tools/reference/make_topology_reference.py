#!/usr/bin/env python3
"""Expected ideal and standard-value pads of every topology, for the C++ tests, by brute force.

Worked out from the rules alone, not by calling the program or reading its formulas:

- The ideal values come from the image parameters of a symmetric-or-not lossy two-port (see
  design()), in Decimal with 50 significant digits, so the square roots and powers are good to
  far more digits than a double carries. Every design is then checked by nodal analysis in
  exact fractions of those decimals: loss and both port impedances within 1e-12 relative, at
  equal and unequal impedances, at the minimum loss and just above it.
- Part values, their sums and parallel combinations are exact fractions (the achievable values
  and the candidate rule are those of make_stdvalues_reference.py, imported from it).
- Every combination of candidates is solved by nodal analysis in exact fractions, so the
  impedances and reflection coefficients are exact rationals; losses and return losses are
  their logarithms in 50-digit Decimal. Comparisons in the ranking are therefore exact, apart
  from the logarithm, which is good to about 1e-48 dB.
- The tolerance corners are enumerated part by part, also exactly, for the printed choices.

The balanced pads (H, O) are solved as floating networks: the source between the two input
terminals, the load between the two output terminals, no ground.

Run from the repository root (about three minutes, most of it the E192 pairs):

    python3 tools/reference/make_topology_reference.py

It prints the rows to paste into the tests, then the checks it made; any failed check stops it.
"""

import bisect
import itertools
import os
import sys
import time
from decimal import Decimal, getcontext
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_stdvalues_reference as symref  # noqa: E402  (the symmetric reference, same rules)

getcontext().prec = 50
D = Decimal

GOOD_RL_DB = D(20)
RL_MARGIN_DB = D("1e-9")
LOSS_WINDOW_DB = D("0.001")
# Decisions that float arithmetic could take the other way are reported when this close.
FRAGILE_DB = D("1e-9")


def dec(x):
    """A float, int, Fraction or Decimal as a Decimal; floats exactly as stored."""
    if isinstance(x, Fraction):
        return D(x.numerator) / D(x.denominator)
    return D(x)


def log10_of(q):
    """log10 of a positive Fraction, in Decimal."""
    return (D(q.numerator).log10() - D(q.denominator).log10())


# ---------------------------------------------------------------------------------------------
# Topologies. Each position: its role (what the tie-break reads) and how many physical
# resistors stand for it. The netlist places them; node 0 is the reference (ground, or the
# lower input terminal of a balanced pad).

TOPOLOGIES = {
    "pi": {"id": "Pi", "roles": ["shunt", "series", "shunt"], "resistors": [1, 1, 1]},
    "t": {"id": "T", "roles": ["series", "shunt", "series"], "resistors": [1, 1, 1]},
    "bridged-t": {"id": "BridgedT", "roles": ["series", "series", "bridge", "shunt"],
                  "resistors": [1, 1, 1, 1]},
    "h": {"id": "H", "roles": ["series", "shunt", "series"], "resistors": [2, 1, 2]},
    "o": {"id": "O", "roles": ["shunt", "series", "shunt"], "resistors": [1, 2, 1]},
    "min-loss": {"id": "MinLoss", "roles": ["series", "shunt"], "resistors": [1, 1]},
}


def netlist(topo, z1, z2):
    """(node count, [(position, node a, node b)] one per physical resistor, in port, out port)."""
    if topo == "pi":
        return 3, [(0, 1, 0), (1, 1, 2), (2, 2, 0)], (1, 0), (2, 0)
    if topo == "t":
        return 4, [(0, 1, 2), (1, 2, 0), (2, 2, 3)], (1, 0), (3, 0)
    if topo == "bridged-t":
        return 4, [(0, 1, 2), (1, 2, 3), (2, 1, 3), (3, 2, 0)], (1, 0), (3, 0)
    if topo == "h":
        # 0 lower input, 1 upper input, 2 upper junction, 3 lower junction, 4/5 upper/lower out
        return 6, [(0, 1, 2), (0, 0, 3), (1, 2, 3), (2, 2, 4), (2, 3, 5)], (1, 0), (4, 5)
    if topo == "o":
        # 0 lower input, 1 upper input, 2 upper output, 3 lower output
        return 4, [(0, 1, 0), (1, 1, 2), (1, 0, 3), (2, 2, 3)], (1, 0), (2, 3)
    if topo == "min-loss":
        # the series arm on the higher-impedance side, the shunt across the lower
        if z1 > z2:
            return 3, [(0, 1, 2), (1, 2, 0)], (1, 0), (2, 0)
        return 3, [(0, 1, 2), (1, 1, 0)], (1, 0), (2, 0)
    raise ValueError(topo)


def solve_nodes(n, branches, inject):
    """Node voltages (node 0 at 0) of conductances [(a, b, g)] and injected currents {node: i}."""
    m = n - 1
    a = [[Fraction(0)] * (m + 1) for _ in range(m)]
    for x, y, g in branches:
        if x:
            a[x - 1][x - 1] += g
        if y:
            a[y - 1][y - 1] += g
        if x and y:
            a[x - 1][y - 1] -= g
            a[y - 1][x - 1] -= g
    for node, i in inject.items():
        if node:
            a[node - 1][m] += i
    for c in range(m):
        p = next(r for r in range(c, m) if a[r][c] != 0)
        a[c], a[p] = a[p], a[c]
        for r in range(c + 1, m):
            if a[r][c] != 0:
                f = a[r][c] / a[c][c]
                a[r] = [u - f * v for u, v in zip(a[r], a[c])]
    v = [Fraction(0)] * m
    for r in range(m - 1, -1, -1):
        s = a[r][m] - sum(a[r][k] * v[k] for k in range(r + 1, m))
        v[r] = s / a[r][r]
    return [Fraction(0)] + v


def analyse(topo, z1, z2, resistors):
    """Exact figures of a pad of the given physical resistor values (netlist order), between a
    source of z1 and a load of z2. The source EMF is 1 V; powers are scaled to 1 W available."""
    n, slots, (ip, im), (op, om) = netlist(topo, z1, z2)
    z1, z2 = Fraction(z1), Fraction(z2)
    rb = [(a, b, 1 / r) for (_, a, b), r in zip(slots, resistors)]
    ports = [(ip, im, 1 / z1), (op, om, 1 / z2)]
    fwd = solve_nodes(n, rb + ports, {ip: 1 / z1, im: -1 / z1})
    vin, vout = fwd[ip] - fwd[im], fwd[op] - fwd[om]
    zin = vin * z1 / (1 - vin)
    rev = solve_nodes(n, rb + ports, {op: 1 / z2, om: -1 / z2})
    vo = rev[op] - rev[om]
    zout = vo * z2 / (1 - vo)
    scale = 4 * z1  # EMF squared for 1 W available
    delivered = vout * vout / z2 * scale
    watts = [(fwd[a] - fwd[b]) ** 2 / r * scale for (_, a, b), r in zip(slots, resistors)]
    return {
        "delivered": delivered,  # also the transducer gain
        "zin": zin,
        "zout": zout,
        "gin": (zin - z1) / (zin + z1),
        "gout": (zout - z2) / (zout + z2),
        "watts": watts,
    }


def loss_db(delivered):
    return -10 * log10_of(delivered)


def rl_db(gamma):
    return None if gamma == 0 else -20 * log10_of(abs(gamma))  # None: a perfect match


def transducer_ratio(topo, z1, z2, resistors):
    """Delivered over available power only: one solve, for the tolerance corners."""
    n, slots, (ip, im), (op, om) = netlist(topo, z1, z2)
    z1, z2 = Fraction(z1), Fraction(z2)
    rb = [(a, b, 1 / r) for (_, a, b), r in zip(slots, resistors)]
    v = solve_nodes(n, rb + [(ip, im, 1 / z1), (op, om, 1 / z2)], {ip: 1 / z1, im: -1 / z1})
    vout = v[op] - v[om]
    return vout * vout / z2 * 4 * z1


# ---------------------------------------------------------------------------------------------
# Ideal values.
#
# A matched pad is image-terminated at both ends, so its open-circuit impedances are
#   z11 = Z1 coth g, z22 = Z2 coth g, z12 = sqrt(Z1 Z2) / sinh g
# and its short-circuit admittances
#   y11 = coth g / Z1, y22 = coth g / Z2, -y12 = 1 / (sqrt(Z1 Z2) sinh g),
# with the power ratio N = 10^(L/10) = e^(2g): coth g = (N+1)/(N-1), sinh g = (N-1)/(2 sqrt N).
# T (series a, shunt c, series b): z11 = a + c, z22 = b + c, z12 = c.
# pi (shunt p, series s, shunt q): y11 = 1/p + 1/s, y22 = 1/q + 1/s, -y12 = 1/s.
# An arm comes out negative below cosh g = sqrt(Zhigh/Zlow), which gives Lmin; there the T's
# arm on the low side and the pi's shunt on the high side vanish and both become the L section:
#   R1 = sqrt(Zh (Zh - Zl)) in series on the high side, R2 = Zl sqrt(Zh / (Zh - Zl)) across
#   the low side, from R1 + R2 || Zl = Zh and R2 || (R1 + Zh) = Zl.
# Bridged T (arms Z): with bridge B and shunt S, B S = Z^2 keeps both ports at Z for any B and
# the voltage ratio is 1 + B/Z, so B = Z (K - 1), S = Z / (K - 1), K = 10^(L/20).
# H and O: T and pi with each series arm split into equal halves, one per line.


def lmin_db(z1, z2):
    zh, zl = max(dec(z1), dec(z2)), min(dec(z1), dec(z2))
    r = zh / zl
    return 20 * (r.sqrt() + (r - 1).sqrt()).log10()


def design(topo, z1, z2, loss):
    """Ideal position values, Decimal; loss is ignored by min-loss."""
    Z1, Z2 = dec(z1), dec(z2)
    if topo == "min-loss":
        zh, zl = max(Z1, Z2), min(Z1, Z2)
        return [(zh * (zh - zl)).sqrt(), zl * (zh / (zh - zl)).sqrt()]
    N = D(10) ** (dec(loss) / 10)
    coth = (N + 1) / (N - 1)
    sinh = (N - 1) / (2 * N.sqrt())
    zm = (Z1 * Z2).sqrt()
    if topo in ("t", "h"):
        c = zm / sinh
        a, b = Z1 * coth - c, Z2 * coth - c
        return [a, c, b] if topo == "t" else [a / 2, c, b / 2]
    if topo in ("pi", "o"):
        s = zm * sinh
        p = 1 / (coth / Z1 - 1 / s)
        q = 1 / (coth / Z2 - 1 / s)
        return [p, s, q] if topo == "pi" else [p, s / 2, q]
    if topo == "bridged-t":
        assert Z1 == Z2
        k = N.sqrt()
        return [Z1, Z1, Z1 * (k - 1), Z1 / (k - 1)]
    raise ValueError(topo)


def physical(topo, values):
    """Position values to physical resistor values, netlist order."""
    counts = TOPOLOGIES[topo]["resistors"]
    return [v for v, c in zip(values, counts) for _ in range(c)]


def verify_designs():
    """Each design, solved exactly, loses L and matches both ports."""
    checked = 0

    def check(topo, z1, z2, loss, values, want_loss):
        nonlocal checked
        f = analyse(topo, z1, z2, [Fraction(v) for v in physical(topo, values)])
        got = loss_db(f["delivered"])
        assert abs(got - want_loss) <= D("1e-12") * want_loss, (topo, z1, z2, loss, got)
        assert abs(dec(f["zin"]) - dec(z1)) <= D("1e-12") * dec(z1), (topo, z1, z2, loss, "zin")
        assert abs(dec(f["zout"]) - dec(z2)) <= D("1e-12") * dec(z2), (topo, z1, z2, loss, "zout")
        checked += 1

    impedances = [(50, 50), (600, 600), (75, 50), (50, 75), (600, 150), (150, 600), (1, 1e6)]
    for z1, z2 in impedances:
        lm = lmin_db(z1, z2)
        losses = [D("0.01"), D(3), D(10), D(40)] + ([lm + D("1e-6"), lm + D("0.1")] if lm else [])
        for loss in losses:
            if loss <= lm:
                continue
            for topo in ("pi", "t", "h", "o") + (("bridged-t",) if z1 == z2 else ()):
                values = design(topo, z1, z2, loss)
                assert all(v > 0 for v in values), (topo, z1, z2, loss)
                check(topo, z1, z2, loss, values, loss)
        if z1 != z2:
            ml = design("min-loss", z1, z2, None)
            check("min-loss", z1, z2, None, ml, lm)
            # at Lmin the T and pi come down to the L section: one arm gone, the others equal it
            # (a hair above, where the pi's vanishing shunt conductance is not exactly 0)
            hi_in = z1 > z2
            at = lm + D("1e-30")
            t = design("t", z1, z2, at)
            p = design("pi", z1, z2, at)
            tiny = D("1e-25")
            assert 0 < t[2 if hi_in else 0] < tiny * ml[0], "T arm at Lmin"
            assert abs(t[0 if hi_in else 2] - ml[0]) < tiny * ml[0], "T series at Lmin"
            assert abs(t[1] - ml[1]) < tiny * ml[1], "T shunt at Lmin"
            assert 0 < 1 / p[0 if hi_in else 2] < tiny / ml[1], "pi shunt at Lmin"
            assert abs(p[1] - ml[0]) < tiny * ml[0], "pi series at Lmin"
            assert abs(p[2 if hi_in else 0] - ml[1]) < tiny * ml[1], "pi shunt at Lmin"
            # the designs themselves, with the vanishing arm 1e-30-ish, still match
            for topo in ("t", "pi", "h", "o"):
                check(topo, z1, z2, at, design(topo, z1, z2, at), at)
            # and below Lmin the arm goes negative
            t = design("t", z1, z2, lm - D("1e-6"))
            p = design("pi", z1, z2, lm - D("1e-6"))
            assert t[2 if hi_in else 0] < 0 and p[0 if hi_in else 2] < 0, "below Lmin"
    # the closed forms of the symmetric reference
    for z, loss in ((50, 10), (600, 3), (75, 20)):
        p = design("pi", z, z, loss)
        t = design("t", z, z, loss)
        ps, pr = symref.ideal("pi", z, loss)
        ts, tr = symref.ideal("t", z, loss)
        pairs = ((p[0], ps), (p[1], pr), (p[2], ps), (t[0], tr), (t[1], ts), (t[2], tr))
        for mine, theirs in pairs:
            assert abs(float(mine) - theirs) <= 1e-12 * theirs, (z, loss, mine, theirs)
    return checked


# ---------------------------------------------------------------------------------------------
# The search.

_BUILDS = {}


def builds_of(series, pairs):
    key = (series, pairs)
    if key not in _BUILDS:
        _BUILDS[key] = symref.achievable(series, pairs)
    return _BUILDS[key]


def parts_of(build):
    _, mode, first, second = build
    return [first] if mode == "single" else [first, second]


def build_value(mode, parts):
    if mode == "parallel":
        return 1 / sum(1 / p for p in parts)
    return sum(parts)


def measure(case, builds):
    topo, z1, z2 = case["topo"], case["z1"], case["z2"]
    info = TOPOLOGIES[topo]
    values = [b[0] for b in builds]
    f = analyse(topo, z1, z2, physical(topo, values))
    worse = max(abs(f["gin"]), abs(f["gout"]))
    loss = loss_db(f["delivered"])
    parts = sum(n * (1 if b[1] == "single" else 2) for n, b in zip(info["resistors"], builds))
    shunts = [v for v, r in zip(values, info["roles"]) if r == "shunt"]
    others = [v for v, r in zip(values, info["roles"]) if r != "shunt"]
    return {
        "builds": builds,
        "f": f,
        "loss": loss,
        "error": loss - case["target"],
        "worse_gamma": worse,
        "worse_rl": rl_db(worse),
        "rl_in": rl_db(f["gin"]),
        "rl_out": rl_db(f["gout"]),
        "tie": (parts, shunts, others),
    }


def good(c):
    return c["worse_rl"] is None or c["worse_rl"] >= GOOD_RL_DB - RL_MARGIN_DB


def rank(choices, top, notes):
    """The selection loop; notes collects the decisions a float could take the other way."""
    ranked = []
    for group in (True, False):
        rest = [c for c in choices if good(c) == group]
        while rest and len(ranked) < top:
            smallest = min(abs(c["error"]) for c in rest)
            edge = smallest + LOSS_WINDOW_DB
            near = [c for c in rest if abs(c["error"]) <= edge]
            pick = min(near, key=lambda c: (c["worse_gamma"], c["tie"]))
            n = len(ranked) + 1
            for c in rest:
                if c is not pick and abs(abs(c["error"]) - edge) < FRAGILE_DB:
                    notes.append("rank %d: %s has |loss error| within 1e-9 dB of the window edge"
                                 % (n, describe(c)))
            for c in near:
                if c is pick:
                    continue
                if c["worse_gamma"] == pick["worse_gamma"]:
                    notes.append("rank %d: exactly the same worse return loss as %s; the "
                                 "tie-break decides" % (n, describe(c)))
                elif abs(dec(c["worse_gamma"]) / dec(pick["worse_gamma"]) - 1) < FRAGILE_DB:
                    notes.append("rank %d: worse return loss within 1e-9 relative of %s"
                                 % (n, describe(c)))
            ranked.append(pick)
            rest.remove(pick)
    for c in choices:
        if c["worse_rl"] is not None and abs(c["worse_rl"] - GOOD_RL_DB) < FRAGILE_DB:
            notes.append("%s: worse return loss %s dB, on the 20 dB line (counted %s)"
                         % (describe(c), fmt(c["worse_rl"]), "good" if good(c) else "poor"))
    return ranked


def describe(c):
    out = []
    for b in c["builds"]:
        _, mode, first, second = b
        if mode == "single":
            out.append("%g" % float(first))
        else:
            out.append("%g%s%g" % (float(first), "+" if mode == "series" else "||", float(second)))
    return "/".join(out)


def search(case, top=10, symmetric=False, notes=None):
    topo = case["topo"]
    builds = builds_of(case["series"], case["pairs"])
    if notes is not None:
        values = [b[0] for b in builds]
        for i, v in enumerate(case["ideal"]):
            x = Fraction(v)
            k = bisect.bisect_left(values, x)
            near = min(abs(values[j] - x) / x for j in (k - 1, k) if 0 <= j < len(values))
            if near == 0:
                notes.append("R%d: the ideal is exactly an achievable value, so a candidate at "
                             "or above it; an ideal a hair higher would take it below" % (i + 1))
            elif near < Fraction(1, 10**12):
                notes.append("R%d: the ideal within %.1e of an achievable value: rounding "
                             "decides its candidates" % (i + 1, float(near)))
    cands = [symref.candidates(builds, Fraction(v), case["pairs"]) for v in case["ideal"]]
    if symmetric:
        # the classic pad: R1 and R3 of the same parts
        assert topo in ("pi", "t") and case["z1"] == case["z2"]
        combos = [(a, b, a) for a in cands[0] for b in cands[1]]
    else:
        combos = itertools.product(*cands)
    choices = [measure(case, list(c)) for c in combos]
    return rank(choices, top, notes if notes is not None else []), len(choices)


def corners(case, choice):
    """Lowest and highest loss with every physical part off by +/- the tolerance on its own."""
    topo = case["topo"]
    tol = Fraction(str(symref.OWN_TOLERANCE[case["series"]])) / 100
    counts = TOPOLOGIES[topo]["resistors"]
    resistors = [b for b, n in zip(choice["builds"], counts) for _ in range(n)]
    flat = [(i, p) for i, b in enumerate(resistors) for p in parts_of(b)]
    lo = hi = None
    for signs in itertools.product((-1, 1), repeat=len(flat)):
        parts = [[] for _ in resistors]
        for (i, p), s in zip(flat, signs):
            parts[i].append(p * (1 + s * tol))
        values = [build_value(b[1], ps) for b, ps in zip(resistors, parts)]
        r = transducer_ratio(topo, case["z1"], case["z2"], values)
        lo = r if lo is None or r < lo else lo
        hi = r if hi is None or r > hi else hi
    # least power delivered: most loss
    return loss_db(hi), loss_db(lo), len(flat)


# ---------------------------------------------------------------------------------------------
# Cross-checks on every ranked choice.


def ladder(topo, z1, z2, values):
    """Delivered power ratio, Zin, Zout of pi, T and the L section by series and parallel
    reduction: a second method beside the nodal analysis."""
    z1, z2 = Fraction(z1), Fraction(z2)

    def par(a, b):
        return a * b / (a + b)

    # elements from input to output: ("s", R) series, ("p", R) shunt
    if topo == "pi":
        els = [("p", values[0]), ("s", values[1]), ("p", values[2])]
    elif topo == "t":
        els = [("s", values[0]), ("p", values[1]), ("s", values[2])]
    elif topo == "min-loss":
        els = [("s", values[0]), ("p", values[1])]
        if z1 < z2:
            els.reverse()
    else:
        raise ValueError(topo)

    def look(els, term):
        z = term
        for kind, r in reversed(els):
            z = z + r if kind == "s" else par(z, r)
        return z

    zin = look(els, z2)
    zout = look(list(reversed(els)), z1)
    # voltage through the ladder, input to output, EMF 1 V
    v = zin / (zin + z1)
    for i, (kind, r) in enumerate(els):
        if kind == "s":
            rest = look(els[i + 1:], z2)
            v = v * rest / (rest + r)
    return v * v / z2 * 4 * z1, zin, zout


def check_choice(case, c):
    topo, z1, z2 = case["topo"], case["z1"], case["z2"]
    f = c["f"]
    # power: every watt available is delivered, dissipated or reflected
    total = f["delivered"] + sum(f["watts"]) + f["gin"] ** 2
    assert total == 1, (case["name"], describe(c), total)
    values = [b[0] for b in c["builds"]]
    if topo in ("pi", "t", "min-loss"):
        got = ladder(topo, z1, z2, values)
        assert got == (f["delivered"], f["zin"], f["zout"]), (case["name"], describe(c))
    if topo in ("h", "o"):
        # the balanced pad does what its unbalanced form with whole series arms does
        twin = "t" if topo == "h" else "pi"
        whole = [v * (2 if r == "series" else 1) for v, r in zip(values, TOPOLOGIES[topo]["roles"])]
        g = analyse(twin, z1, z2, whole)
        assert (g["delivered"], g["zin"], g["zout"]) == (f["delivered"], f["zin"], f["zout"])
        # and the two resistors of a balanced position take the same power
        w = f["watts"]
        pairs = [(0, 1), (3, 4)] if topo == "h" else [(1, 2)]
        assert all(w[a] == w[b] for a, b in pairs)
    if z1 == z2 and topo in ("pi", "t", "bridged-t", "h", "o"):
        # between equal impedances a pad turned end for end works the same
        back = {"pi": [2, 1, 0], "t": [2, 1, 0], "h": [2, 1, 0], "o": [2, 1, 0],
                "bridged-t": [1, 0, 2, 3]}[topo]
        g = analyse(topo, z1, z2, physical(topo, [values[i] for i in back]))
        assert g["delivered"] == f["delivered"] and g["zin"] == f["zout"]


# ---------------------------------------------------------------------------------------------
# Output.

MODES = {"single": "PartsMode::Single", "series": "PartsMode::Series",
         "parallel": "PartsMode::Parallel"}
INF = "1e300"


def fmt(x):
    return INF if x is None else "%.15g" % float(x)


def cpp_build(b):
    if b is None:
        return "{PartsMode::Single, 0.0, 0.0}"
    second = float(b[3]) if b[3] is not None else 0.0
    return "{%s, %r, %r}" % (MODES[b[1]], float(b[2]), second)


def cpp_case(case):
    return "Topology::%s, %r, %r, %r" % (TOPOLOGIES[case["topo"]]["id"], float(case["z1"]),
                                         float(case["z2"]), float(case["loss"] or 0.0))


def cpp_row(case, n, c):
    builds = list(c["builds"]) + [None] * (4 - len(c["builds"]))
    return "    {%s, ESeries::%s, %s, %d, {{%s}}, %s, %s, %s, %s, %s}," % (
        cpp_case(case), case["series"], "true" if case["pairs"] else "false", n,
        ", ".join(cpp_build(b) for b in builds), fmt(c["loss"]), fmt(c["rl_in"]),
        fmt(c["rl_out"]), fmt(c["loss_min"]), fmt(c["loss_max"]))


def make_case(topo, z1, z2, loss, series, pairs, note=""):
    z1, z2 = float(z1), float(z2)
    lm = lmin_db(z1, z2)
    case = {"topo": topo, "z1": z1, "z2": z2, "loss": loss, "series": series, "pairs": pairs,
            "note": note, "lmin": lm}
    case["ideal"] = design(topo, z1, z2, loss)
    case["target"] = lm if topo == "min-loss" else dec(loss)
    case["name"] = "%s %g->%g %s %s%s" % (topo, z1, z2, "Lmin" if loss is None else "%g dB" % loss,
                                          series, " pairs" if pairs else "")
    for v in case["ideal"]:
        assert 1 <= v <= 10**7, (case["name"], v)
    return case


CASES = [
    # topology, Z1, Z2, loss (None: the minimum), series, pairs, why
    ("pi", 50, 50, 10.0, "E24", False, "as the symmetric reference"),
    ("pi", 75, 75, 3.0, "E96", True, "as the symmetric reference"),
    ("pi", 50, 75, 10.0, "E24", False, ""),
    ("pi", 75, 50, 10.0, "E24", False, ""),
    ("pi", 75, 50, 6.0, "E96", True, ""),
    ("pi", 75, 50, 5.75, "E48", False, "just above Lmin: the input shunt near 21 kOhm"),
    ("pi", 100000, 100000, 10.0, "E12", False, "150k/120k/150k reflects exactly 1/10"),
    ("t", 50, 50, 6.0, "E12", True, "as the symmetric reference"),
    ("t", 600, 600, 20.0, "E48", False, "as the symmetric reference"),
    ("t", 75, 50, 10.0, "E24", False, ""),
    ("t", 50, 75, 12.0, "E96", True, ""),
    ("t", 50, 75, 5.9, "E24", False, "just above Lmin: the input arm 1.02 Ohm, one part below"),
    ("bridged-t", 50, 50, 20.0, "E24", False, ""),
    ("bridged-t", 50, 50, 20.0, "E96", True, ""),
    ("bridged-t", 600, 600, 6.0, "E12", False, ""),
    ("h", 600, 600, 20.0, "E24", False, ""),
    ("h", 75, 50, 10.0, "E24", True, "10 parts: 1024 corners"),
    ("h", 50, 75, 7.0, "E12", False, ""),
    ("o", 600, 600, 10.0, "E12", False, ""),
    ("o", 75, 50, 10.0, "E48", False, ""),
    ("o", 50, 75, 8.0, "E24", True, ""),
    ("o", 600, 150, 12.0, "E96", False, ""),
    ("o", 75, 50, 10.0, "E192", True, "the densest candidates"),
    ("min-loss", 75, 50, None, "E24", False, ""),
    ("min-loss", 50, 75, None, "E96", True, ""),
    ("min-loss", 600, 150, None, "E12", False, ""),
    ("min-loss", 150, 600, None, "E24", True, ""),
    ("min-loss", 600, 150, None, "E192", True, ""),
]

DISSIPATION_CASES = {0, 3, 7, 10, 12, 15, 16, 19, 22, 23, 24}  # indices into CASES


def main():
    t0 = time.time()
    checked = verify_designs()
    cases = [make_case(*c) for c in CASES]
    results = []
    for case in cases:
        t = time.time()
        notes = []
        ranked, total = search(case, 10, notes=notes)
        for n, c in enumerate(ranked[:3], 1):
            c["loss_min"], c["loss_max"], c["parts_total"] = corners(case, c)
        for c in ranked:
            check_choice(case, c)
        results.append((case, ranked, total, notes))
        print("// %-36s %5d combinations, %.1f s" % (case["name"], total, time.time() - t),
              file=sys.stderr)

    print("// Standard-value search, every position on its own; top 3 of each case.")
    print("// topology, Z1, Z2, loss (0: none asked, the minimum), series, pairs, rank, builds,")
    print("// loss, return loss in, return loss out, loss min, loss max. %s is an infinite return"
          % INF)
    print("// loss (a perfect match).")
    for case, ranked, total, notes in results:
        print("    // %s: %d combinations%s" % (case["name"], total,
                                                 "; " + case["note"] if case["note"] else ""))
        for n, c in enumerate(ranked[:3], 1):
            print(cpp_row(case, n, c))

    print()
    print("// Ideal position values (R1..R4, 0 where unused); the trailing comment is Lmin.")
    for case in cases:
        vals = [float(v) for v in case["ideal"]] + [0.0] * (4 - len(case["ideal"]))
        print("    {%s, {%s}}, // Lmin %.15g dB"
              % (cpp_case(case), ", ".join("%.15g" % v for v in vals), case["lmin"]))
    print("// Lmin by impedances: Z1, Z2, dB")
    seen = set()
    for case in cases:
        key = (case["z1"], case["z2"])
        if key not in seen:
            seen.add(key)
            print("    {%r, %r, %.15g}," % (case["z1"], case["z2"], case["lmin"]))

    print()
    print("// Watts in each physical resistor (each of a balanced position's two) for 1 W")
    print("// available, rank 1; the comment has the watts delivered to the load and reflected.")
    for i in sorted(DISSIPATION_CASES):
        case, ranked, _, _ = results[i]
        c = ranked[0]
        f = c["f"]
        counts = TOPOLOGIES[case["topo"]]["resistors"]
        per_position, k = [], 0
        for n in counts:
            per_position.append(f["watts"][k])
            k += n
        per_position += [0] * (4 - len(per_position))
        print("    {%s, ESeries::%s, %s, {%s}}, // load %s, reflected %s" % (
            cpp_case(case), case["series"], "true" if case["pairs"] else "false",
            ", ".join("%.15g" % float(w) for w in per_position), fmt(f["delivered"]),
            fmt(f["gin"] ** 2)))

    print()
    print("// Rank 1: Zin, Zout, VSWR in, VSWR out")
    for case, ranked, _, _ in results:
        f = ranked[0]["f"]
        vswr = [(1 + abs(g)) / (1 - abs(g)) for g in (f["gin"], f["gout"])]
        print("    {%s, ESeries::%s, %s, %s, %s, %s, %s}," % (
            cpp_case(case), case["series"], "true" if case["pairs"] else "false",
            fmt(f["zin"]), fmt(f["zout"]), fmt(vswr[0]), fmt(vswr[1])))

    # The classic symmetric search for the equal-impedance pi and T cases, beside the older
    # reference (floats, no margin on the 20 dB line).
    print()
    print("// Classic symmetric search (R1 = R3 of the same parts), same row shape; top 3.")
    sym_notes = []
    for case, ranked, _, _ in results:
        if case["topo"] not in ("pi", "t") or case["z1"] != case["z2"]:
            continue
        notes = []
        sym, total = search(case, 10, symmetric=True, notes=notes)
        for c in sym[:3]:
            c["loss_min"], c["loss_max"], _ = corners(case, c)
            check_choice(case, c)
        print("    // SYMMETRIC %s: %d combinations" % (case["name"], total))
        for n, c in enumerate(sym[:3], 1):
            print(cpp_row(case, n, c))
        old = symref.search(case["topo"], case["z1"], float(case["loss"]), case["series"],
                            case["pairs"], 3)
        agree = all(
            (o["shunt"][0], o["series"][0]) ==
            ((m["builds"][0][0], m["builds"][1][0]) if case["topo"] == "pi"
             else (m["builds"][1][0], m["builds"][0][0]))
            for o, m in zip(old, sym))
        sym_notes.append("%s: symmetric top 3 %s the older reference's%s; unsymmetric rank 1 %s "
                         "(%s), symmetric rank 1 %s" % (
                             case["name"], "agrees with" if agree else "DIFFERS from",
                             "" if agree else " (" + ", ".join(
                                 "%s/%s" % (float(o["shunt"][0]), float(o["series"][0]))
                                 for o in old) + ")",
                             describe(ranked[0]),
                             "symmetric" if ranked[0]["builds"][0] == ranked[0]["builds"][2]
                             else "not symmetric",
                             describe(sym[0])))
        if notes:
            sym_notes += ["  symmetric " + n for n in notes]
        if case["z1"] == 100000:
            for label, lst in (("unsymmetric", ranked), ("symmetric", sym)):
                print("    // %s top 10: %s" % (label, "; ".join(
                    "%d %s err %s RL %s" % (i, describe(c), "%.4g" % float(c["error"]),
                                            fmt(c["worse_rl"])) for i, c in enumerate(lst, 1))))

    print()
    print("// Checks")
    print("// %d designs solved exactly: loss and both ports within 1e-12" % checked)
    for case, ranked, total, notes in results:
        for n, c in enumerate(ranked[:3], 1):
            assert c["loss_min"] <= c["loss"] <= c["loss_max"], (case["name"], n)
        for note in notes:
            print("// %s: %s" % (case["name"], note))
    print("// every printed loss lies within its corners; every ranked choice conserves power")
    print("// exactly and agrees with the ladder reduction (pi, T, L), its unbalanced twin (H, O)")
    print("// and itself turned end for end (equal impedances)")
    for note in sym_notes:
        print("// " + note)
    print("// run time %.1f s" % (time.time() - t0), file=sys.stderr)


if __name__ == "__main__":
    main()
