#!/usr/bin/env python3
"""Runs the real padcalc-cli: its text, JSON and CSV, every error path, a closed pipe.

    python3 test_cli.py PATH/TO/padcalc-cli VERSION [unittest arguments, e.g. a class name]
"""

import csv
import io
import json
import math
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import unittest

CLI = None
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
VERSION = None


def run(*args, **kwargs):
    return subprocess.run([CLI, *args], capture_output=True, text=True, timeout=60, **kwargs)


def width(text):
    return len(text)  # every character the table uses is one column wide


def read_s2p(path):
    """(each port's reference, [(f, S11, S21, S12, S22)]) of a file padcalc wrote: RI, Hz,
    version 1 (data in S11 S21 S12 S22 order) or 2.0 with [Two-Port Data Order] 21_12."""
    refs, rows = None, []
    with open(path, encoding="ascii") as f:
        for line in f:
            words = line.split("!")[0].split()
            if not words:
                continue
            if words[0] == "#":
                refs = [float(words[words.index("R") + 1])] * 2
            elif words[0] == "[Reference]":
                refs = [float(w) for w in words[1:]]
            elif not words[0].startswith("["):
                v = [float(w) for w in words]
                rows.append((v[0], *(complex(v[1 + 2 * k], v[2 + 2 * k]) for k in range(4))))
    return refs, rows


def db(x):
    """-20 log10 |x|; None (JSON's null) where it is infinite."""
    return -20 * math.log10(abs(x)) if x != 0 else None


def losses(row):
    """Loss, return loss in and out of one row (f, S11, S21, S12, S22)."""
    return [db(row[2]), db(row[1]), db(row[4])]


def renormalise(row, z, r):
    """S on references z = (z1, z2) taken to r = (r1, r2) through the impedance matrix
    Z = G (I + S)(I - S)^-1 G, G = diag(sqrt(z)); written out for two ports."""
    f, s11, s21, s12, s22 = row
    a, b, c, d = 1 - s11, -s12, -s21, 1 - s22  # I - S
    det = a * d - b * c
    inv = [[d / det, -b / det], [-c / det, a / det]]
    p = [[1 + s11, s12], [s21, 1 + s22]]  # I + S
    m = [[sum(p[i][k] * inv[k][j] for k in range(2)) for j in range(2)] for i in range(2)]
    g = [math.sqrt(z[0]), math.sqrt(z[1])]
    zm = [[g[i] * m[i][j] * g[j] for j in range(2)] for i in range(2)]
    # S' = H^-1 (Z - R)(Z + R)^-1 H, H = diag(sqrt(r)).
    e, f2, g2, h = zm[0][0] + r[0], zm[0][1], zm[1][0], zm[1][1] + r[1]
    det = e * h - f2 * g2
    plus_inv = [[h / det, -f2 / det], [-g2 / det, e / det]]
    minus = [[zm[0][0] - r[0], zm[0][1]], [zm[1][0], zm[1][1] - r[1]]]
    q = [[sum(minus[i][k] * plus_inv[k][j] for k in range(2)) for j in range(2)]
         for i in range(2)]
    hh = [math.sqrt(r[0]), math.sqrt(r[1])]
    sp = [[q[i][j] * hh[j] / hh[i] for j in range(2)] for i in range(2)]
    return (f, sp[0][0], sp[1][0], sp[0][1], sp[1][1])


class Choices(unittest.TestCase):
    def test_text_table(self):
        r = run("pi", "--z", "50", "--loss", "10")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], "π pad, Z = 50 Ω, E24, single parts, tolerance 5 %")
        self.assertEqual(lines[1], "Loss 10 dB; ideal shunt 96.25 Ω, series 71.15 Ω")
        head = lines[3]
        rows = lines[4:]
        self.assertEqual(len(rows), 10)
        self.assertEqual(head.split()[:3], ["rank", "shunt", "series"])
        self.assertEqual(rows[0].split()[:8], ["1", "91", "Ω", "68", "Ω", "10.0540", "+0.0540", "32.58"])
        self.assertEqual([row.split()[0] for row in rows], [str(i) for i in range(1, 11)])
        # Right-aligned columns end where their heading ends.
        end = head.index("loss dB") + len("loss dB")
        for row in rows:
            self.assertNotEqual(row[end - 1], " ", row)
            self.assertEqual(row[end], " ", row)

    def test_negative_loss_reads_as_the_same_loss(self):
        self.assertEqual(run("pi", "--z", "50", "--loss", "-10").stdout,
                         run("pi", "--z", "50", "--loss", "10").stdout)
        self.assertEqual(run("t", "--z=75", "--loss=-6", "--pairs").stdout,
                         run("t", "--z", "75", "--loss", "6", "--pairs").stdout)

    def test_power_columns(self):
        r = run("t", "--z", "50", "--loss", "10", "--power", "30dBm", "--top", "3")
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stdout.splitlines()
        self.assertIn("Power offered by a matched source: 1 W", lines)
        self.assertTrue(lines[4].endswith("input series W  shunt W  output series W"), lines[4])
        self.assertEqual(len(lines), 8)


class Json(unittest.TestCase):
    CHOICE_KEYS = ["shunt", "series", "loss_db", "loss_error_db", "zin_ohms", "return_loss_db",
                   "vswr", "loss_min_db", "loss_max_db", "dissipation_w"]

    def test_shape_and_key_order(self):
        r = run("pi", "--z", "50", "--loss", "10", "--json")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        doc = json.loads(r.stdout)
        self.assertEqual(list(doc), ["kind", "z", "loss_db", "series", "pairs", "tolerance_pct",
                                     "power_w", "ideal", "choices"])
        self.assertTrue(r.stdout.startswith(
            '{"kind":"pi","z":50,"loss_db":10,"series":"E24","pairs":false,"tolerance_pct":5,'
            '"power_w":null,"ideal":{"shunt":96.2'), r.stdout[:120])
        self.assertEqual(list(doc["ideal"]), ["shunt", "series"])
        self.assertAlmostEqual(doc["ideal"]["shunt"], 96.2475295574, places=9)
        self.assertAlmostEqual(doc["ideal"]["series"], 71.1512474, places=6)
        self.assertEqual(len(doc["choices"]), 10)
        first = doc["choices"][0]
        self.assertEqual(list(first), self.CHOICE_KEYS)
        self.assertEqual(first["shunt"], {"ohms": 91, "parts": [91], "mode": "single"})
        self.assertEqual(list(first["shunt"]), ["ohms", "parts", "mode"])
        self.assertIsNone(first["dissipation_w"])
        self.assertAlmostEqual(first["loss_error_db"], first["loss_db"] - 10, places=12)
        self.assertLess(first["loss_min_db"], first["loss_db"])
        self.assertGreater(first["loss_max_db"], first["loss_db"])

    def test_pairs_and_power(self):
        for kind, places in (("pi", ["input_shunt", "series", "output_shunt"]),
                             ("t", ["input_series", "shunt", "output_series"])):
            r = run(kind, "--z", "50", "--loss", "10", "--pairs", "--power", "500mW", "--json",
                    "--top", "16", "--tolerance", "1%")
            self.assertEqual(r.returncode, 0, r.stderr)
            doc = json.loads(r.stdout)
            self.assertEqual((doc["kind"], doc["pairs"], doc["power_w"], doc["tolerance_pct"]),
                             (kind, True, 0.5, 1))
            self.assertEqual(len(doc["choices"]), 16)
            for c in doc["choices"]:
                self.assertEqual(list(c["dissipation_w"]), places)
                for position in (c["shunt"], c["series"]):
                    self.assertIn(position["mode"], ("single", "series", "parallel"))
                    self.assertEqual(len(position["parts"]), 1 if position["mode"] == "single" else 2)
        # Decimal parts come out as they are printed on them.
        r = run("pi", "--z", "50", "--loss", "10", "--pairs", "--json", "--top", "64")
        self.assertIn('"parts":[68,3.3],"mode":"series"', r.stdout)
        self.assertIn('"ohms":71.3,', r.stdout)

    def test_analyse_with_a_perfect_match(self):
        r = run("analyse", "t", "--z", "48", "--shunt", "64", "--series", "16", "--json")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertEqual(json.loads(r.stdout), {
            "kind": "t", "z": 48, "shunt": 64, "series": 16, "loss_db": 6.020599913279624,
            "zin_ohms": 48, "return_loss_db": None, "vswr": 1})

    def test_table(self):
        r = run("table", "t", "--z", "75", "--from", "1", "--to", "20", "--step", "1",
                "--series", "E96", "--pairs", "--json")
        self.assertEqual(r.returncode, 0, r.stderr)
        doc = json.loads(r.stdout)
        self.assertEqual(list(doc), ["kind", "z", "series", "pairs", "tolerance_pct", "rows"])
        self.assertEqual([row["loss_db"] for row in doc["rows"]], list(range(1, 21)))
        for row in doc["rows"]:
            self.assertEqual(list(row), ["loss_db", "ideal", "best"])
            self.assertLess(abs(row["best"]["loss_error_db"]), 0.01)


class Table(unittest.TestCase):
    def test_text(self):
        r = run("table", "pi", "--z", "50", "--from", "1", "--to", "20", "--step", "1")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], "π pad, Z = 50 Ω, E24, single parts")
        self.assertEqual(len(lines), 3 + 20)
        self.assertEqual(len({width(line) for line in lines[2:]}), 1)  # the last column is numbers
        self.assertEqual(lines[3].split()[0], "1")
        self.assertEqual(lines[-1].split()[0], "20")

    def test_csv_and_steps_that_do_not_add_up(self):
        r = run("table", "pi", "--z", "50", "--from", "-0.3", "--to", "-0.6", "--step", "0.1", "--csv")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        rows = list(csv.DictReader(io.StringIO(r.stdout)))
        self.assertEqual([row["loss_db"] for row in rows], ["0.3", "0.4", "0.5", "0.6"])
        for row in rows:
            self.assertIn(row["shunt_mode"], ("single", "series", "parallel"))
            self.assertEqual(float(row["shunt_parts"].split(";")[0]), float(row["shunt_ohms"]))

    def test_analyse_text(self):
        r = run("analyse", "pi", "--z", "50", "--shunt", "96", "--series", "71")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertEqual(r.stdout.splitlines()[0], "π pad, Z = 50 Ω: shunt 96 Ω, series 71 Ω")
        self.assertIn("10.0020", r.stdout)


