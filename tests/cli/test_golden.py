#!/usr/bin/env python3
"""Runs padcalc-cli on every line of golden/cases.txt, in that folder, and compares what it
writes (stdout, stderr, exit status) byte for byte with golden/expected.txt: scripts read this
output, so a change to it has to be meant.

    python3 test_golden.py PATH/TO/padcalc-cli            compare
    python3 test_golden.py PATH/TO/padcalc-cli --update   write expected.txt anew
"""

import difflib
import os
import shlex
import subprocess
import sys

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")


def record(cli):
    out = []
    with open(os.path.join(HERE, "cases.txt"), encoding="utf-8") as cases:
        for line in cases.read().splitlines():
            # From the folder of the cases, whose measured and case files they name.
            r = subprocess.run([cli, *shlex.split(line)], capture_output=True, timeout=60,
                               cwd=HERE)
            out.append(b"=== " + line.encode() + b"\n" + r.stdout + b"--- stderr\n" + r.stderr +
                       b"--- status %d\n" % r.returncode)
    return b"".join(out)


def main():
    cli = os.path.abspath(sys.argv[1])
    got = record(cli)
    path = os.path.join(HERE, "expected.txt")
    if sys.argv[2:] == ["--update"]:
        with open(path, "wb") as f:
            f.write(got)
        print("wrote", path)
        return 0
    with open(path, "rb") as f:
        expected = f.read()
    if got == expected:
        print("%d cases: output as expected" % expected.count(b"=== "))
        return 0
    diff = difflib.unified_diff(expected.decode(errors="replace").splitlines(),
                                got.decode(errors="replace").splitlines(),
                                "expected", "got", lineterm="", n=2)
    print("\n".join(list(diff)[:200]))
    return 1


if __name__ == "__main__":
    sys.exit(main())
