#!/usr/bin/env python3
"""What padcalc-cli itself writes, read by the real tools.

    python3 check_cli_files.py PATH/TO/padcalc-cli kicad     schematics through kicad-cli
    python3 check_cli_files.py PATH/TO/padcalc-cli skrf      sparams --reference through scikit-rf
    python3 check_cli_files.py PATH/TO/padcalc-cli ngspice   netlist, ngspice, compare and fit

kicad: `padcalc-cli kicad` schematics of an unbalanced pad from the search and a balanced one
from given values; `kicad-cli sch export netlist` must put every part between the nets of the
pad with the fields the command line was given, and `kicad-cli sch erc` find no error.

skrf: `sparams --reference` files between different impedances, read by scikit-rf, must give
both ports the reference asked for and the S-parameters of padcalc's own 2.0 file renormalised
independently (through the impedance matrix), to 1e-9.

ngspice: a 20 dB pi pad whose parts have Ls = 0.55 nH, Cp = 0.035 pF and Cg = 0.07 pF, written
by `netlist` under a name ngspice cannot keep (the notes on stderr name the file it writes) and
simulated by ngspice, is the measurement: `compare` gives the model at the file's frequencies
and the file's own losses; `fit` from the 0402 case finds the three values within 1 % and saves
them, and `compare` with the saved case file leaves next to nothing. With a ground via under
both shunt parts edited into the netlist, `fit` gives the model's limits and saves nothing.

Each skips itself (77) where its tool is missing, except with CI=true.
"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

import rfcases

CLI = None


def run(*args, cwd=None):
    return subprocess.run([CLI, *args], capture_output=True, text=True, timeout=120, cwd=cwd)


class Faults:
    def __init__(self):
        self.count = 0

    def check(self, ok, what):
        print("%-4s %s" % ("ok" if ok else "FAIL", what))
        self.count += not ok
        return ok


# --- kicad ------------------------------------------------------------------------------------

# Each schematic: the command line, and what KiCad must read from it.
SCHEMATICS = [
    ("pi.kicad_sch", ["pi", "--zin", "50", "--loss", "20", "--case", "0402"],
     {"balanced": False, "tolerance": "5%", "series": "E24", "parts": [
         {"reference": "R1", "nets": ["IN", "GND"], "value": "56",
          "footprint": "Resistor_SMD:R_0402_1005Metric"},
         {"reference": "R2", "nets": ["IN", "OUT"], "value": "240",
          "footprint": "Resistor_SMD:R_0402_1005Metric"},
         {"reference": "R3", "nets": ["OUT", "GND"], "value": "62",
          "footprint": "Resistor_SMD:R_0402_1005Metric"}]}),
    # R1 and R3 of an H pad stand in each line: five parts; n1 and n2 the middle of each line.
    ("h.kicad_sch", ["h", "--zin", "600", "--r1", "243", "--r2", "121", "--r3", "243",
                     "--series", "E96", "--tolerance", "0.1", "--case", "ideal"],
     {"balanced": True, "tolerance": "0.1%", "series": "E96", "parts": [
         {"reference": "R1", "nets": ["IN+", "n1"], "value": "243", "footprint": ""},
         {"reference": "R2", "nets": ["IN-", "n2"], "value": "243", "footprint": ""},
         {"reference": "R3", "nets": ["n1", "n2"], "value": "121", "footprint": ""},
         {"reference": "R4", "nets": ["n1", "OUT+"], "value": "243", "footprint": ""},
         {"reference": "R5", "nets": ["n2", "OUT-"], "value": "243", "footprint": ""}]}),
]


def check_kicad(faults):
    if not shutil.which("kicad-cli"):
        return rfcases.skip_or_fail("kicad-cli is missing (KiCad 7 or later; Debian 12: "
                                    "bookworm-backports)")
    import check_kicad
    with tempfile.TemporaryDirectory() as work:
        for name, args, entry in SCHEMATICS:
            path = os.path.join(work, name)
            r = run("kicad", *args, "--output", path)
            if not faults.check(r.returncode == 0 and r.stdout == r.stderr == "",
                                "padcalc-cli kicad %s: status %d %s" %
                                (" ".join(args), r.returncode, r.stderr.strip())):
                continue
            entry = dict(entry, file=name)
            found, warnings, exported = check_kicad.check(work, entry)
            faults.check(not found, "%s: %s%s" % (name, exported,
                                                  " (ERC warnings: %s)" % ", ".join(
                                                      sorted(set(warnings))) if warnings else ""))
            for fault in found:
                print("     " + fault)
    return None


# --- skrf -------------------------------------------------------------------------------------

REFERENCED = [
    (["pi", "--zin", "50", "--zout", "75", "--loss", "10", "--case", "0402"], 50),
    (["t", "--zin", "75", "--zout", "50", "--loss", "12", "--pairs", "--case", "1206"], 75),
    (["o", "--zin", "600", "--zout", "150", "--loss", "14", "--case", "0603"], 100),
    (["min-loss", "--zin", "50", "--zout", "75", "--ls-nh", "0.7", "--cp-pf", "0.02",
      "--cg-pf", "0.15"], 62.5),
]
SWEEP = ["--fstart", "1MHz", "--fstop", "6GHz", "--points", "31"]


def check_skrf(faults):
    import check_skrf
    python = check_skrf.interpreter_with_skrf()
    if python is None:
        return rfcases.skip_or_fail("no python3 here imports skrf (Debian: python3-scikit-rf)")
    if python != sys.executable:
        os.execv(python, [python, os.path.abspath(__file__), *sys.argv[1:]])
    with tempfile.TemporaryDirectory() as work:
        for pad, reference in REFERENCED:
            own, one = os.path.join(work, "own.s2p"), os.path.join(work, "one.s2p")
            both = run("sparams", *pad, *SWEEP, "--output", own)
            r = run("sparams", *pad, *SWEEP, "--reference", repr(reference), "--output", one)
            what = " ".join(pad) + " --reference %g" % reference
            if not faults.check(both.returncode == r.returncode == 0, what + ": written"):
                continue
            # padcalc's 2.0 file on Z1 and Z2, renormalised here through Z.
            version, z, freqs, s = rfcases.read_touchstone(own)
            rows = [[f] + [x for c in row for x in (c.real, c.imag)] for f, row in zip(freqs, s)]
            expected = {"reference": [float(reference)] * 2,
                        "sparameters": check_skrf.renormalised(rows, z, [reference] * 2)}
            found, how = check_skrf.check_file(what, one, dict(expected, version=1), 1e-9)
            faults.check(version == 2 and not found, "%s: scikit-rf %s" % (what, how))
            for fault in found:
                print("     " + fault)
    return None


# --- ngspice ----------------------------------------------------------------------------------

PARTS = {"ls_h": 0.55e-9, "cp_f": 0.035e-12, "cg_f": 0.07e-12}
PAD = ["pi", "--zin", "50", "--loss", "20"]
MADE = ["--ls-nh", "0.55", "--cp-pf", "0.035", "--cg-pf", "0.07", "--fstart", "1MHz", "--fstop",
        "6GHz", "--points", "201", "--linear"]


def with_ground_via(netlist, henries):
    """The shunt parts' inductors to a node of their own, and one inductance from it to ground:
    a via the two share."""
    out = []
    for line in netlist.splitlines():
        words = line.split()
        if len(words) >= 4 and words[0].startswith("L") and words[2] == "0":
            words[2] = "via"
            line = " ".join(words)
        if line.startswith(".csparam"):
            out.append("LVIA via 0 %s" % henries)
        out.append(line)
    return "\n".join(out) + "\n"


def simulate(folder, netlist_name):
    """ngspice -b on the netlist from the folder above, as a user in another folder runs it;
    the file it wrote beside the netlist (or where it runs, for an ngspice without inputdir)."""
    before = rfcases.files_below(folder)
    ran = subprocess.run(["ngspice", "-b", os.path.join("decks", netlist_name)],
                         cwd=os.path.dirname(os.path.join(folder, "decks")),
                         capture_output=True, text=True, timeout=300)
    new = rfcases.files_below(folder) - before
    return ran, new


def losses(s):
    return [-20 * math.log10(abs(x)) if abs(x) > 0 else None for x in (s[1], s[0], s[3])]


def check_compare(faults, measured, work):
    """The model at the file's frequencies beside the file's own losses."""
    r = run("compare", *PAD, *MADE[:6], "--measured", measured, "--json")
    if not faults.check(r.returncode == 0, "compare --json: status %d %s" % (r.returncode,
                                                                            r.stderr.strip())):
        return
    doc = json.loads(r.stdout)
    _, refs, freqs, s = rfcases.read_touchstone(measured)
    ours = os.path.join(work, "model.s2p")
    subprocess.run([CLI, "sparams", *PAD, *MADE, "--output", ours], check=True, timeout=60)
    _, _, model_f, model_s = rfcases.read_touchstone(ours)
    worst_measured = worst_model = 0.0
    for point, f, row, mf, mrow in zip(doc["points"], freqs, s, model_f, model_s):
        worst_measured = max(worst_measured, max(abs(a - b) for a, b in zip(
            [point["measured"][k] for k in ("loss_db", "return_loss_in_db", "return_loss_out_db")],
            losses(row))))
        worst_model = max(worst_model, abs(point["f_hz"] - mf) / mf, max(abs(a - b) for a, b in zip(
            [point["model"][k] for k in ("loss_db", "return_loss_in_db", "return_loss_out_db")],
            losses(mrow))))
    faults.check(len(doc["points"]) == len(freqs) == 201 and doc["measured"]["reference_ohms"] ==
                 refs and worst_measured < 1e-9,
                 "compare: 201 points on %s; the file's own losses to %.1e dB" %
                 (doc["measured"]["reference_ohms"], worst_measured))
    # ngspice's file is the same pad: what is left is its printing, 7 to 9 digits.
    faults.check(worst_model < 1e-9, "compare: the model at the file's frequencies as sparams "
                 "gives it, to %.1e dB" % worst_model)
    biggest = max(abs(doc["worst"][k]["difference_db"]) for k in doc["worst"])
    faults.check(biggest < 1e-3, "compare: model and ngspice's measurement within %.1e dB" %
                 biggest)


def check_ngspice(faults):
    if not shutil.which("ngspice"):
        return rfcases.skip_or_fail("ngspice is missing (scripts/setup.sh installs it)")
    beside = rfcases.ngspice_sets_inputdir()
    with tempfile.TemporaryDirectory() as work:
        decks = os.path.join(work, "decks")
        os.mkdir(decks)
        r = run("netlist", *PAD, *MADE, "--output", os.path.join(decks, "Pad+Board.cir"))
        notes = r.stderr.splitlines()
        faults.check(r.returncode == 0 and len(notes) == 2 and
                     all(n.startswith("padcalc-cli: note: ") for n in notes) and
                     notes[-1].endswith(" is written as pad_board_ngspice.s2p"),
                     "netlist Pad+Board.cir: status %d, notes %s" % (r.returncode, notes))
        ran, new = simulate(work, "Pad+Board.cir")
        written = os.path.join("decks" if beside else "", "pad_board_ngspice.s2p")
        if not faults.check(ran.returncode == 0 and new == {written},
                            "ngspice wrote %s, the notes name %s" % (sorted(new), written)):
            print(ran.stdout[-800:] + ran.stderr[-800:])
            return None
        measured = os.path.join(work, written)
        check_compare(faults, measured, work)

        saved = os.path.join(work, "board.case")
        r = run("fit", *PAD, "--case", "0402", "--measured", measured, "--save-case", saved,
                "--case-name", "ngspice board, 0402")
        print(r.stdout, end="")
        doc = json.loads(run("fit", *PAD, "--case", "0402", "--measured", measured,
                             "--json").stdout)
        found = {k: doc["fitted"][k]["value"] for k in PARTS}
        faults.check(r.returncode == 0 and doc["trustworthy"] and
                     all(abs(found[k] / PARTS[k] - 1) < 0.01 for k in PARTS),
                     "fit from 0402: %s within 1 %% of %s" % (found, PARTS))
        faults.check(all(doc["fitted"][k]["uncertainty"] is not None for k in PARTS) and
                     "±" in r.stdout, "fit: every value with its uncertainty")
        with open(saved, encoding="utf-8") as f:
            case = dict(line.split(" = ", 1) for line in f.read().splitlines()
                        if " = " in line and not line.startswith("#"))
        faults.check(case.get("name") == "ngspice board, 0402" and
                     abs(float(case["ls_nh"]) * 1e-9 - found["ls_h"]) < 1e-22,
                     "fit --save-case: %s" % case)
        again = json.loads(run("compare", *PAD, "--case-file", saved, "--measured", measured,
                               "--json").stdout)
        left = max(abs(again["worst"][k]["difference_db"]) for k in again["worst"])
        faults.check(left < 1e-3, "compare --case-file with the saved case: within %.1e dB" % left)

        # The model leaves out a via that both shunt parts share.
        netlist = os.path.join(decks, "Pad+Board.cir")
        with open(netlist, encoding="ascii") as f:
            via = with_ground_via(f.read(), "0.2e-9")
        shunts = [l for l in via.splitlines() if l.startswith("L") and l.split()[2] == "via"]
        if not faults.check(len(shunts) == 2 and "LVIA via 0 0.2e-9" in via,
                            "a 0.2 nH ground via edited into the netlist"):
            return None
        with open(os.path.join(decks, "via.cir"), "w", encoding="ascii") as f:
            f.write(via)
        os.remove(measured)
        ran, new = simulate(work, "via.cir")
        if not faults.check(ran.returncode == 0 and new == {written},
                            "ngspice of the via netlist wrote %s" % sorted(new)):
            return None
        refused = os.path.join(work, "via.case")
        r = run("fit", *PAD, "--case", "0402", "--measured", measured, "--save-case", refused)
        print(r.stdout, end="")
        faults.check(r.returncode == 4 and not os.path.exists(refused) and
                     r.stderr == "padcalc-cli: --save-case: nothing saved: the model does not "
                                 "explain this measurement\n",
                     "fit with the via: status %d, nothing saved: %s" % (r.returncode,
                                                                        r.stderr.strip()))
        faults.check("The model does not explain this measurement above " in r.stdout and
                     "±" not in r.stdout, "fit with the via: the verdict, no values with "
                     "uncertainties")
        doc = json.loads(run("fit", *PAD, "--case", "0402", "--measured", measured,
                             "--json").stdout)
        faults.check(not doc["explained"] and not doc["trustworthy"] and
                     doc["explained_up_to_hz"] is not None and doc["explained_up_to_hz"] < 6e9,
                     "fit --json with the via: explained up to %s Hz" % doc["explained_up_to_hz"])
    return None


def main():
    global CLI
    CLI, mode = os.path.abspath(sys.argv[1]), sys.argv[2]
    faults = Faults()
    skipped = {"kicad": check_kicad, "skrf": check_skrf, "ngspice": check_ngspice}[mode](faults)
    if skipped is not None:
        return skipped
    print("%d failed" % faults.count)
    return 1 if faults.count else 0


if __name__ == "__main__":
    sys.exit(main())