class Errors(unittest.TestCase):
    CASES = [
        ([], "no command"),
        (["foo"], "unknown command"),
        (["pi"], "needs --z"),
        (["pi", "--z", "50"], "needs --loss"),
        (["pi", "--z", "abc", "--loss", "10"], "'abc' is not a number"),
        (["pi", "--z", "50x", "--loss", "10"], "not a number"),
        (["pi", "--z", " 50", "--loss", "10"], "not a number"),
        (["pi", "--z", "50,5", "--loss", "10"], "not a number"),
        (["pi", "--z", "inf", "--loss", "10"], "not a number"),
        (["pi", "--z", "nan", "--loss", "10"], "not a number"),
        (["pi", "--z", "1e999", "--loss", "10"], "not a number"),
        (["pi", "--z", "+-5", "--loss", "10"], "not a number"),
        (["pi", "--z", "++5", "--loss", "10"], "not a number"),
        (["pi", "--z", "-+5", "--loss", "10"], "not a number"),
        (["pi", "--z", "", "--loss", "10"], "not a number"),
        (["pi", "--z", "5\n0", "--loss", "10"], "'5?0'"),
        (["pi", "--z", "-50", "--loss", "10"], "impedance"),
        (["pi", "--z", "50", "--loss", "0"], "loss"),
        (["pi", "--z", "50", "--loss", "200"], "Loss too large"),
        (["pi", "--z", "0.5", "--loss", "10"], "No π pad"),
        (["pi", "--z", "50", "--loss", "10", "--series", "E7"], "E6, E12"),
        (["pi", "--z", "50", "--loss", "10", "--top", "0"], "--top"),
        (["pi", "--z", "50", "--loss", "10", "--top", "2.5"], "--top"),
        (["pi", "--z", "50", "--loss", "10", "--power", "1kW"], "power"),
        (["pi", "--z", "50", "--loss", "10", "--power", "0W"], "power"),
        (["pi", "--z", "50", "--loss", "10", "--tolerance", "100"], "tolerance"),
        (["pi", "--z", "50", "--z", "60", "--loss", "10"], "twice"),
        (["pi", "--z", "50", "--loss", "10", "--bogus"], "unknown option"),
        (["pi", "--z", "50", "--loss", "10", "--csv"], "unknown option"),
        (["pi", "--z", "50", "--loss"], "needs a value"),
        (["pi", "--z", "50", "--loss", "10", "--pairs=yes"], "takes no value"),
        (["pi", "--z", "50", "--loss", "10", "extra"], "unexpected"),
        (["table"], "say pi, t, bridged-t, h, o or min-loss"),
        (["table", "x", "--z", "50"], "'x' is not pi, t, bridged-t, h, o or min-loss"),
        (["table", "pi", "--z", "50", "--from", "1", "--to", "3"], "needs --step"),
        (["table", "pi", "--z", "50", "--from", "1", "--to", "3", "--step", "0"], "--step"),
        (["table", "pi", "--z", "50", "--from", "1", "--to", "3", "--step", "1", "--json", "--csv"],
         "one output format"),
        (["table", "pi", "--z", "50", "--from", "1", "--to", "1e6", "--step", "1"], "10000 rows"),
        (["table", "pi", "--z", "50", "--from", "100", "--to", "120", "--step", "1"], "at 113 dB"),
        (["analyse", "pi", "--z", "50", "--shunt", "0", "--series", "10"], "resistors"),
        (["analyse", "pi", "--z", "50", "--shunt", "96"], "needs --series"),
        (["design", "min-loss", "--zin", "50"], "different impedances"),
        (["design", "min-loss", "--zin", "75", "--zout", "50", "--loss", "6"], "takes no --loss"),
        (["design", "bridged-t", "--zin", "50", "--zout", "75", "--loss", "10"], "same impedance"),
        (["design", "pi", "--zin", "75", "--zout", "50", "--loss", "3"], "at least 5.719 dB"),
        (["design", "h", "--zin", "50", "--zout", "75", "--loss", "-5.7"], "at least 5.719 dB"),
        (["design", "pi", "--zin", "50", "--loss", "0.1"],
         "Loss too small for 50 Ω: R2 of the π pad would be 0.5757 Ω, below 1 Ω. "
         "Losses from 0.1737 dB to 112 dB fit."),
        (["design", "t", "--zin", "50", "--zout", "75", "--loss", "80"], "R2 of the T pad"),
        (["design", "pi", "--zin", "50"], "design needs --loss"),
        (["design", "pi", "--zout", "50", "--loss", "3"], "needs --zin"),
        (["design", "pi", "--zin", "50", "--zout", "-3", "--loss", "3"], "output impedance"),
        (["design", "x", "--zin", "50"], "'x' is not pi, t, bridged-t, h, o or min-loss"),
        (["design", "pi", "--z", "50", "--loss", "3"], "unknown option '--z'"),
        (["design"], "say pi, t, bridged-t, h, o or min-loss"),
        (["analyse", "pi", "--zin", "50", "--r1", "10", "--r2", "10"], "needs --r3"),
        (["analyse", "pi", "--zin", "50", "--r1", "1", "--r2", "1", "--r3", "1", "--r4", "1"],
         "the π pad has no R4"),
        (["analyse", "h", "--zin", "50", "--r1", "1", "--r2", "0", "--r3", "1"], "resistors"),
        (["table", "min-loss", "--zin", "75", "--zout", "50", "--from", "1", "--to", "2",
          "--step", "1"], "use design"),
        (["table", "o", "--zin", "600", "--zout", "150", "--from", "1", "--to", "20", "--step",
          "1"], "at 1 dB: The O pad for 600 Ω to 150 Ω needs a loss of at least 11.44 dB"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--fstart", "6GHz", "--fstop", "1GHz"],
         "--fstop must be above --fstart"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--points", "1"], "from 2 to 100001"),
        (["netlist", "pi", "--zin", "50", "--loss", "20", "--points", "100002"],
         "from 2 to 100001"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--cp-pf", "-0.1"],
         "--cp-pf: from 0 to 100 pF"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--case", "0303"], "'0303' is not a case"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--case", "0402", "--ls-nh", "1"],
         "not both"),
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--fstart", "1 THz"], "not a frequency"),
        (["sparams", "pi", "--zin", "50", "--r1", "10", "--r2", "10"], "needs --r3"),
        (["sparams", "pi", "--zin", "50"], "give --loss"),
        (["design", "pi", "--zin", "50", "--loss", "3", "--ambient", "30"], "--ambient needs --case"),
        (["--version", "extra"], "takes nothing"),
    ]

    # Values no one can mean: each was taken and gave a broken file, a silent default or a
    # message naming the wrong thing.
    RF = ["sparams", "pi", "--zin", "50", "--loss", "20"]
    NET = ["netlist", "pi", "--zin", "50", "--loss", "20"]
    RATED = ["design", "pi", "--zin", "50", "--loss", "20", "--power", "1W", "--case", "0402"]
    MEANT = [
        # 2πf overflowed: the file's last line was -nan.
        (RF + ["--fstart", "1GHz", "--fstop", "1e308", "--points", "2"], "--fstop: at most 1 THz"),
        (RF + ["--fstart", "1GHz", "--fstop", "3e307", "--points", "2"], "--fstop: at most 1 THz"),
        (RF + ["--fstart", "1000.000001GHz", "--fstop", "2e12"], "--fstart: at most 1 THz"),
        (NET + ["--fstart", "1GHz", "--fstop", "1e308", "--points", "2"], "--fstop: at most 1 THz"),
        # Parasitics without a bound: -nan at 6 GHz.
        (RF + ["--ls-nh", "1e308", "--points", "3"], "--ls-nh: from 0 to 100 nH"),
        (RF + ["--ls-nh", "100.000001"], "--ls-nh: from 0 to 100 nH"),
        (RF + ["--cp-pf", "1e308"], "--cp-pf: from 0 to 100 pF"),
        (RF + ["--cg-pf", "100.5"], "--cg-pf: from 0 to 100 pF"),
        # Frequencies that repeat: 1, 1, 1, 1.0000000000000002, 1.0000000000000002.
        (RF + ["--fstart", "1", "--fstop", "1.0000000000000002", "--points", "5"],
         "would not all be distinct"),
        (RF + ["--fstart", "1", "--fstop", "1.0000000000000002", "--points", "5", "--linear"],
         "would not all be distinct"),
        (RF + ["--fstart", "1", "--fstop", "1.000000000000001", "--per-decade",
               "100000000000000000"], "would not all be distinct"),
        # The netlist wrote sp dec 9223372036854775808.
        (NET + ["--fstart", "1", "--fstop", "1.0000000000000002", "--points", "100001"],
         "would not all be distinct"),
        # A one-frequency file; --points needs 2 as well.
        (RF + ["--fstart", "1", "--fstop", "9.99", "--per-decade", "1"],
         "--per-decade: 1 a decade from 1 Hz to 9.99 Hz is a single frequency"),
        # The message named --points, which was not given.
        (RF + ["--per-decade", "1000000"],
         "--per-decade: 1000000 a decade from 1 MHz to 6 GHz is more than 100001 frequencies"),
        # Too large, not "not a whole number".
        (["pi", "--z", "50", "--loss", "10", "--top", "99999999999999999999"],
         "--top: '99999999999999999999' is too large"),
        (RF + ["--points", "18446744073709551616"], "--points: '18446744073709551616' is too large"),
        (RF + ["--rank", "0"], "--rank: '0' is not a whole number of 1 or more"),
        # Below absolute zero the full rating was used; from 155 °C every part was marked.
        (RATED + ["--ambient", "-300"], "--ambient: from -55 to 155 °C"),
        (RATED + ["--ambient", "-1e308"], "--ambient: from -55 to 155 °C"),
        (RATED + ["--ambient", "-55.01"], "--ambient: from -55 to 155 °C"),
        (RATED + ["--ambient", "155.01"], "--ambient: from -55 to 155 °C"),
        (["pi", "--z", "50", "--loss", "10", "--power", "1001W"], "--power: at most 1 kW (+60 dBm)"),
        (["pi", "--z", "50", "--loss", "10", "--power", "60.1dBm"], "--power: at most 1 kW"),
        # Options that had no effect.
        (["design", "pi", "--zin", "50", "--loss", "20", "--case", "0402", "--ambient", "150"],
         "--ambient needs --power"),
        (["design", "pi", "--zin", "50", "--loss", "20", "--case", "ideal", "--power", "1W",
          "--ambient", "40"], "--ambient: an ideal part has no power rating"),
        (["sparams", "pi", "--zin", "50", "--r1", "56", "--r2", "240", "--r3", "62", "--series",
          "E96"], "no --series, which is for a search"),
        (["sparams", "pi", "--zin", "50", "--r1", "56", "--r2", "240", "--r3", "62", "--pairs"],
         "no --pairs, which is for a search"),
        (RF + ["--tolerance", "1"], "unknown option '--tolerance' for sparams"),
        (["table", "pi", "--z", "50", "--from", "1", "--to", "5", "--step", "1", "--tolerance",
          "1"], "--tolerance needs --json"),
        (["table", "h", "--zin", "600", "--from", "6", "--to", "9", "--step", "1", "--tolerance",
          "1", "--csv"], "--tolerance needs --json"),
        # A range across 0 dB gave one row at 5 dB.
        (["table", "pi", "--z", "50", "--from", "-5", "--to", "5", "--step", "1"],
         "--from and --to lie on both sides of 0 dB"),
        (["table", "t", "--zin", "50", "--from", "5", "--to", "-5", "--step", "1"],
         "--from and --to lie on both sides of 0 dB"),
        # At the least loss itself the message spoke of R3 above 10 MΩ.
        (["design", "pi", "--zin", "50", "--zout", "75", "--loss", "5.719475475333593"],
         "needs a loss of at least 5.719 dB"),
        (["design", "pi", "--zin", "50", "--zout", "75", "--loss", "5.719475475333592"],
         "needs a loss of at least 5.719 dB"),
        (["design", "o", "--zin", "75", "--zout", "50", "--loss", "5.719475475333593"],
         "needs a loss of at least 5.719 dB"),
    ]

    # The commands of issues 23 and 24: a reference that is no impedance, options that would
    # have no effect, and the places parasitics come from given twice.
    KICAD = ["kicad", "pi", "--zin", "50"]
    GIVEN = ["--r1", "56", "--r2", "240", "--r3", "62"]
    COMPARE = ["compare", "pi", "--zin", "50", "--loss", "20", "--measured", "m.s2p"]
    FIT = ["fit", "pi", "--zin", "50", "--loss", "20", "--measured", "m.s2p"]
    FILES = [
        (RF + ["--reference", "0"], "--reference: a reference impedance must be above 0 ohms"),
        (RF + ["--reference", "-50"], "--reference: a reference impedance must be above 0 ohms"),
        (NET + ["--reference", "nan"], "--reference: 'nan' is not a number"),
        (NET + ["--reference", "inf"], "--reference: 'inf' is not a number"),
        (RF + ["--reference", "1e400"], "--reference: '1e400' is not a number"),
        (RF + ["--reference", "50 ohm"], "--reference: '50 ohm' is not a number"),
        (RF + ["--case", "0402", "--case-file", "c.case"], "--case or --case-file, not both"),
        (NET + ["--case-file", "c.case", "--cp-pf", "1"],
         "--case-file or --ls-nh, --cp-pf and --cg-pf, not both"),
        (KICAD, "give --loss to search, or --r1 .. --r4"),
        (KICAD + ["--loss", "20", "--power", "1W"], "--power needs --bom"),
        (KICAD + ["--loss", "20", "--bom", "--ambient", "40"], "--ambient needs --case"),
        (KICAD + ["--loss", "20", "--bom", "--case", "0402", "--ambient", "40"],
         "--ambient needs --power"),
        (KICAD + ["--loss", "20", "--bom", "--case", "ideal", "--power", "1W", "--ambient", "40"],
         "--ambient: an ideal part has no power rating"),
        (KICAD + ["--loss", "20", "--bom", "--case", "0402", "--power", "1W", "--ambient", "160"],
         "--ambient: from -55 to 155 °C"),
        # Every load was "inf".
        (KICAD + ["--loss", "20", "--bom", "--case", "0402", "--power", "1W", "--ambient", "155"],
         "--ambient: no part can be rated at 155 °C"),
        (KICAD + ["--loss", "20", "--case-file", "c.case"],
         "--case-file: a schematic carries no parasitics; --case SIZE gives the parts' footprint"),
        (KICAD + ["--r1", "57", "--r2", "240", "--r3", "62", "--series", "E24"],
         "--r1: 57 Ω is not a value of E24"),
        (KICAD + ["--r1", "56", "--r2", "240", "--r3", "61.9", "--series", "E96"],
         "--r1: 56 Ω is not a value of E96"),
        (KICAD + GIVEN + ["--tolerance", "100"],
         "--tolerance: The tolerance must be above 0 % and below 100 %."),
        (KICAD + ["--loss", "20", "--tolerance", "0"], "The tolerance must be above 0 %"),
        (KICAD + GIVEN + ["--pairs"], "no --pairs, which is for a search"),
        (KICAD + GIVEN + ["--rank", "2"], "no --rank, which is for a search"),
        (KICAD + ["--loss", "20", "--fstart", "1GHz"], "unknown option '--fstart' for kicad"),
        (KICAD + ["--loss", "20", "--ls-nh", "1"], "unknown option '--ls-nh' for kicad"),
        (KICAD + ["--loss", "20", "--reference", "50"], "unknown option '--reference' for kicad"),
        (KICAD + ["--loss", "20", "--json"], "unknown option '--json' for kicad"),
        (["compare", "pi", "--zin", "50", "--loss", "20"], "compare needs --measured"),
        (COMPARE + ["--points", "3"], "unknown option '--points' for compare"),
        (COMPARE + ["--output", "x"], "unknown option '--output' for compare"),
        (COMPARE + ["--reference", "50"], "unknown option '--reference' for compare"),
        (COMPARE + ["--save-case", "x.case"], "unknown option '--save-case' for compare"),
        (COMPARE + ["--case", "0402", "--ls-nh", "1"],
         "--case or --ls-nh, --cp-pf and --cg-pf, not both"),
        (COMPARE + ["--r1", "56"], "no --loss, which is for a search"),
        (["compare", "pi", "--zin", "50", "--loss", "20", "--measured", ""],
         "--measured: give a file name"),
        (FIT + ["--case-name", "my board"], "--case-name needs --save-case"),
        (FIT + ["--save-case", ""], "--save-case: give a file name"),
        (FIT + ["--case-file", "c.case", "--case", "0603"], "--case or --case-file, not both"),
        (FIT + ["--fstop", "1GHz"], "unknown option '--fstop' for fit"),
        (["fit", "pi", "--zin", "50", "--measured", "m.s2p"], "give --loss to search"),
        (["design", "pi", "--zin", "50", "--loss", "20", "--power", "1W", "--case-file",
          "c.case", "--case", "0402"], "--case or --case-file, not both"),
    ]

    def test_one_line_and_status_2(self):
        for args, words in self.CASES + self.MEANT + self.FILES:
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, "")
                self.assertTrue(r.stderr.startswith("padcalc-cli: "), r.stderr)
                self.assertTrue(r.stderr.endswith("\n"))
                self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                self.assertIn(words, r.stderr)


