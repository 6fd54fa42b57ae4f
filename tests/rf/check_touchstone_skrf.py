#!/usr/bin/env python3
"""padcalc's Touchstone reader against scikit-rf's: the files scikit-rf writes (S in RI, MA and
DB, every frequency unit), padcalc's own and ngspice's are read by both and must agree; Z and Y
files written from scikit-rf's own conversions (power waves, a reference per port) must give back
the S-parameters they came from. scikit-rf 0.15 reads neither version 2 nor Z and Y files, so
those are checked against the S-parameters, not against its reader.

    python3 check_touchstone_skrf.py PATH/TO/touchstone_probe PATH/TO/padcalc-cli

Exits 77 (skipped) where scikit-rf is missing, except with CI=true.
"""

import os
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    # Debian's scikit-rf 0.15 still names numpy's old alias in its conversions.
    if not hasattr(np, "complex"):
        np.complex = complex
    import skrf
except ImportError:
    skrf = None

TOLERANCE = 1e-12


def probe(exe, path):
    out = subprocess.run([exe, path], capture_output=True, text=True, timeout=60)
    lines = out.stdout.split("\n")
    head = lines[0].split()
    if out.returncode != 0 or head[0] != "ok":
        raise RuntimeError("%s: %s" % (path, out.stdout.strip()))
    refs = [float(head[1]), float(head[2])]
    rows = [[float(x) for x in line.split()] for line in lines[1:1 + int(head[3])]]
    f = np.array([r[0] for r in rows])
    s = np.array([[[complex(r[1], r[2]), complex(r[5], r[6])],
                   [complex(r[3], r[4]), complex(r[7], r[8])]] for r in rows])
    return refs, f, s


def worst(a, b):
    return float(np.max(np.abs(a - b))) if len(a) else 0.0


def network(seed, z0):
    """A two-port of no particular physics: smooth S with some of everything."""
    rng = np.random.default_rng(seed)
    f = np.linspace(1e6, 6e9, 7)
    base = rng.normal(size=(2, 2)) * 0.3 + 1j * rng.normal(size=(2, 2)) * 0.3
    s = np.array([base * np.exp(-2j * np.pi * x * 1e-10) for x in f])
    return skrf.Network(frequency=skrf.Frequency.from_f(f, unit="hz"), s=s, z0=z0,
                        name="dut")


def write_v1(path, unit, scale, parameter, rows, refs):
    with open(path, "w") as out:
        out.write("# %s %s RI R %s\n" % (unit, parameter, " ".join(repr(r) for r in refs)))
        for f, m in rows:
            values = [m[0, 0], m[1, 0], m[0, 1], m[1, 1]]
            out.write("%r %s\n" % (f / scale, " ".join("%r %r" % (v.real, v.imag)
                                                         for v in values)))


def write_v2(path, parameter, rows, refs):
    with open(path, "w") as out:
        out.write("[Version] 2.0\n# Hz %s MA R 50\n[Number of Ports] 2\n"
                  "[Two-Port Data Order] 12_21\n[Number of Frequencies] %d\n"
                  "[Reference] %r %r\n[Network Data]\n" % (parameter, len(rows), *refs))
        for f, m in rows:
            values = [m[0, 0], m[0, 1], m[1, 0], m[1, 1]]
            out.write("%r %s\n" % (f, " ".join("%r %r" % (abs(v), np.degrees(np.angle(v)))
                                                 for v in values)))
        out.write("[End]\n")


def main():
    exe, cli = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if skrf is None:
        print("skipped: scikit-rf is missing (python3-scikit-rf)")
        return 1 if os.environ.get("CI") == "true" else 77
    failures = 0

    def check(what, delta, tolerance=TOLERANCE):
        nonlocal failures
        ok = delta <= tolerance
        failures += not ok
        print("%-4s max |dS| %.2e: %s" % ("ok" if ok else "FAIL", delta, what))

    with tempfile.TemporaryDirectory() as work:
        path = lambda name: os.path.join(work, name)
        # scikit-rf's files, read by both.
        for seed, (unit, form) in enumerate([("hz", "ri"), ("khz", "ma"), ("mhz", "db"),
                                             ("ghz", "ri"), ("ghz", "db")]):
            n = network(seed, 50)
            n.frequency.unit = unit
            n.write_touchstone(filename="dut", dir=work, form=form)
            theirs = skrf.Network(path("dut.s2p"))
            refs, f, s = probe(exe, path("dut.s2p"))
            check("scikit-rf's file, %s %s" % (unit, form),
                  max(worst(s, theirs.s), worst(f, theirs.f) / 6e9, abs(refs[1] - 50)))
        # padcalc's own file, and ngspice's where there is ngspice.
        pad = ["pi", "--zin", "50", "--loss", "20", "--case", "0402", "--fstart", "1MHz",
               "--fstop", "6GHz", "--points", "25", "--linear"]
        subprocess.run([cli, "sparams", *pad, "--output", path("padcalc.s2p")], check=True,
                       timeout=60)
        files = ["padcalc.s2p"]
        if shutil.which("ngspice"):
            subprocess.run([cli, "netlist", *pad, "--output", path("pad.cir")], check=True,
                           timeout=60)
            subprocess.run(["ngspice", "-b", "pad.cir"], cwd=work, capture_output=True,
                           timeout=300, check=True)
            files.append("pad_ngspice.s2p")
        for name in files:
            theirs = skrf.Network(path(name))
            refs, f, s = probe(exe, path(name))
            check(name, max(worst(s, theirs.s), worst(f, theirs.f) / 6e9))
        # Z and Y from scikit-rf's conversions, on one reference and on one a port.
        for refs in ([50.0, 50.0], [50.0, 75.0]):
            n = network(7, refs)
            root = np.diag(np.sqrt(refs))
            for parameter, matrices in (("Z", n.z), ("Y", n.y)):
                # Version 1 writes them normalised to the references, version 2 as they are.
                norm = [np.linalg.inv(root) @ m @ np.linalg.inv(root) if parameter == "Z"
                        else root @ m @ root for m in matrices]
                write_v1(path("v1.s2p"), "MHz", 1e6, parameter, zip(n.f, norm), refs)
                got_refs, _, s = probe(exe, path("v1.s2p"))
                check("version 1, %s on %s" % (parameter, refs),
                      max(worst(s, n.s), abs(got_refs[1] - refs[1])), 1e-9)
                write_v2(path("v2.ts"), parameter, list(zip(n.f, matrices)), refs)
                got_refs, _, s = probe(exe, path("v2.ts"))
                check("version 2, %s on %s" % (parameter, refs),
                      max(worst(s, n.s), abs(got_refs[1] - refs[1])), 1e-9)
    print("%d failed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
