#!/usr/bin/env python3
"""padcalc's S-parameters against ngspice's, and the files ngspice writes from padcalc's
netlists as a reader reads them.

For a table of pads, padcalc-cli writes the netlist (into a folder of its own) and its own
Touchstone file for the same choice and sweep; ngspice runs the netlist in batch mode from
another folder and writes its Touchstone file beside the netlist under the name the netlist
announces; read as its version says, it must give each port the reference padcalc's file gives
it, and every S-parameter at every frequency must agree to 1e-6 (ngspice writes seven to nine
significant digits). Then rf_files writes netlists under names ngspice cannot write as they are,
on each port's impedance or on one reference: each must make ngspice write the file it announces
and nothing else, leave itself alone, and give the references and S-parameters of the manifest.

    python3 check_ngspice.py PATH/TO/padcalc-cli PATH/TO/rf_files

Exits 77 (skipped) where ngspice is missing, except with CI=true.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import rfcases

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


def check_cli(cli, work, beside):
    """Every pad and sweep of the table through padcalc-cli; the number of failures and the
    largest |dS|."""
    worst = 0.0
    failures = 0
    for pad in PADS:
        for sweep in SWEEPS:
            what = " ".join(pad + sweep)
            netlist = os.path.join(work, "decks", "Pad.cir")
            os.makedirs(os.path.dirname(netlist), exist_ok=True)
            subprocess.run([cli, "netlist", *pad, *sweep, "--output", netlist], check=True,
                           timeout=60)
            ours_path = os.path.join(work, "padcalc.s2p")
            subprocess.run([cli, "sparams", *pad, *sweep, "--output", ours_path], check=True,
                           timeout=60)
            ran = subprocess.run(["ngspice", "-b", os.path.join("decks", "Pad.cir")], cwd=work,
                                 capture_output=True, text=True, timeout=300)
            # Lower case, after the netlist, beside it where ngspice tells the netlist's folder.
            theirs_path = os.path.join(work, "decks" if beside else "", "pad_ngspice.s2p")
            if ran.returncode != 0 or not os.path.exists(theirs_path):
                print("FAIL %s: no %s from ngspice: %s" %
                      (what, theirs_path, ran.stdout[-500:] + ran.stderr[-500:]))
                failures += 1
                continue
            _, ours_refs, ours_f, ours = rfcases.read_touchstone(ours_path)
            version, refs, freqs, theirs = rfcases.read_touchstone(theirs_path)
            os.remove(theirs_path)
            expected = {"reference": ours_refs,
                        "sparameters": [[f] + [x for c in s for x in (c.real, c.imag)]
                                        for f, s in zip(ours_f, ours)]}
            faults, delta = rfcases.compare("ngspice's file (version %d)" % version, refs, freqs,
                                            theirs, expected, TOLERANCE)
            worst = max(worst, delta)
            failures += bool(faults)
            print("%-4s max |dS| %.2e over %d frequencies, references %s: %s" %
                  ("FAIL" if faults else "ok", delta, len(ours), refs, what))
            for fault in faults:
                print("     " + fault)
    print("%d pads and sweeps through padcalc-cli, worst |dS| %.2e, %d failed" %
          (len(PADS) * len(SWEEPS), worst, failures))
    return failures


def check_names(rf_files, work, beside):
    """The engine's netlists under awkward names and in other folders; the number of failures."""
    root = os.path.join(work, "cases")
    decks = rfcases.write_cases(rf_files, root)["netlists"]
    failures = 0
    for deck in decks:
        written, faults = rfcases.run_netlist(root, deck, beside)
        refs = None
        if not faults:
            version, refs, freqs, sparams = rfcases.read_touchstone(written)
            if version != deck["version"]:
                faults.append("version %d, expected %d" % (version, deck["version"]))
            more, _ = rfcases.compare("ngspice's file", refs, freqs, sparams, deck, TOLERANCE)
            faults += more
        failures += bool(faults)
        print("%-4s %s writes %s, references %s%s" %
              ("FAIL" if faults else "ok", deck["netlist"], os.path.relpath(written, root), refs,
               "".join("\n     " + c for c in deck["changes"])))
        for fault in faults:
            print("     " + fault)
    print("%d netlists under their own names, %d failed" % (len(decks), failures))
    return failures


def main():
    cli, rf_files = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("ngspice"):
        return rfcases.skip_or_fail("ngspice is missing (scripts/setup.sh installs it)")
    beside = rfcases.ngspice_sets_inputdir()
    print("this ngspice writes the file %s" %
          ("beside the netlist" if beside else "in the folder it runs in (no inputdir)"))
    with tempfile.TemporaryDirectory() as work:
        failures = check_cli(cli, work, beside) + check_names(rf_files, work, beside)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