DESIGN_PI = ["design", "pi", "--zin", "50", "--loss", "20"]


def table_rows(text):
    """The rows of a design table as lists of cells (two spaces or more apart), by heading."""
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("rank"))
    end = lines.index("", start)
    split = lambda line: [cell.strip() for cell in line.split("  ") if cell.strip()]
    return [split(line) for line in lines[start + 1:end]], lines[end + 1:]


class Band(unittest.TestCase):
    """design ranked by the band: what turns it on, its text against its JSON, the issue's
    pads. Every figure against the engine: tst_cliband."""

    def test_only_a_band_option_changes_the_output(self):
        plain = run(*DESIGN_PI).stdout
        self.assertNotIn("Requirement", plain)
        self.assertNotIn("requirement", run(*DESIGN_PI, "--json").stdout)
        # The classic command takes none of them.
        r = run("pi", "--z", "50", "--loss", "20", "--case", "0402")
        self.assertEqual(r.returncode, 2)
        for option in (["--case", "0402"], ["--case", "ideal"], ["--case-file", "board.case"],
                       ["--ls-nh", "0"], ["--loss-tol", "0.5"], ["--min-rl", "20"],
                       ["--yield", "10"], ["--fstart", "1MHz"], ["--fstop", "6GHz"],
                       ["--points", "201"], ["--per-decade", "20"], ["--linear"]):
            with self.subTest(option=option):
                r = run(*DESIGN_PI, *option, "--json", cwd=GOLDEN)
                self.assertEqual(r.returncode, 0, r.stderr)
                doc = json.loads(r.stdout)
                self.assertEqual(list(doc)[-5:],
                                 ["requirement", "case", "band", "band_ideal", "choices"])

    def test_the_text_shows_the_json(self):
        for args in (DESIGN_PI + ["--case", "0402", "--yield", "200"],
                     ["design", "t", "--zin", "50", "--loss", "20", "--case", "0402"],
                     ["design", "min-loss", "--zin", "50", "--zout", "75", "--case", "0603"]):
            with self.subTest(args=args):
                doc = json.loads(run(*args, "--json").stdout)
                rows, foot = table_rows(run(*args).stdout)
                self.assertEqual(len(rows), len(doc["choices"]))
                n = len(doc["choices"][0]["positions"])
                met = 0
                for row, c in zip(rows, doc["choices"]):
                    b = c["band"]
                    reversible = row[n + 2] == "⇄"
                    self.assertEqual(reversible, c["reversible"])
                    cells = row[n + 1:n + 2] + row[n + 2 + reversible:]
                    self.assertEqual(int(cells[0]), c["parts"])
                    self.assertEqual(cells[1], "%.4f" % b["loss_error_max_db"])
                    self.assertEqual(cells[2], "%.2f" % b["return_loss_in_min_db"])
                    self.assertEqual(cells[3], "%.2f" % b["return_loss_out_min_db"])
                    self.assertEqual(cells[4], "yes" if b["meets"] else "no")
                    if not b["meets"]:
                        self.assertAlmostEqual(float(cells[5]), b["miss_db"],
                                               delta=0.05 * b["miss_db"])
                    up_to = 5 if b["meets"] else 6  # an empty miss is no cell
                    if b["fmax_hz"] is None:
                        self.assertEqual(cells[up_to], "–")
                    else:
                        number, unit = cells[up_to].split()
                        self.assertAlmostEqual(float(number) * {"MHz": 1e6, "GHz": 1e9}[unit],
                                               b["fmax_hz"], delta=0.005 * b["fmax_hz"])
                    met += b["meets"]
                    if "yield_pct" in c:
                        self.assertEqual(cells[up_to + 1], "%.1f" % c["yield_pct"])
                self.assertTrue(foot[0].startswith(
                    "%d of the %d choices listed meet" % (met, len(rows)) if met else
                    "None of the %d choices listed meets the requirement" % len(rows)), foot[0])

    def test_the_t_pad_of_the_issue_says_why_it_misses(self):
        # 20 dB in 50 Ω, E24, 0402, 1 MHz to 6 GHz: the DC-ranked first choice, 39/10/43 Ω,
        # loses 15.3 dB at 6 GHz. Ranked by the band, the first misses by the least.
        doc = json.loads(run("design", "t", "--zin", "50", "--loss", "20", "--case", "0402",
                             "--json").stdout)
        misses = [c["band"]["miss_db"] for c in doc["choices"]]
        self.assertGreater(misses[0], 0)
        for c in doc["choices"]:
            b = c["band"]
            self.assertFalse(b["meets"])
            self.assertIsNone(b["fmax_hz"])  # it fails at the start already
            # The miss is the worst of the loss error and the return losses.
            self.assertAlmostEqual(b["miss_db"], max(b["loss_error_max_db"] - 0.5,
                                                     20 - b["return_loss_in_min_db"],
                                                     20 - b["return_loss_out_min_db"]),
                                   delta=1e-9)
        for earlier, later in zip(misses, misses[1:]):
            self.assertLessEqual(earlier, later + 0.01)
        dc = [c["positions"] for c in json.loads(
            run("design", "t", "--zin", "50", "--loss", "20", "--json").stdout)["choices"]]
        self.assertEqual([dc[0][k]["ohms"] for k in ("R1", "R2", "R3")], [39, 10, 43])

    def test_the_pi_pad_meets_over_the_band(self):
        doc = json.loads(run(*DESIGN_PI, "--case", "0402", "--json").stdout)
        self.assertEqual(doc["case"], "0402")
        self.assertEqual(doc["band"], {"fstart_hz": 1e6, "fstop_hz": 6e9, "points": 201,
                                       "linear": False})
        self.assertEqual(doc["requirement"], {"loss_tolerance_db": 0.5,
                                              "min_return_loss_db": 20})
        first = doc["choices"][0]["band"]
        self.assertTrue(first["meets"])
        self.assertEqual((first["miss_db"], first["fmax_hz"]), (0, 6e9))
        self.assertLessEqual(first["loss_error_max_db"], 0.5)
        self.assertGreaterEqual(min(first["return_loss_in_min_db"],
                                    first["return_loss_out_min_db"]), 20)
        self.assertIsNotNone(doc["band_ideal"])
        # Ideal parts: the band figures are the DC ones, and there is no band ideal.
        ideal = json.loads(run(*DESIGN_PI, "--case", "ideal", "--json").stdout)
        self.assertEqual((ideal["case"], ideal["band_ideal"]), ("ideal", None))
        for c in ideal["choices"]:
            self.assertAlmostEqual(c["band"]["loss_min_db"], c["loss_db"], places=9)
            self.assertAlmostEqual(c["band"]["return_loss_in_min_db"],
                                   c["return_loss_in_db"], places=6)

    def test_min_loss_ranks_43_91_above_51_100(self):
        doc = json.loads(run("design", "min-loss", "--zin", "50", "--zout", "75", "--case",
                             "ideal", "--top", "40", "--json").stdout)
        builds = [(c["positions"]["R1"]["ohms"], c["positions"]["R2"]["ohms"])
                  for c in doc["choices"]]
        self.assertEqual(builds[0], (43, 91))
        self.assertLess(builds.index((43, 91)), builds.index((51, 100)))
        # By DC, as before, 51/100 comes first.
        dc = json.loads(run("design", "min-loss", "--zin", "50", "--zout", "75",
                            "--json").stdout)["choices"][0]["positions"]
        self.assertEqual((dc["R1"]["ohms"], dc["R2"]["ohms"]), (51, 100))

    def test_reversible_only_between_equal_impedances(self):
        for zout, any_reversible in (("50", True), ("75", False)):
            doc = json.loads(run("design", "pi", "--zin", "50", "--zout", zout, "--loss", "10",
                                 "--case", "ideal", "--top", "20", "--json").stdout)
            builds = [tuple(c["positions"][k]["ohms"] for k in ("R1", "R2", "R3"))
                      for c in doc["choices"]]
            self.assertEqual(any(c["reversible"] for c in doc["choices"]), any_reversible)
            for c, b in zip(doc["choices"], builds):
                # A build listed is not listed again turned round; reversible are the ones
                # whose mirror image differs.
                self.assertEqual(builds.count(b[::-1]), 1 if b == b[::-1] else 0)
                if zout == "50":
                    self.assertEqual(c["reversible"], b != b[::-1])
        text = run("design", "pi", "--zin", "50", "--loss", "10", "--case", "ideal").stdout
        self.assertIn("⇄ reversible: its mirror image (R1 and R3 exchanged)", text)

    def test_the_band_figures_are_those_of_the_touchstone_file(self):
        # The band's figures come from the search's own model; sparams writes the same pad
        # through the nodal one. Over the same sweep both must give the same worst figures.
        for args in (DESIGN_PI + ["--case", "0402"],
                     ["design", "min-loss", "--zin", "50", "--zout", "75", "--case", "0603"],
                     ["design", "bridged-t", "--zin", "50", "--loss", "10", "--ls-nh", "0.5",
                      "--cg-pf", "0.05", "--fstop", "3GHz", "--points", "31", "--linear"]):
            with self.subTest(args=args):
                doc = json.loads(run(*args, "--top", "2", "--json").stdout)
                for c in doc["choices"]:
                    resistors = []
                    for name, position in c["positions"].items():
                        self.assertEqual(position["mode"], "single")
                        resistors += ["--" + name.lower(), str(position["ohms"])]
                    with tempfile.TemporaryDirectory() as folder:
                        path = os.path.join(folder, "pad.s2p")
                        sparams = ["sparams", *args[1:], "--output", path]
                        drop = sparams.index("--loss") if "--loss" in sparams else None
                        if drop:
                            del sparams[drop:drop + 2]
                        r = run(*sparams, *resistors)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        _, rows = read_s2p(path)
                    self.assertEqual(len(rows), doc["band"]["points"])
                    figures = [losses(row) for row in rows]
                    b = c["band"]
                    for got, key in ((min(f[0] for f in figures), "loss_min_db"),
                                     (max(f[0] for f in figures), "loss_max_db"),
                                     (min(f[1] for f in figures), "return_loss_in_min_db"),
                                     (min(f[2] for f in figures), "return_loss_out_min_db")):
                        self.assertAlmostEqual(got, b[key], places=6, msg=key)

    def test_the_yield_repeats(self):
        args = DESIGN_PI + ["--case", "0402", "--yield", "250", "--top", "3", "--json"]
        first = run(*args)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(run(*args).stdout, first.stdout)
        for c in json.loads(first.stdout)["choices"]:
            self.assertAlmostEqual(c["yield_pct"] * 250 / 100, round(c["yield_pct"] * 2.5),
                                   places=9)
            self.assertTrue(0 <= c["yield_pct"] <= 100)

    def test_a_case_file_gives_the_parasitics(self):
        doc = json.loads(run(*DESIGN_PI, "--case-file", "board.case", "--json",
                             cwd=GOLDEN).stdout)
        with open(os.path.join(GOLDEN, "board.case"), encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(set(doc["case"]), {"ls_nh", "cp_pf", "cg_pf"})
        for key, value in doc["case"].items():
            self.assertIn(key.split("_")[0], text.lower())
            self.assertGreater(value, 0)
        r = run(*DESIGN_PI, "--case-file", "missing.case", cwd=GOLDEN)
        self.assertEqual((r.returncode, r.stdout), (3, ""))

    BAD = [
        (["--loss-tol", "0"], "--loss-tol: must be above 0 dB and at most 100 dB"),
        (["--loss-tol", "-0.5"], "--loss-tol: must be above 0 dB"),
        (["--loss-tol", "nan"], "--loss-tol: 'nan' is not a number"),
        (["--loss-tol", "100.5"], "at most 100 dB"),
        (["--min-rl", "0"], "--min-rl: must be above 0 dB and at most 200 dB"),
        (["--min-rl", "NaN"], "--min-rl: 'NaN' is not a number"),
        (["--min-rl", "201"], "--min-rl: must be above 0 dB and at most 200 dB"),
        (["--yield", "0"], "--yield: a whole number of builds from 1 to 1000000"),
        (["--yield", "2.5"], "--yield: a whole number of builds from 1 to 1000000"),
        (["--yield", "1000001"], "--yield: a whole number of builds from 1 to 1000000"),
        (["--yield", "lots"], "--yield: 'lots' is not a number"),
        (["--fstart", "6GHz", "--fstop", "1GHz"], "--fstop must be above --fstart"),
        (["--points", "1"], "--points: from 2 to"),
        (["--per-decade", "5", "--linear"], "--per-decade makes a logarithmic sweep of its own"),
        (["--case", "0402", "--ls-nh", "1"], "--case or --ls-nh, --cp-pf and --cg-pf, not both"),
    ]

    def test_bad_input_is_one_line_and_status_2(self):
        for command in (DESIGN_PI, ["advise", "--zin", "50", "--loss", "20"]):
            for extra, words in self.BAD:
                if command[0] == "advise" and (extra[0] in ("--yield", "--case")):
                    continue
                with self.subTest(args=command + extra):
                    r = run(*command, *extra)
                    self.assertEqual((r.returncode, r.stdout), (2, ""))
                    self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                    self.assertIn(words, r.stderr)


class Advise(unittest.TestCase):
    """The grid's text against its JSON; its cells against the engine: tst_cliband."""

    def test_the_grid_reads_as_its_json(self):
        for args in (["advise", "--zin", "50", "--loss", "20"],
                     ["advise", "--zin", "50", "--zout", "75"],
                     ["advise", "--zin", "75", "--zout", "50", "--loss", "12", "--fstop", "3GHz",
                      "--min-rl", "25"]):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                doc = json.loads(run(*args, "--json").stdout)
                lines = r.stdout.splitlines()
                head = next(i for i, line in enumerate(lines) if line.startswith("pad "))
                cases = lines[head].split()[1:]
                self.assertEqual(cases, ["ideal", "0201", "0402", "0603", "0805", "1206"])
                grid = {}
                for line in lines[head + 1:lines.index("", head)]:
                    cells = [c.strip() for c in line.split("  ") if c.strip()]
                    self.assertEqual(len(cells), 1 + len(cases), line)
                    for case, cell in zip(cases, cells[1:]):
                        grid[(cells[0], case)] = cell
                titles = {"pi": "π", "t": "T", "bridged-t": "bridged-T", "h": "H", "o": "O",
                          "min-loss": "minimum-loss"}
                self.assertEqual(len(grid), len(doc["cells"]))
                for c in doc["cells"]:
                    cell = grid[(titles[c["topology"]], c["case"])]
                    if c["meets"]:
                        number, unit = cell.split()[-2:]
                        scale = {"MHz": 1e6, "GHz": 1e9}[unit]
                        self.assertTrue(cell.startswith("meets up to "), cell)
                        self.assertAlmostEqual(float(number) * scale, c["fmax_hz"],
                                               delta=0.05 * c["fmax_hz"])
                    else:
                        self.assertTrue(cell.startswith("misses by "), cell)
                        self.assertAlmostEqual(float(cell.split()[2]), c["miss_db"],
                                               delta=0.05 * c["miss_db"])
                best = doc["best"]
                best_line = next(line for line in lines if line.startswith("Best: "))
                self.assertIn("the %s pad in %s parts" % (titles[best["topology"]], best["case"]),
                              best_line)
                # Without a loss the minimum-loss pad alone; with one, never.
                pads = {c["topology"] for c in doc["cells"]}
                self.assertEqual(pads == {"min-loss"}, "--loss" not in args)

    def test_the_band_is_taken_on_to_ten_times_its_stop(self):
        doc = json.loads(run("advise", "--zin", "50", "--loss", "20", "--fstop", "2GHz",
                             "--json").stdout)
        self.assertEqual(doc["extended_stop_hz"], 20e9)
        ideal = [c for c in doc["cells"] if c["case"] == "ideal"]
        self.assertTrue(all(c["meets"] and c["fmax_hz"] == 20e9 for c in ideal), ideal)

    def test_errors(self):
        for args, words in (
                (["advise"], "advise needs --zin"),
                (["advise", "pi", "--zin", "50"], "unexpected argument 'pi'"),
                (["advise", "--zin", "50"], "advise needs --loss, or a --zout other than --zin"),
                (["advise", "--zin", "50", "--loss", "200"], "Loss too large for 50 Ω"),
                (["advise", "--zin", "50", "--loss", "20", "--top", "3"],
                 "unknown option '--top' for advise")):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual((r.returncode, r.stdout), (2, ""))
                self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                self.assertIn(words, r.stderr)


class Words(unittest.TestCase):
    """Every word in any case: commands, topologies, series, cases, units."""

    PAIRS = [
        (["sparams", "pi", "--zin", "50", "--loss", "20", "--case", "IDEAL", "--points", "2"],
         ["sparams", "pi", "--zin", "50", "--loss", "20", "--case", "ideal", "--points", "2"]),
        (["SPARAMS", "Pi", "--zin", "50", "--loss", "20", "--case", "Ideal", "--points", "2",
          "--series", "e24"],
         ["sparams", "pi", "--zin", "50", "--loss", "20", "--points", "2"]),
        (["Design", "MIN-LOSS", "--zin", "75", "--zout", "50", "--series", "e12"],
         ["design", "min-loss", "--zin", "75", "--zout", "50", "--series", "E12"]),
        (["netlist", "H", "--zin", "600", "--loss", "20", "--fstart", "1mhz", "--fstop", "2GHZ"],
         ["netlist", "h", "--zin", "600", "--loss", "20", "--fstart", "1MHz", "--fstop", "2GHz"]),
        (["TABLE", "PI", "--z", "50", "--from", "1", "--to", "2", "--step", "1"],
         ["table", "pi", "--z", "50", "--from", "1", "--to", "2", "--step", "1"]),
        (["Analyse", "T", "--z", "50", "--shunt", "64", "--series", "16"],
         ["analyse", "t", "--z", "50", "--shunt", "64", "--series", "16"]),
        (["pi", "--z", "50", "--loss", "10", "--power", "1W"],
         ["PI", "--z", "50", "--loss", "10", "--power", "1w"]),
    ]

    def test_any_case_reads_alike(self):
        for given, canonical in self.PAIRS:
            with self.subTest(given=given):
                r = run(*given)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                self.assertEqual(r.stdout, run(*canonical).stdout)

    def test_options_keep_their_case(self):
        r = run("pi", "--Z", "50", "--loss", "10")
        self.assertEqual(r.returncode, 2)
        self.assertIn("unknown option '--Z'", r.stderr)


class OutputFiles(unittest.TestCase):
    """--output: a replaced file keeps its mode, owner and group; every failure exits 1."""

    ARGS = ["sparams", "pi", "--zin", "50", "--loss", "20", "--points", "3"]

    def write(self, path, **kwargs):
        return subprocess.run([CLI, *self.ARGS, "--output", path], capture_output=True, text=True,
                              timeout=60, **kwargs)

    # (mode of the file there, or None; umask; the mode wanted). The replacement took 0666
    # less the umask: 0600 became 0644.
    MODES = [
        (None, 0o022, 0o644),
        (None, 0o077, 0o600),
        (0o600, 0o022, 0o600),
        (0o640, 0o077, 0o640),
        (0o666, 0o077, 0o666),
        (0o755, 0o022, 0o755),
        (0o444, 0o022, 0o444),
    ]

    def test_mode(self):
        for old, mask, wanted in self.MODES:
            with self.subTest(old=old, umask=mask), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "priv.s2p")
                if old is not None:
                    with open(path, "w") as f:
                        f.write("old\n")
                    os.chmod(path, old)
                r = self.write(path, preexec_fn=lambda: os.umask(mask))
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
                self.assertEqual(os.stat(path).st_mode & 0o7777, wanted)
                self.assertEqual(os.listdir(folder), ["priv.s2p"])

    @unittest.skipUnless(os.geteuid() == 0, "only root can make a file another user's")
    def test_owner_and_group(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "pad.s2p")
            with open(path, "w") as f:
                f.write("old\n")
            os.chown(path, 65534, 65534)
            os.chmod(path, 0o4750)  # the set-user-id bit stays with the owner kept
            r = self.write(path)
            self.assertEqual(r.returncode, 0, r.stderr)
            st = os.stat(path)
            self.assertEqual((st.st_uid, st.st_gid, st.st_mode & 0o7777), (65534, 65534, 0o4750))

    def test_the_longest_name(self):
        # The temporary file beside it had a name 8 bytes longer: status 1, "File name too long".
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p" * 251 + ".s2p")
            r = self.write(path)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            self.assertEqual(os.listdir(folder), [os.path.basename(path)])

    def test_a_rename_splits_hard_links(self):
        # As the README says: the name gets a new file, the other link keeps the old one.
        with tempfile.TemporaryDirectory() as folder:
            path, other = os.path.join(folder, "pad.s2p"), os.path.join(folder, "other.s2p")
            with open(path, "w") as f:
                f.write("old\n")
            os.link(path, other)
            self.assertEqual(self.write(path).returncode, 0)
            with open(other) as f:
                self.assertEqual(f.read(), "old\n")
            self.assertNotEqual(os.stat(path).st_ino, os.stat(other).st_ino)

    def test_every_failure_exits_1(self):
        # Each was status 2, as a usage error is; the manual page promised 1.
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "folder"))
            os.mkfifo(os.path.join(folder, "fifo"))
            os.symlink(os.path.join(folder, "nowhere", "x.s2p"), os.path.join(folder, "dangling"))
            locked = os.path.join(folder, "locked")
            os.mkdir(locked, 0o500)
            with open(os.path.join(folder, "kept.s2p"), "w") as f:
                f.write("old\n")

            def full_disk():
                # The file size limit stands for a full disk.
                resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64))
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

            cases = [
                ("a folder", "folder", None, "not a regular file"),
                ("a device", "/dev/full", None, "not a regular file"),
                ("a fifo", "fifo", None, "not a regular file"),
                ("a missing folder", "missing/x.s2p", None, "No such file or directory"),
                ("a dangling link", "dangling", None, "No such file or directory"),
                ("a full disk", "kept.s2p", full_disk, "File too large"),
            ]
            if os.geteuid() != 0:  # root writes anywhere
                cases.append(("no permission", "locked/x.s2p", None, "Permission denied"))
            for what, name, limit, says in cases:
                with self.subTest(what):
                    r = self.write(os.path.join(folder, name), preexec_fn=limit)
                    self.assertEqual(r.returncode, 1)
                    self.assertEqual(r.stdout, "")
                    self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                    self.assertTrue(r.stderr.startswith("padcalc-cli: cannot write"), r.stderr)
                    self.assertIn(says, r.stderr)
            self.assertEqual(sorted(os.listdir(folder)),
                             ["dangling", "fifo", "folder", "kept.s2p", "locked"])
            with open(os.path.join(folder, "kept.s2p")) as f:
                self.assertEqual(f.read(), "old\n")


