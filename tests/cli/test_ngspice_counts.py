#!/usr/bin/env python3
"""The netlist tells the truth about ngspice's sweep: for a table of sweeps, padcalc-cli writes
the netlist and ngspice runs it; ngspice's Touchstone file has as many frequencies as the
netlist says ngspice runs ("which it runs as M points", "for N points in all"), or, where it
says nothing, as many as padcalc's own file for the same sweep, the same frequencies to
ngspice's seven digits.

    python3 test_ngspice_counts.py PATH/TO/padcalc-cli

Exits 77 (skipped) where ngspice is missing, except with CI=true.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

PAD = ["pi", "--zin", "50", "--loss", "20"]
SWEEPS = [
    [],  # 201 points over 3.78 decades: 53 a decade, 201 points
    ["--fstart", "10MHz", "--fstop", "10GHz", "--per-decade", "7"],
    ["--fstart", "1kHz", "--fstop", "20kHz", "--points", "50"],
    # Two points over three decades: ngspice's least is one a decade.
    ["--fstart", "1GHz", "--fstop", "1000GHz", "--points", "2"],
    # ngspice's slack takes in 1 kHz, beyond the stop.
    ["--fstart", "1", "--fstop", "999.9999", "--per-decade", "3"],
    ["--fstart", "1", "--fstop", "10.5", "--per-decade", "1"],
    # Narrow: hundreds of thousands a decade, and the slack is a hundred steps.
    ["--fstart", "1", "--fstop", "1.0001", "--points", "11"],
]


def frequencies(path):
    with open(path) as f:
        return [float(line.split()[0]) for line in f
                if line.strip() and line.lstrip()[0] not in "!#["]


def main():
    cli = os.path.abspath(sys.argv[1])
    if not shutil.which("ngspice"):
        print("skipped: ngspice is missing (scripts/setup.sh installs it)")
        return 1 if os.environ.get("CI") == "true" else 77
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for sweep in SWEEPS:
            what = " ".join(sweep) or "the default sweep"
            netlist = os.path.join(work, "pad.cir")
            subprocess.run([cli, "netlist", *PAD, *sweep, "--output", netlist], check=True,
                           timeout=60)
            ours = subprocess.run([cli, "sparams", *PAD, *sweep], check=True, timeout=60,
                                  capture_output=True, text=True).stdout
            with open(os.path.join(work, "ours.s2p"), "w") as f:
                f.write(ours)
            mine = frequencies(os.path.join(work, "ours.s2p"))
            with open(netlist) as f:
                text = f.read()
            said = re.search(r"which it runs as (\d+) points where padcalc's sweep has (\d+)\.",
                             text)
            in_all = re.search(r"a decade here, for (\d+) points in all\.", text)
            if said:
                expected = int(said.group(1))
                if int(said.group(2)) != len(mine):
                    print("FAIL %s: says padcalc has %s, it has %d" % (what, said.group(2),
                                                                       len(mine)))
                    failures += 1
            else:
                expected = int(in_all.group(1)) if in_all else len(mine)
            ran = subprocess.run(["ngspice", "-b", "pad.cir"], cwd=work, capture_output=True,
                                 text=True, timeout=300)
            # The file the netlist names: wrs2p's, in the netlist's folder.
            written = re.search(r"^wrs2p (\S+)$", text, re.M)
            theirs_path = os.path.join(work, written.group(1) if written else "pad_ngspice.s2p")
            if ran.returncode != 0 or not os.path.exists(theirs_path):
                print("FAIL %s: ngspice: %s" % (what, ran.stdout[-300:] + ran.stderr[-300:]))
                failures += 1
                continue
            theirs = frequencies(theirs_path)
            os.remove(theirs_path)
            if len(theirs) != expected:
                print("FAIL %s: the netlist implies %d points, ngspice ran %d" %
                      (what, expected, len(theirs)))
                failures += 1
            elif not said and not in_all and any(abs(a - b) > 1e-6 * b
                                                 for a, b in zip(theirs, mine)):
                print("FAIL %s: said nothing, but the frequencies differ" % what)
                failures += 1
            else:
                print("ok   %s: %d points%s" % (what, len(theirs),
                                               "" if said or in_all else ", as padcalc's"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
