"""What the checks in this folder share: the cases rf_files writes, ngspice run on a netlist as
a user runs it (from another folder), and a Touchstone reader that takes each port's reference
as the file's version says: the option line's R for every port in version 1, [Reference] in
version 2.0."""

import hashlib
import json
import os
import subprocess
import tempfile


def skip_or_fail(reason):
    """Exit status for a missing tool: 77 (skipped), but 1 (failed) under CI."""
    print("skipped: " + reason)
    return 1 if os.environ.get("CI") == "true" else 77


def write_cases(rf_files, folder):
    subprocess.run([rf_files, folder], check=True, timeout=120)
    with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
        return json.load(f)


def ngspice_sets_inputdir():
    """Whether this ngspice tells a netlist its own folder, so that a netlist can write beside
    itself."""
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "sub"))
        with open(os.path.join(work, "sub", "probe.cir"), "w") as f:
            f.write("* probe\nR1 a 0 1\n.control\nif $?inputdir\necho has-inputdir\nend\n"
                    "quit\n.endc\n.end\n")
        ran = subprocess.run(["ngspice", "-b", os.path.join("sub", "probe.cir")], cwd=work,
                             capture_output=True, text=True, timeout=60)
        return "has-inputdir" in ran.stdout


def files_below(folder):
    found = set()
    for top, _, names in os.walk(folder):
        found.update(os.path.relpath(os.path.join(top, n), folder) for n in names)
    return found


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def run_netlist(root, deck, beside):
    """Runs the deck's netlist with ngspice -b from a folder of its own under root, as a user in
    another folder would, and returns (path of the file it wrote, faults). `beside`: whether
    this ngspice writes beside the netlist (else in the folder it runs in)."""
    faults = []
    netlist = os.path.join(root, deck["netlist"])
    run = tempfile.mkdtemp(dir=root, prefix="run_")
    before = files_below(root)
    own = digest(netlist)
    ran = subprocess.run(["ngspice", "-b", os.path.relpath(netlist, run)], cwd=run,
                         capture_output=True, text=True, timeout=300)
    if ran.returncode != 0:
        faults.append("ngspice: exit %d: %s" % (ran.returncode, (ran.stdout + ran.stderr)[-500:]))
    written = deck["writes"] if beside else os.path.relpath(
        os.path.join(run, os.path.basename(deck["writes"])), root)
    new = files_below(root) - before
    if new != {written}:
        faults.append("ngspice wrote %s, the netlist announces %s" % (sorted(new), written))
    if digest(netlist) != own:
        faults.append("the netlist itself was overwritten")
    return os.path.join(root, written), faults


def read_touchstone(path):
    """(version, [reference of each port], [frequency], [[S11, S21, S12, S22]]) as the standard
    has a reader take them, for two-port files in RI."""
    version, unit, refs, keyword_refs, rows, order = 1, None, None, None, [], None
    scale = {"hz": 1.0, "khz": 1e3, "mhz": 1e6, "ghz": 1e9}
    with open(path, encoding="ascii") as f:
        lines = [l.split("!")[0].strip() for l in f]
    reading_refs = False
    for line in lines:
        if not line:
            continue
        low = line.lower()
        if reading_refs and not low.startswith("["):
            keyword_refs += [float(x) for x in line.split()]
            continue
        reading_refs = False
        if low.startswith("[version]"):
            version = 2 if line.split()[1].startswith("2") else 1
        elif low.startswith("[reference]"):
            keyword_refs = [float(x) for x in line.split()[1:]]
            reading_refs = True
        elif low.startswith("[two-port data order]"):
            order = line.split()[-1]
        elif low.startswith("[end]"):
            break
        elif low.startswith("["):
            continue
        elif line.startswith("#"):
            words = low.split()[1:]
            unit = scale[words[0]]
            if words[1:3] != ["s", "ri"]:
                raise ValueError("option line %r: not S in RI" % line)
            refs = [float(words[words.index("r") + 1])] * 2
        else:
            v = [float(x) for x in line.split()]
            rows.append((v[0] * unit, [complex(v[1 + 2 * k], v[2 + 2 * k]) for k in range(4)]))
    if version == 2:
        if keyword_refs is not None:
            refs = keyword_refs
        if order != "21_12":
            raise ValueError("two-port data order %r" % order)
    return version, refs, [f for f, _ in rows], [s for _, s in rows]


def compare(what, refs, freqs, sparams, deck, tolerance):
    """Faults of a file's contents against the manifest's, and the largest |dS|."""
    faults = []
    if refs != deck["reference"]:
        faults.append("%s: references %s, expected %s" % (what, refs, deck["reference"]))
    want = deck["sparameters"]
    if len(freqs) != len(want):
        return faults + ["%s: %d frequencies, expected %d" % (what, len(freqs), len(want))], 0.0
    worst = 0.0
    for f, s, row in zip(freqs, sparams, want):
        if abs(f - row[0]) > 1e-6 * row[0]:
            faults.append("%s: frequency %r, expected %r" % (what, f, row[0]))
            break
        expected = [complex(row[1 + 2 * k], row[2 + 2 * k]) for k in range(4)]
        worst = max(worst, *(abs(a - b) for a, b in zip(s, expected)))
    if worst > tolerance:
        faults.append("%s: |dS| %.2e above %.0e" % (what, worst, tolerance))
    return faults, worst