class Process(unittest.TestCase):
    def test_version_and_help(self):
        r = run("--version")
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "padcalc-cli %s\n" % VERSION, ""))
        r = run("--help")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertTrue(r.stdout.startswith("Usage:"))
        self.assertIn("padcalc-cli analyse pi|t", r.stdout)

    def test_closed_pipe_ends_quietly(self):
        # Far more than a pipe holds, so the writer meets the closed end.
        args = [CLI, "table", "pi", "--z", "50", "--from", "0.2", "--to", "100", "--step", "0.1"]
        shell = subprocess.run(["bash", "-c", 'set -o pipefail; "$@" | head -1', "bash", *args],
                               capture_output=True, text=True, timeout=120)
        self.assertEqual(shell.stdout, "π pad, Z = 50 Ω, E24, single parts\n")
        self.assertEqual(shell.stderr, "")
        self.assertEqual(shell.returncode, 0)

        p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        p.stdout.readline()
        p.stdout.close()
        err = p.stderr.read()
        p.stderr.close()
        self.assertEqual(p.wait(timeout=120), 0)
        self.assertEqual(err, b"")

    def test_failed_write_is_reported(self):
        with open("/dev/full", "w") as full:
            r = subprocess.run([CLI, "--help"], stdout=full, stderr=subprocess.PIPE, text=True,
                               timeout=60)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.count("\n"), 1)
        self.assertIn("cannot write", r.stderr)


