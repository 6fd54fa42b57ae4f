#!/usr/bin/env python3
"""padcalc's S-parameters against ngspice's: for a table of pads, padcalc-cli writes the netlist
and its own Touchstone file for the same choice and sweep; ngspice runs the netlist in batch mode
and writes its Touchstone file with wrs2p; every S-parameter at every frequency must agree to
1e-6 (ngspice writes seven significant digits).

    python3 check_ngspice.py PATH/TO/padcalc-cli

Exits 77 (skipped) where ngspice is missing, except with CI=true.
"""

import cmath
import os
import shutil
import subprocess
import sys
import tempfile

TOLERANCE = 1e-6

# Every topology, equal and unequal impedances, ideal parts and 0402/1206, single parts and pairs,
# linear sweeps and ngspice's own decades.
PADS = [
    ["pi", "--zin", "50", "--loss", "20", "--case", "0402"],
    ["pi", "--zin", "50", "--zout", "75", "--loss", "10", "--case", "1206", "--pairs"],
    ["t", "--zin", "50", "--loss", "20", "--case", "0402", "--series", "E96"],
    ["t", "--zin", "75", "--zout", "50", "--loss", "12", "--pairs"],
    ["bridged-t", "--zin", "50", "--loss", "20", "--case", "1206"],
    ["bridged-t", "--zin", "75", "--loss", "6", "--case", "0402", "--pairs", "--rank", "2"],
    ["h", "--zin", "600", "--loss", "20", "--case", "0402"],
    ["h", "--zin", "600", "--zout", "150", "--loss", "15", "--case", "1206", "--pairs"],
    ["o", "--zin", "600", "--loss", "10"],
    ["o", "--zin", "150", "--zout", "600", "--loss", "14", "--case", "0603", "--pairs"],
    ["min-loss", "--zin", "75", "--zout", "50", "--case", "0402"],
    ["min-loss", "--zin", "50", "--zout", "75", "--ls-nh", "0.7", "--cp-pf", "0.02",
     "--cg-pf", "0.15", "--pairs"],
    ["pi", "--zin", "50", "--r1", "61.9", "--r2", "249", "--r3", "61.9", "--case", "0805"],
]
SWEEPS = [
    ["--fstart", "1MHz", "--fstop", "6GHz", "--points", "25", "--linear"],
    ["--fstart", "10MHz", "--fstop", "10GHz", "--per-decade", "7"],
]


def touchstone(path):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line[0] in "!#[":
                continue
            v = [float(x) for x in line.split()]
            rows.append((v[0], [complex(v[1 + 2 * k], v[2 + 2 * k]) for k in range(4)]))
    return rows


def main():
    cli = os.path.abspath(sys.argv[1])
    if not shutil.which("ngspice"):
        print("skipped: ngspice is missing (scripts/setup.sh installs it)")
        return 1 if os.environ.get("CI") == "true" else 77
    worst = 0.0
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for pad in PADS:
            for sweep in SWEEPS:
                args = ["netlist", *pad, *sweep, "--output", os.path.join(work, "pad.cir")]
                subprocess.run([cli, *args], check=True, timeout=60)
                subprocess.run([cli, "sparams", *pad, *sweep, "--output",
                                os.path.join(work, "padcalc.s2p")], check=True, timeout=60)
                ran = subprocess.run(["ngspice", "-b", "pad.cir"], cwd=work, capture_output=True,
                                     text=True, timeout=300)
                what = " ".join(pad + sweep)
                if ran.returncode != 0 or not os.path.exists(os.path.join(work, "pad.s2p")):
                    print("FAIL %s: ngspice: %s" % (what, ran.stdout[-500:] + ran.stderr[-500:]))
                    failures += 1
                    continue
                ours = touchstone(os.path.join(work, "padcalc.s2p"))
                theirs = touchstone(os.path.join(work, "pad.s2p"))
                os.remove(os.path.join(work, "pad.s2p"))
                if len(ours) != len(theirs):
                    print("FAIL %s: %d frequencies against ngspice's %d" %
                          (what, len(ours), len(theirs)))
                    failures += 1
                    continue
                delta = 0.0
                for (f, s), (g, t) in zip(ours, theirs):
                    if abs(f - g) > 1e-6 * f:
                        print("FAIL %s: frequency %g against ngspice's %g" % (what, f, g))
                        failures += 1
                        break
                    delta = max(delta, *(abs(a - b) for a, b in zip(s, t)))
                worst = max(worst, delta)
                status = "ok" if delta <= TOLERANCE else "FAIL"
                failures += status == "FAIL"
                print("%-4s max |dS| %.2e over %d frequencies: %s" % (status, delta, len(ours), what))
    print("%d pads and sweeps, worst |dS| %.2e, %d failed" % (len(PADS) * len(SWEEPS), worst,
                                                             failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
