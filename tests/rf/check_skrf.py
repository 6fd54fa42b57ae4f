#!/usr/bin/env python3
"""padcalc's Touchstone files, and those ngspice writes from padcalc's netlists, as a real RF
library reads them: scikit-rf's reader (Debian 12 has 0.15.4; its other parts need a newer
numpy, so only the reader is used).

Every version 1 file (equal impedances, and every file on one reference) must give the
frequencies, each port's reference impedance and every S-parameter of the manifest, to 1e-9 for
padcalc's files and 1e-6 for ngspice's. The one-reference files are also checked against an
independent renormalisation of the S-parameters on Z1 and Z2, through the impedance matrix. A
version 2.0 file must be read right, each port on its own reference, or refused: never read with
the wrong references (0.15.4 refuses them, which is why the one-reference file exists).

    python3 check_skrf.py PATH/TO/rf_files

Runs itself again under an interpreter that imports skrf where this one does not (Debian's is
/usr/bin/python3). Exits 77 (skipped) where scikit-rf or ngspice is missing, except with CI=true.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import rfcases

PADCALC_TOLERANCE = 1e-9
NGSPICE_TOLERANCE = 1e-6


def interpreter_with_skrf():
    try:
        import skrf  # noqa: F401
        return sys.executable
    except ImportError:
        pass
    for candidate in ("/usr/bin/python3", shutil.which("python3")):
        if candidate and os.path.realpath(candidate) != os.path.realpath(sys.executable):
            ran = subprocess.run([candidate, "-c", "import skrf"], capture_output=True)
            if ran.returncode == 0:
                return candidate
    return None


def renormalised(on_z, z, r):
    """S on references z = [z1, z2] taken to r = [r1, r2] through Z = G (I + S)(I - S)^-1 G,
    G = diag(sqrt(z)): independent of padcalc's formula."""
    import numpy as np
    g, h = np.diag(np.sqrt(z)), np.diag(np.sqrt(r))
    rows = []
    for row in on_z:
        s = np.array([[complex(row[1], row[2]), complex(row[5], row[6])],
                      [complex(row[3], row[4]), complex(row[7], row[8])]])
        zmat = g @ (np.eye(2) + s) @ np.linalg.inv(np.eye(2) - s) @ g
        rr = np.diag(np.array(r, dtype=complex))
        s2 = np.linalg.inv(h) @ (zmat - rr) @ np.linalg.inv(zmat + rr) @ h
        rows.append([row[0], s2[0, 0].real, s2[0, 0].imag, s2[1, 0].real, s2[1, 0].imag,
                     s2[0, 1].real, s2[0, 1].imag, s2[1, 1].real, s2[1, 1].imag])
    return rows


def read_with_skrf(path):
    """(references, frequencies, [[S11, S21, S12, S22]]) as scikit-rf reads the file."""
    import warnings
    import skrf
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        net = skrf.Network(path)
    refs = [float(net.z0[0, k].real) for k in range(2)]
    if any(abs(net.z0[:, k] - net.z0[0, k]).max() > 0 for k in range(2)):
        raise ValueError("a reference that changes with frequency")
    s = [[row[0, 0], row[1, 0], row[0, 1], row[1, 1]] for row in net.s]
    return refs, [float(f) for f in net.f], s


def check_file(what, path, expected, tolerance):
    """Faults of one file as scikit-rf reads it; a 2.0 file may be refused."""
    try:
        refs, freqs, s = read_with_skrf(path)
    except Exception as e:  # the reader's own refusal, of whatever kind
        if expected["version"] == 2:
            return [], "refused (%s)" % str(e).splitlines()[0][:60]
        return ["%s: scikit-rf cannot read it: %s" % (what, e)], ""
    faults, worst = rfcases.compare(what, refs, freqs, s, expected, tolerance)
    return faults, "read, references %s, max |dS| %.1e" % (refs, worst)


def main():
    rf_files = os.path.abspath(sys.argv[1])
    python = interpreter_with_skrf()
    if python is None:
        return rfcases.skip_or_fail("no python3 here imports skrf (Debian: python3-scikit-rf)")
    if python != sys.executable:
        os.execv(python, [python, os.path.abspath(__file__), *sys.argv[1:]])
    if not shutil.which("ngspice"):
        return rfcases.skip_or_fail("ngspice is missing (scripts/setup.sh installs it)")
    import skrf
    print("scikit-rf %s under %s" % (skrf.__version__, sys.executable))
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        cases = rfcases.write_cases(rf_files, work)
        for entry in cases["touchstone"]:
            faults, how = check_file(entry["file"], os.path.join(work, entry["file"]), entry,
                                     PADCALC_TOLERANCE)
            if entry["reference"][0] == entry["reference"][1] and entry["z"] != entry["reference"]:
                independent = dict(entry, sparameters=renormalised(
                    entry["on_z"], entry["z"], entry["reference"]))
                more, _ = check_file(entry["file"] + " (renormalised through Z)",
                                     os.path.join(work, entry["file"]), independent, 1e-12)
                faults += more
            failures += bool(faults)
            print("%-4s %s: version %d, %s" % ("FAIL" if faults else "ok", entry["file"],
                                               entry["version"], how))
            for fault in faults:
                print("     " + fault)
        beside = rfcases.ngspice_sets_inputdir()
        for deck in cases["netlists"]:
            written, faults = rfcases.run_netlist(work, deck, beside)
            how = ""
            if not faults:
                more, how = check_file("ngspice's " + os.path.basename(written), written, deck,
                                       NGSPICE_TOLERANCE)
                faults += more
            failures += bool(faults)
            print("%-4s %s (ngspice, version %d): %s" % ("FAIL" if faults else "ok",
                                                         deck["netlist"], deck["version"], how))
            for fault in faults:
                print("     " + fault)
    total = len(cases["touchstone"]) + len(cases["netlists"])
    print("%d files, %d failed" % (total, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