class Design(unittest.TestCase):
    CHOICE_KEYS = ["positions", "loss_db", "loss_error_db", "zin_ohms", "zout_ohms",
                   "return_loss_in_db", "return_loss_out_db", "vswr_in", "vswr_out",
                   "loss_min_db", "loss_max_db", "dissipation_w", "noise_figure_db"]

    def design(self, *args):
        r = run("design", *args, "--json")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        return json.loads(r.stdout)

    def test_json_shape_between_different_impedances(self):
        doc = self.design("pi", "--zin", "50", "--zout", "75", "--loss", "10")
        self.assertEqual(list(doc), ["topology", "zin", "zout", "loss_db", "min_loss_db", "series",
                                     "pairs", "tolerance_pct", "power_w", "ideal", "choices"])
        self.assertEqual((doc["topology"], doc["zin"], doc["zout"], doc["loss_db"], doc["power_w"]),
                         ("pi", 50, 75, 10, None))
        self.assertAlmostEqual(doc["min_loss_db"], 5.7195, places=4)
        self.assertEqual(list(doc["ideal"]), ["R1", "R2", "R3"])
        for name, ohms in (("R1", 77.107), ("R2", 87.142), ("R3", 207.435)):
            self.assertAlmostEqual(doc["ideal"][name], ohms, delta=0.001)
        self.assertEqual(len(doc["choices"]), 10)
        for c in doc["choices"]:
            self.assertEqual(list(c), self.CHOICE_KEYS)
            self.assertEqual(list(c["positions"]), ["R1", "R2", "R3"])
            self.assertIsNone(c["dissipation_w"])
            self.assertAlmostEqual(c["loss_error_db"], c["loss_db"] - 10, places=12)
            self.assertLessEqual(c["loss_min_db"], c["loss_db"])
            self.assertGreaterEqual(c["loss_max_db"], c["loss_db"])

    def test_equal_impedances_have_no_least_loss(self):
        doc = self.design("bridged-t", "--zin", "50", "--loss", "20", "--top", "3")
        self.assertIsNone(doc["min_loss_db"])
        self.assertEqual(doc["zout"], 50)
        self.assertEqual(list(doc["ideal"]), ["R1", "R2", "R3", "R4"])
        self.assertEqual((doc["ideal"]["R1"], doc["ideal"]["R2"]), (50, 50))

    def test_min_loss_takes_its_loss_from_the_impedances(self):
        doc = self.design("min-loss", "--zin", "75", "--zout", "50")
        self.assertEqual(doc["loss_db"], doc["min_loss_db"])
        self.assertAlmostEqual(doc["loss_db"], 5.7195, places=4)
        self.assertEqual(list(doc["ideal"]), ["R1", "R2"])
        self.assertAlmostEqual(doc["ideal"]["R1"], 43.30, places=2)
        self.assertAlmostEqual(doc["ideal"]["R2"], 86.60, places=2)
        for c in doc["choices"]:
            self.assertAlmostEqual(c["loss_error_db"], c["loss_db"] - doc["loss_db"], places=12)

    def test_power_is_dissipated_delivered_or_reflected(self):
        # Each resistor of a balanced position dissipates its share: R1 and R3 of an H pad twice.
        for topology, twice in (("h", ("R1", "R3")), ("o", ("R2",)), ("bridged-t", ()),
                                ("pi", ())):
            zout = "50" if topology == "bridged-t" else "75"
            doc = self.design(topology, "--zin", "50", "--zout", zout, "--loss", "12", "--pairs",
                              "--power", "2W")
            for c in doc["choices"]:
                watts = c["dissipation_w"]
                self.assertEqual(list(watts), list(c["positions"]))
                pad = sum(w * (2 if name in twice else 1) for name, w in watts.items())
                load = 2 * 10 ** (-c["loss_db"] / 10)
                rl = c["return_loss_in_db"]
                reflected = 0 if rl is None else 2 * 10 ** (-rl / 10)
                self.assertAlmostEqual(pad + load + reflected, 2, places=9, msg=topology)

    def test_text(self):
        r = run("design", "h", "--zin", "600", "--zout", "150", "--loss", "15", "--power", "1W")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], "H pad, Z1 = 600 Ω, Z2 = 150 Ω, E24, single parts, tolerance 5 %")
        self.assertTrue(lines[1].startswith("Loss 15 dB (at least 11.44 dB between these impedances)"))
        self.assertIn("Balanced: R1 and R3 stand for a resistor in each of the two lines.", lines)
        head = next(line for line in lines if line.startswith("rank"))
        self.assertEqual(head.split()[:4], ["rank", "R1", "R2", "R3"])
        self.assertEqual(head.split()[-6:], ["R1", "W", "R2", "W", "R3", "W"])


class TopologyTable(unittest.TestCase):
    def test_json_rows(self):
        r = run("table", "o", "--zin", "600", "--zout", "150", "--from", "12", "--to", "20",
                "--step", "2", "--json")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        doc = json.loads(r.stdout)
        self.assertEqual(list(doc), ["topology", "zin", "zout", "series", "pairs", "tolerance_pct",
                                     "rows"])
        self.assertEqual([row["loss_db"] for row in doc["rows"]], [12, 14, 16, 18, 20])
        for row in doc["rows"]:
            self.assertEqual(list(row["ideal"]), ["R1", "R2", "R3"])
            self.assertEqual(list(row["best"]["positions"]), ["R1", "R2", "R3"])

    def test_csv_and_text(self):
        r = run("table", "bridged-t", "--zin", "75", "--from", "6", "--to", "20", "--step", "7",
                "--csv")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        rows = list(csv.DictReader(io.StringIO(r.stdout)))
        self.assertEqual([row["loss_db"] for row in rows], ["6", "13", "20"])
        for row in rows:
            self.assertEqual((row["ideal_R1_ohms"], row["ideal_R2_ohms"]), ("75", "75"))
            self.assertIn(row["R4_mode"], ("single", "series", "parallel"))
        r = run("table", "t", "--zin", "50", "--zout", "75", "--from", "6", "--to", "10", "--step",
                "1")
        lines = r.stdout.splitlines()
        self.assertEqual(lines[0], "T pad, Z1 = 50 Ω, Z2 = 75 Ω, E24, single parts")
        self.assertEqual(len(lines), 3 + 5)


class TopologyAnalyse(unittest.TestCase):
    def test_a_perfect_match_and_its_fields(self):
        r = run("analyse", "t", "--zin", "48", "--r1", "16", "--r2", "64", "--r3", "16", "--json")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        doc = json.loads(r.stdout)
        self.assertEqual(list(doc), ["topology", "zin", "zout", "positions", "loss_db", "zin_ohms",
                                     "zout_ohms", "return_loss_in_db", "return_loss_out_db",
                                     "vswr_in", "vswr_out"])
        self.assertEqual(doc["positions"]["R2"], {"ohms": 64, "parts": [64], "mode": "single"})
        self.assertEqual((doc["zin_ohms"], doc["zout_ohms"]), (48, 48))
        self.assertIsNone(doc["return_loss_in_db"])
        self.assertAlmostEqual(doc["loss_db"], 6.0206, places=4)

    def test_the_designed_pad_is_matched(self):
        ideal = json.loads(run("design", "pi", "--zin", "75", "--zout", "50", "--loss", "10",
                               "--json").stdout)["ideal"]
        r = run("analyse", "pi", "--zin", "75", "--zout", "50", "--r1", repr(ideal["R1"]),
                "--r2", repr(ideal["R2"]), "--r3", repr(ideal["R3"]), "--json")
        doc = json.loads(r.stdout)
        self.assertAlmostEqual(doc["loss_db"], 10, places=9)
        self.assertAlmostEqual(doc["zin_ohms"], 75, places=7)
        self.assertAlmostEqual(doc["zout_ohms"], 50, places=7)
        text = run("analyse", "pi", "--zin", "75", "--zout", "50", "--r1", "200", "--r2", "82",
                   "--r3", "68").stdout
        self.assertEqual(text.splitlines()[0],
                         "π pad, Z1 = 75 Ω, Z2 = 50 Ω: R1 = 200 Ω, R2 = 82 Ω, R3 = 68 Ω")


class RfCommands(unittest.TestCase):
    def test_design_gains_noise_figure_and_ratings(self):
        doc = json.loads(run("design", "h", "--zin", "600", "--zout", "150", "--loss", "15",
                             "--power", "20dBm", "--case", "0603", "--ambient", "112.5",
                             "--json").stdout)
        for c in doc["choices"]:
            # A case ranks by the band: its keys follow the others.
            self.assertEqual(list(c)[list(c).index("noise_figure_db") + 1:],
                             ["parts", "reversible", "band"])
            self.assertLessEqual(c["noise_figure_db"], c["loss_db"] + 1e-12)
            for name, position in c["positions"].items():
                self.assertEqual(list(position)[3:], ["rated_w", "load_pct", "smallest_case"])
                self.assertAlmostEqual(position["rated_w"], 0.05, places=12)  # 0.1 W halved
                # The most loaded part of a resistor against the rating.
                watts = c["dissipation_w"][name]
                parts = position["parts"]
                if position["mode"] == "series":
                    watts *= max(parts) / sum(parts)
                elif position["mode"] == "parallel":
                    watts *= max(parts) / sum(parts)
                self.assertAlmostEqual(position["load_pct"], 100 * watts / 0.05, places=9)
        # Without a case there is nothing to rate against.
        plain = json.loads(run("design", "pi", "--zin", "50", "--loss", "10", "--power", "1W",
                               "--json").stdout)
        self.assertNotIn("rated_w", plain["choices"][0]["positions"]["R1"])

    def test_no_rating_from_155_degrees(self):
        # Every part was marked ∞! and given no case that takes it; now the text says why.
        args = ["design", "pi", "--zin", "50", "--loss", "20", "--power", "1W", "--case", "0402"]
        hot = run(*args, "--ambient", "155").stdout.splitlines()
        self.assertIn("No part can be rated at 155 °C: a chip resistor's rating falls to nothing "
                      "there", hot)
        table = hot[next(i for i, line in enumerate(hot) if line.startswith("rank")):]
        table = table[:table.index("")]  # the band's summary follows
        self.assertFalse(any("!" in line or "%" in line for line in table), table)
        self.assertEqual(len(table), 11)
        warm = run(*args, "--ambient", "154.9").stdout
        self.assertIn("part's rating at 154.9 °C; ! above it", warm)
        self.assertIn("The smallest case that takes each part marked !:", warm)

    def test_sparams_touchstone_versions(self):
        r = run("sparams", "pi", "--zin", "50", "--loss", "20", "--case", "0402", "--points", "3")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        lines = r.stdout.splitlines()
        self.assertIn("# Hz S RI R 50", lines)
        self.assertEqual(len([l for l in lines if l and l[0].isdigit()]), 3)
        self.assertFalse(any(l.startswith("[") for l in lines))
        r = run("sparams", "o", "--zin", "75", "--zout", "50", "--loss", "10", "--points", "4")
        lines = r.stdout.splitlines()
        for keyword in ("[Version] 2.0", "[Two-Port Data Order] 21_12", "[Reference] 75 50",
                        "[Number of Frequencies] 4", "[End]"):
            self.assertIn(keyword, lines)
        # The choice the search ranks first, or the resistors given: the same numbers.
        ranked = json.loads(run("design", "t", "--zin", "50", "--loss", "6", "--json").stdout)
        first = ranked["choices"][0]["positions"]
        given = run("sparams", "t", "--zin", "50", "--r1", repr(first["R1"]["ohms"]),
                    "--r2", repr(first["R2"]["ohms"]), "--r3", repr(first["R3"]["ohms"]),
                    "--points", "3").stdout
        searched = run("sparams", "t", "--zin", "50", "--loss", "6", "--points", "3").stdout
        data = lambda text: [l for l in text.splitlines() if l and l[0].isdigit()]
        self.assertEqual(data(given), data(searched))

    def test_output_file_is_whole_or_absent(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "pad.s2p")
            r = run("sparams", "pi", "--zin", "50", "--loss", "20", "--output", path)
            self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
            with open(path) as f:
                whole = f.read()
            self.assertEqual(whole, run("sparams", "pi", "--zin", "50", "--loss", "20").stdout)
            self.assertEqual(os.listdir(folder), ["pad.s2p"])
            # A write that fails half way (the file size limit stands for a full disk) leaves
            # the old file as it was and nothing else behind.
            def limit():
                resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            r = subprocess.run([CLI, "sparams", "pi", "--zin", "50", "--loss", "10",
                                "--points", "2001", "--output", path], capture_output=True,
                               text=True, timeout=60, preexec_fn=limit)
            self.assertEqual(r.returncode, 1)
            self.assertIn("cannot write", r.stderr)
            self.assertEqual(r.stderr.count("\n"), 1)
            self.assertEqual(os.listdir(folder), ["pad.s2p"])
            with open(path) as f:
                self.assertEqual(f.read(), whole)
            # Never over something that is not a plain file.
            r = run("netlist", "pi", "--zin", "50", "--loss", "20", "--output", folder)
            self.assertEqual(r.returncode, 1)
            self.assertIn("not a regular file", r.stderr)

    def test_netlist_names_its_touchstone_file_after_the_output(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "my_pad.cir")
            r = run("netlist", "h", "--zin", "600", "--loss", "20", "--case", "0402", "--output",
                    path)
            self.assertEqual(r.returncode, 0, r.stderr)
            with open(path) as f:
                text = f.read()
            self.assertIn("\nwrs2p my_pad_ngspice.s2p\n", text)
            self.assertIn("portnum 1 z0 600", text)
            self.assertIn("\n.option rshunt=1e12\n", text)


class Reference(unittest.TestCase):
    """sparams and netlist --reference; the netlist's notes on the Touchstone file's name."""

    PAD = ["pi", "--zin", "75", "--zout", "50", "--loss", "10", "--case", "0402", "--points", "5"]

    def test_one_reference_at_both_ports(self):
        with tempfile.TemporaryDirectory() as folder:
            own, one = os.path.join(folder, "own.s2p"), os.path.join(folder, "one.s2p")
            self.assertEqual(run("sparams", *self.PAD, "--output", own).returncode, 0)
            r = run("sparams", *self.PAD, "--reference", "62.5", "--output", one)
            self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
            with open(one) as f:
                text = f.read()
            self.assertIn("\n# Hz S RI R 62.5\n", text)
            self.assertNotIn("\n[", text)  # version 1: no keywords
            z, rows = read_s2p(own)
            refs, got = read_s2p(one)
            self.assertEqual((z, refs), ([75, 50], [62.5, 62.5]))
            self.assertEqual(len(got), 5)
            for row, mine in zip(rows, got):
                want = renormalise(row, z, refs)
                self.assertEqual(mine[0], want[0])
                for a, b in zip(mine[1:], want[1:]):
                    self.assertLess(abs(a - b), 1e-12, (mine, want))
        # On the impedance the pad already sits on, the numbers are the pad's own.
        equal = ["pi", "--zin", "50", "--loss", "20", "--case", "0603", "--points", "4"]
        data = lambda text: [l for l in text.splitlines() if l[:1].isdigit()]
        self.assertEqual(data(run("sparams", *equal, "--reference", "50").stdout),
                         data(run("sparams", *equal).stdout))

    def test_netlist_on_one_reference(self):
        r = run("netlist", *self.PAD, "--reference", "62.5")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertIn(" portnum 1 z0 62.5\n", r.stdout)
        self.assertIn(" portnum 2 z0 62.5\n", r.stdout)
        self.assertIn("\nwrs2p pad_ngspice.s2p\n", r.stdout)
        self.assertNotIn("[Reference]", r.stdout)

    # (netlist file name, the notes on stderr, the Touchstone file the netlist writes)
    NAMES = [
        ("pad.cir", [], "pad_ngspice.s2p"),
        ("My Pad+3dB.cir",
         ["' ', '+' cannot stand in a file name in the netlist's commands: My Pad+3dB_ngspice.s2p "
          "is written as My_Pad_3dB_ngspice.s2p",
          "ngspice writes file names in lower case: My_Pad_3dB_ngspice.s2p is written as "
          "my_pad_3db_ngspice.s2p"], "my_pad_3db_ngspice.s2p"),
        # A tab would break the note's line.
        ("a\tb.cir", ["'?' cannot stand in a file name in the netlist's commands: a?b_ngspice.s2p "
                      "is written as a_b_ngspice.s2p"], "a_b_ngspice.s2p"),
        # The longest name a file may have, and the writer's temporary file beside it.
        ("x" * 251 + ".cir",
         ["x" * 251 + "_ngspice.s2p is longer than a file name may be: the netlist writes " +
          "x" * 251 + ".s2p"], "x" * 251 + ".s2p"),
    ]

    def test_every_change_of_name_is_said_and_the_file_written(self):
        for name, notes, touchstone in self.NAMES:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, name)
                r = run("netlist", "pi", "--zin", "50", "--loss", "20", "--output", path)
                self.assertEqual((r.returncode, r.stdout), (0, ""))
                self.assertEqual(r.stderr.splitlines(),
                                 ["padcalc-cli: note: " + n for n in notes])
                with open(path) as f:
                    self.assertIn("\nwrs2p %s\n" % touchstone, f.read())
        # A netlist that is not written says only that.
        r = run("netlist", *self.PAD[:-4], "--output", "/nonexistent/My Pad.cir")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
        self.assertIn("cannot write", r.stderr)


def kicad_fields(text):
    """{reference: {field: value}} of the resistors of a schematic's text."""
    parts, current = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("(symbol (lib_id"):
            current = {}
        elif line.startswith("(property ") and current is not None:
            name, value = line.split('"')[1], line.split('"')[3]
            current[name] = value
            if name == "Series":  # the last field of a resistor
                parts[current["Reference"]] = current
                current = None
    return parts


class Kicad(unittest.TestCase):
    PI = ["kicad", "pi", "--zin", "50", "--loss", "20"]

    def test_schematic_of_the_choice(self):
        r = run(*self.PI, "--case", "0402")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertTrue(r.stdout.startswith("(kicad_sch (version 20230121)"))
        parts = kicad_fields(r.stdout)
        self.assertEqual({ref: p["Value"] for ref, p in parts.items()},
                         {"R1": "56", "R2": "240", "R3": "62"})
        for p in parts.values():
            self.assertEqual((p["Footprint"], p["Tolerance"], p["Series"]),
                             ("Resistor_SMD:R_0402_1005Metric", "5%", "E24"))
        for label in ('(global_label "IN"', '(global_label "OUT"', '(lib_id "power:GND")'):
            self.assertIn(label, r.stdout)
        self.assertIn('(comment 2 "padcalc %s, 0402 parts")' % VERSION, r.stdout)
        # The same choice as sparams makes of the same search, rank 2 as well.
        second = kicad_fields(run(*self.PI, "--rank", "2").stdout)
        r2 = run("sparams", "pi", "--zin", "50", "--loss", "20", "--rank", "2", "--points", "2")
        self.assertIn("! R1 = %s Ohm, R2 = %s Ohm, R3 = %s Ohm\n" %
                      tuple(second[k]["Value"] for k in ("R1", "R2", "R3")), r2.stdout)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "pad.kicad_sch")
            w = run(*self.PI, "--case", "0402", "--output", path)
            self.assertEqual((w.returncode, w.stdout, w.stderr), (0, "", ""))
            with open(path) as f:
                self.assertEqual(f.read(), r.stdout)

    # Given values: what the parts are bought as is what is given, and nothing else.
    FIELDS = [
        ([], "", ""),
        (["--series", "E96"], "E96", "1%"),
        (["--series", "E192", "--tolerance", "0.1"], "E192", "0.1%"),
        (["--tolerance", "2"], "", "2%"),
    ]

    def test_fields_of_given_values(self):
        given = ["kicad", "h", "--zin", "600", "--r1", "243", "--r2", "121", "--r3", "243"]
        for more, series, tolerance in self.FIELDS:
            with self.subTest(more=more):
                r = run(*given, *more)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                parts = kicad_fields(r.stdout)
                self.assertEqual(sorted(parts), ["R1", "R2", "R3", "R4", "R5"])
                for p in parts.values():
                    self.assertEqual((p["Footprint"], p["Series"], p["Tolerance"]),
                                     ("", series, tolerance))
                for label in ("IN+", "IN-", "OUT+", "OUT-"):
                    self.assertIn('(global_label "%s"' % label, r.stdout)
                self.assertNotIn("power:GND\")", r.stdout.split("(lib_symbols")[1].split(
                    "\n  )\n")[1])

    def bom(self, *args):
        r = run(*args, "--bom")
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        return list(csv.DictReader(io.StringIO(r.stdout)))

    def test_parts_list_carries_the_power_the_pad_takes(self):
        # What the source offers is dissipated in the parts, delivered or reflected.
        pad = ["h", "--zin", "600", "--zout", "150", "--loss", "15", "--pairs"]
        rows = self.bom("kicad", *pad, "--power", "2W")
        choice = json.loads(run("design", *pad, "--json", "--top", "1").stdout)["choices"][0]
        # R1 and R3 of an H pad stand in each line.
        lines = {"R1": 2, "R2": 1, "R3": 2}
        self.assertEqual(len(rows), sum(lines[name] * len(p["parts"])
                                        for name, p in choice["positions"].items()))
        delivered = 2 * 10 ** (-choice["loss_db"] / 10)
        reflected = 2 * 10 ** (-choice["return_loss_in_db"] / 10)
        total = sum(float(row["Power (W)"]) for row in rows)
        self.assertAlmostEqual(total + delivered + reflected, 2, delta=2e-5)  # six digits each
        self.assertEqual({row["Load (%)"] for row in rows}, {""})  # no case, no rating

    def test_parts_list_load_against_the_derated_rating(self):
        rows = self.bom(*self.PI, "--case", "0603", "--power", "1W", "--ambient", "112.5")
        self.assertEqual([row["Reference"] for row in rows], ["R1", "R2", "R3"])
        for row in rows:
            self.assertEqual((row["Footprint"], row["Case"], row["Rated power (W)"],
                              row["Series"], row["Tolerance"]),
                             ("Resistor_SMD:R_0603_1608Metric", "0603", "0.1", "E24", "5%"))
            # At 112.5 °C half of the 0.1 W rating is left.
            self.assertAlmostEqual(float(row["Load (%)"]),
                                   100 * float(row["Power (W)"]) / 0.05, delta=0.051)
        self.assertEqual([row["Value"] for row in self.bom(*self.PI)], ["56", "240", "62"])


def write_measurement(folder, name, *args):
    path = os.path.join(folder, name)
    r = run("sparams", *args, "--output", path)
    assert r.returncode == 0, r.stderr
    return path


# The parts of the board the measurements come from.
BOARD = ["--ls-nh", "0.55", "--cp-pf", "0.035", "--cg-pf", "0.07"]
FIGURES = ["loss_db", "return_loss_in_db", "return_loss_out_db"]


class Compare(unittest.TestCase):
    PAD = ["pi", "--zin", "75", "--zout", "50", "--loss", "10"]
    SWEEP = ["--fstart", "10MHz", "--fstop", "6GHz", "--points", "9"]

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.measured = write_measurement(cls.folder, "board.s2p", *cls.PAD, *BOARD, *cls.SWEEP)

    @classmethod
    def tearDownClass(cls):
        for name in os.listdir(cls.folder):
            os.remove(os.path.join(cls.folder, name))
        os.rmdir(cls.folder)

    def check_points(self, doc, measured_rows, model_rows):
        self.assertEqual(len(doc["points"]), len(measured_rows))
        worst = {k: (0, None) for k in ("loss", "return_loss_in", "return_loss_out")}
        for p, m, model in zip(doc["points"], measured_rows, model_rows):
            self.assertEqual(p["f_hz"], m[0])
            for k, want_measured, want_model in zip(FIGURES, losses(m), losses(model)):
                self.assertAlmostEqual(p["measured"][k], want_measured, places=9)
                self.assertAlmostEqual(p["model"][k], want_model, places=9)
                self.assertAlmostEqual(p["difference"][k], want_measured - want_model, places=9)
                name = k[:-3]
                if abs(p["difference"][k]) > abs(worst[name][0]):
                    worst[name] = (p["difference"][k], p["f_hz"])
        for name, (difference, f) in worst.items():
            self.assertEqual(doc["worst"][name], {"difference_db": difference, "f_hz": f})

    def test_model_at_the_files_frequencies_and_references(self):
        # A 2.0 file on 75 and 50 ohms, and the same pad on one reference of 50 ohms.
        model = write_measurement(self.folder, "model.s2p", *self.PAD, "--case", "0402",
                                  *self.SWEEP)
        one = write_measurement(self.folder, "one.s2p", *self.PAD, *BOARD, *self.SWEEP,
                                "--reference", "50")
        z, model_rows = read_s2p(model)
        for measured, refs in ((self.measured, [75, 50]), (one, [50, 50])):
            with self.subTest(refs=refs):
                r = run("compare", *self.PAD, "--case", "0402", "--measured", measured, "--json")
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                doc = json.loads(r.stdout)
                self.assertEqual(list(doc), ["topology", "zin", "zout", "positions", "parts",
                                             "measured", "points", "worst"])
                self.assertEqual(doc["measured"], {
                    "file": measured, "version": "2.0" if refs[0] != refs[1] else "1",
                    "parameter": "S", "format": "RI", "reference_ohms": refs, "frequencies": 9})
                self.assertEqual(doc["parts"], {"kind": "0402 parts", "ls_h": 4e-10,
                                                "cp_f": 3e-14, "cg_f": 4e-14})
                _, measured_rows = read_s2p(measured)
                on_refs = [renormalise(row, z, refs) for row in model_rows]
                self.check_points(doc, measured_rows, on_refs)

    def test_text(self):
        r = run("compare", *self.PAD, "--case", "0402", "--measured", self.measured)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        lines = r.stdout.splitlines()
        self.assertEqual(lines[1:3], [
            "0402 parts: Ls = 0.4 nH, Cp = 0.03 pF, Cg = 0.04 pF",
            "Measured %s: 9 frequencies from 10 MHz to 6 GHz on 75 Ω and 50 Ω (Touchstone 2.0, "
            "S-parameters in RI)" % self.measured])
        self.assertTrue(lines[0].startswith("π pad, Z1 = 75 Ω, Z2 = 50 Ω: R1 = "), lines[0])
        head = lines.index(next(l for l in lines if l.lstrip().startswith("frequency")))
        self.assertEqual(len(lines), head + 1 + 9 + 1 + 3)
        self.assertEqual(lines[head + 1].split()[:2], ["10", "MHz"])
        self.assertTrue(lines[-3].startswith("Loss: at most "), lines[-3])
        self.assertTrue(lines[-2].startswith("Return loss in: at most "), lines[-2])
        self.assertTrue(lines[-1].startswith("Return loss out: at most "), lines[-1])
        # The model of the parts the measurement was made with gives it exactly.
        same = run("compare", *self.PAD, *BOARD, "--measured", self.measured).stdout.splitlines()
        self.assertEqual(same[-3:], ["Loss: as the model gives it",
                                     "Return loss in: as the model gives it",
                                     "Return loss out: as the model gives it"])


class Fit(unittest.TestCase):
    PAD = ["pi", "--zin", "50", "--loss", "20"]
    TRUE = {"ls_h": 0.55e-9, "cp_f": 0.035e-12, "cg_f": 0.07e-12}

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.measured = write_measurement(self.folder, "meas.s2p", *self.PAD, *BOARD,
                                          "--points", "201", "--linear")

    def tearDown(self):
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)

    def fit(self, *more):
        return run("fit", *self.PAD, "--measured", self.measured, *more)

    def test_finds_the_parasitics_from_any_start(self):
        for start in ([], ["--case", "0402"], ["--case", "1206"], ["--ls-nh", "1", "--cg-pf", "0.2"]):
            with self.subTest(start=start):
                r = self.fit(*start, "--json")
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                doc = json.loads(r.stdout)
                self.assertTrue(doc["trustworthy"] and doc["explained"])
                for key, value in self.TRUE.items():
                    fitted = doc["fitted"][key]
                    self.assertAlmostEqual(fitted["value"] / value, 1, places=6, msg=key)
                    self.assertGreater(fitted["uncertainty"], 0)
                    self.assertLess(fitted["uncertainty"], 0.01 * value)
        doc = json.loads(self.fit("--case", "0402", "--json").stdout)
        self.assertEqual(list(doc), [
            "topology", "zin", "zout", "positions", "start", "measured", "fitted", "residual",
            "explained", "explained_up_to_hz", "unexplained_hz", "unexplained_share",
            "trustworthy", "converged", "iterations", "verdict", "delta_s"])
        self.assertEqual(doc["start"], {"kind": "0402 parts", "ls_h": 4e-10, "cp_f": 3e-14,
                                        "cg_f": 4e-14})
        self.assertEqual(len(doc["delta_s"]), 201)
        self.assertLess(doc["residual"]["rms_delta_s"], 1e-9)
        self.assertTrue(doc["verdict"].startswith("The model explains this measurement"))
        text = self.fit("--case", "0402").stdout.splitlines()
        self.assertEqual(text[1], "Started from 0402 parts: Ls = 0.4 nH, Cp = 0.03 pF, Cg = 0.04 pF")
        self.assertTrue(text[4].startswith("Ls = 0.55") and text[4].endswith(" nH"), text[4])
        self.assertIn(" ± ", text[4])

    def test_saves_the_values_as_a_case_file(self):
        saved = os.path.join(self.folder, "board.case")
        with open(saved, "w") as f:
            f.write("old\n")
        os.chmod(saved, 0o600)
        r = self.fit("--case", "0402", "--save-case", saved)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertEqual(r.stdout, self.fit("--case", "0402").stdout)
        self.assertEqual(os.stat(saved).st_mode & 0o777, 0o600)  # a replaced file keeps it
        with open(saved) as f:
            case = dict(l.split(" = ", 1) for l in f.read().splitlines() if " = " in l)
        self.assertEqual(case["name"], "fitted to meas.s2p")
        for key, unit, true in (("ls_nh", 1e-9, "ls_h"), ("cp_pf", 1e-12, "cp_f"),
                                ("cg_pf", 1e-12, "cg_f")):
            self.assertAlmostEqual(float(case[key]) * unit / self.TRUE[true], 1, places=6)
        # Read back wherever parasitics are taken: it models the board.
        doc = json.loads(run("compare", *self.PAD, "--case-file", saved, "--measured",
                             self.measured, "--json").stdout)
        self.assertEqual(doc["parts"]["kind"], "custom parasitics")
        self.assertLess(max(abs(w["difference_db"]) for w in doc["worst"].values()), 1e-5)
        sp = run("sparams", *self.PAD, "--case-file", saved, "--points", "2").stdout
        self.assertIn("! custom parasitics: Ls = 0.55 nH, Cp = 0.035 pF, Cg = 0.07 pF\n", sp)
        # Under a name of one's own; and a file that cannot be written.
        self.assertEqual(self.fit("--save-case", saved, "--case-name", "my board, 0402")
                         .returncode, 0)
        with open(saved) as f:
            self.assertIn("\nname = my board, 0402\n", f.read())
        r = self.fit("--save-case", os.path.join(self.folder, "missing", "x.case"))
        self.assertEqual((r.returncode, r.stdout), (1, ""))
        self.assertEqual(r.stderr.count("\n"), 1)
        self.assertIn("cannot write", r.stderr)

    # A measurement the model does not explain, and one that does not fix the values.
    REFUSED = [
        (["--r1", "56", "--r2", "220", "--r3", "62"], None,
         "the model does not explain this measurement"),
        ([], ["--fstart", "1kHz", "--fstop", "3MHz", "--points", "21"],
         "the measurement does not determine Ls, Cp and Cg"),
    ]

    def test_refuses_to_save_what_it_cannot_trust(self):
        for pad, sweep, why in self.REFUSED:
            with self.subTest(why=why):
                measured = self.measured if sweep is None else write_measurement(
                    self.folder, "low.s2p", *self.PAD, *BOARD, *sweep)
                args = ["fit", "pi", "--zin", "50", *(pad or ["--loss", "20"]), "--case", "0402",
                        "--measured", measured]
                saved = os.path.join(self.folder, "kept.case")
                with open(saved, "w") as f:
                    f.write("old\n")
                before = sorted(os.listdir(self.folder))
                for json_too in ([], ["--json"]):
                    r = run(*args, "--save-case", saved, *json_too)
                    self.assertEqual(r.returncode, 4)
                    self.assertEqual(r.stderr, "padcalc-cli: --save-case: nothing saved: %s\n" %
                                     why)
                    # The report is the same as without --save-case.
                    self.assertEqual(r.stdout, run(*args, *json_too).stdout)
                    self.assertEqual(sorted(os.listdir(self.folder)), before)
                    with open(saved) as f:
                        self.assertEqual(f.read(), "old\n")
                doc = json.loads(r.stdout)
                self.assertFalse(doc["trustworthy"])
                if sweep:
                    self.assertEqual([doc["fitted"][k]["uncertainty"] for k in self.TRUE],
                                     [None, None, None])
                else:
                    self.assertFalse(doc["explained"])
                    self.assertNotIn("±", run(*args).stdout)


class InputFiles(unittest.TestCase):
    """A measured file or a case file that cannot be read or is refused: status 3, the
    engine's message, with its line, in one line."""

    TOUCHSTONE = [
        ("word.s2p", "# Hz S RI R 50\n1e6 0 0 1 0 1 0 0 0\n2e6 0 0 1 0 x 0 0 0\n",
         'line 3: "x" where a number belongs'),
        ("falling.s2p", "# Hz S RI R 50\n2e6 0 0 1 0 1 0 0 0\n1e6 0 0 1 0 1 0 0 0\n",
         "line 3: the frequency 1 MHz is not above the one before it, 2 MHz"),
        ("nooption.s2p", "! a comment\n1e6 0 0 1 0 1 0 0 0\n", "line 2: numbers before the "
         "option line"),
        ("short.s2p", "# Hz S RI R 50\n1e6 0 0 1 0 1 0 0\n", "line 2: a short row"),
        ("one.s1p", "# Hz S RI R 50\n1e6 0 0\n", "line 1: the file's name ends in .s1p"),
        ("binary.s2p", "# Hz S RI R 50\n1e6 0\0 0 1 0 1 0 0\n", "line 2: binary data"),
        ("empty.s2p", "", ""),
    ]
    CASES = [
        ("number.case", "name = b\nls_nh = 0.4\ncp_pf = abc\ncg_pf = 0.1\n",
         'line 3: cp_pf must be a number, not "abc"'),
        ("twice.case", "ls_nh = 1\ncp_pf = 0.1\ncg_pf = 0.1\nls_nh = 2\n",
         "line 4: ls_nh a second time (first on line 1)"),
        ("range.case", "ls_nh = 101\ncp_pf = 0.1\ncg_pf = 0.1\n",
         "line 1: ls_nh = 101: it must lie within 0 to 100 nH"),
        ("missing.case", "ls_nh = 1\ncp_pf = 0.1\n", "the case file gives no cg_pf (pF)"),
    ]

    def test_status_3_and_the_line(self):
        with tempfile.TemporaryDirectory() as folder:
            good = write_measurement(folder, "good.s2p", "pi", "--zin", "50", "--loss", "20",
                                     "--points", "5")
            os.mkfifo(os.path.join(folder, "fifo"))
            cases = []
            for name, text, says in self.TOUCHSTONE:
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
                cases.append(("--measured", name, says))
            for name, text, says in self.CASES:
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
                cases.append(("--case-file", name, says))
            for option in ("--measured", "--case-file"):
                cases += [(option, "absent", "absent cannot be read: No such file or directory"),
                          (option, ".", ". is not a regular file"),
                          (option, "fifo", "fifo is not a regular file")]
            pad = ["pi", "--zin", "50", "--loss", "20"]
            for option, name, says in cases:
                commands = [["compare", *pad, "--measured", name if option == "--measured"
                             else good], ["fit", *pad, "--measured", name if option ==
                                          "--measured" else good]]
                if option == "--case-file":
                    commands = [c + ["--case-file", name] for c in commands] + [
                        ["sparams", *pad, "--case-file", name], ["netlist", *pad, "--case-file",
                                                                 name]]
                for args in commands:
                    with self.subTest(args=args):
                        r = run(*args, cwd=folder)
                        self.assertEqual((r.returncode, r.stdout), (3, ""))
                        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                        self.assertTrue(r.stderr.startswith("padcalc-cli: %s: " % option),
                                        r.stderr)
                        self.assertIn(says, r.stderr)


class ManPage(unittest.TestCase):
    """The manual page names the E series and their tolerances as the program's one list does,
    which the help text is made from."""

    def help_line(self, option):
        help_text = run("--help").stdout
        line = next(l for l in help_text.splitlines() if l.strip().startswith(option + " "))
        return line.strip()[len(option):].strip()

    def test_series_and_tolerances_agree_with_the_help(self):
        with open(os.environ["PADCALC_CLI_MANPAGE"], encoding="utf-8") as f:
            page = f.read().replace("\\~", " ").replace("\n", " ")
        series = self.help_line("--series").replace("(default)", "(the default)")
        self.assertTrue(series in page, series + " is not in the manual page")
        # "of every part in % (default: the series' own, 20 % E6 .. 0.5 % E192)"
        tolerance = self.help_line("--tolerance")
        first, last = tolerance.split("own, ")[1].rstrip(")").split(" .. ")
        tolerances = "(%s for %s to %s for %s)" % (*first.rsplit(" ", 1), *last.rsplit(" ", 1))
        self.assertTrue(tolerances in page, tolerances + " is not in the manual page")

    def test_exit_status(self):
        with open(os.environ["PADCALC_CLI_MANPAGE"], encoding="utf-8") as f:
            page = f.read()
        section = page.split(".SH EXIT STATUS")[1].split(".SH")[0].replace("\n", " ")
        for status in ("2 for a usage error", "1 when an output cannot be written",
                       "3 when the file of", "4 when"):
            self.assertIn(status, section)
        for option in (r"\-\-output", r"\-\-save\-case", r"\-\-measured", r"\-\-case\-file"):
            self.assertIn(option, section)
        help_text = run("--help").stdout.replace("\n", " ")
        for status in ("2 for a usage error", "1 for an output that cannot be written",
                       "3 for a --measured or --case-file", "4 where fit --save-case saves"):
            self.assertIn(status, help_text)

    def test_every_command_and_option_of_the_help_is_documented(self):
        help_lines = run("--help").stdout.splitlines()
        options = {line.split()[0].rstrip(",") for line in help_lines if line.startswith("  --")}
        commands = {line.split()[0] for line in help_lines
                    if line.startswith("  ") and line[2] != " " and line.split()[0].isalpha()
                    and line.split()[0].islower()}
        self.assertIn("--loss-tol", options)
        self.assertIn("advise", commands)
        with open(os.environ["PADCALC_CLI_MANPAGE"], encoding="utf-8") as f:
            page = f.read()
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                               "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for word in sorted(options | commands):
            with self.subTest(word=word):
                self.assertTrue(word.replace("-", "\\-") in page, "not in the manual page")
                self.assertTrue(re.search(r"(?<![\w-])%s(?![\w-])" % word, readme),
                                "not in the README")

    def test_case_table_agrees_with_the_program(self):
        with open(os.environ["PADCALC_CLI_MANPAGE"], encoding="utf-8") as f:
            rows = [line.split("\t") for line in f.read().splitlines()
                    if line[:4].isdigit() and line.count("\t") == 4]
        self.assertEqual([row[0] for row in rows], ["0201", "0402", "0603", "0805", "1206"])
        for case, ls, cp, cg, watts in rows:
            comment = run("sparams", "pi", "--zin", "50", "--loss", "10", "--case", case,
                          "--points", "2").stdout.splitlines()[2]
            self.assertEqual(comment, "! %s parts: Ls = %g nH, Cp = %g pF, Cg = %g pF" %
                             (case, float(ls), float(cp), float(cg)))
            rated = json.loads(run("design", "pi", "--zin", "50", "--loss", "10", "--power", "1W",
                                   "--case", case, "--json").stdout)
            self.assertEqual(rated["choices"][0]["positions"]["R1"]["rated_w"], float(watts))


if __name__ == "__main__":
    CLI, VERSION = os.path.abspath(sys.argv[1]), sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
