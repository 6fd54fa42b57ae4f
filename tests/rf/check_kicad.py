#!/usr/bin/env python3
"""padcalc's KiCad schematics as KiCad itself reads them. rf_files writes a schematic of every
topology (equal and different impedances, single parts, pairs, the balanced pads) and a manifest
of the nets each part stands between, from the pad's own circuit. For each schematic,
`kicad-cli sch export netlist` must give every part between exactly those nets: the ports
labelled IN and OUT (IN+, IN-, OUT+, OUT- on a balanced pad), ground (GND) on an unbalanced pad and
none on a balanced one, each inner node one net of its own; the references, values, footprints
and the Tolerance and Series fields as the manifest has them. `kicad-cli sch erc` must find no
error, and no warning but those about libraries this machine's KiCad is not set up with and
that of a port's label reaching a single part (dangling until the pad joins a design).

    python3 check_kicad.py PATH/TO/rf_files

Exits 77 (skipped) where kicad-cli is missing, except with CI=true.
"""

import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Warnings that only say which libraries this KiCad has: the schematic embeds its symbols.
LIBRARY_WARNINGS = {"lib_symbol_issues", "lib_symbol_mismatch", "footprint_link_issues"}


def sexpr(text):
    """The S-expression as nested lists of strings."""
    stack, token, i = [[]], None, 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j, s = i + 1, []
            while text[j] != '"':
                if text[j] == "\\":
                    j += 1
                s.append(text[j])
                j += 1
            stack[-1].append("".join(s))
            i = j + 1
            continue
        if c == "(":
            stack.append([])
        elif c == ")":
            done = stack.pop()
            stack[-1].append(done)
        elif not c.isspace():
            j = i
            while j < len(text) and not text[j].isspace() and text[j] not in '()"':
                j += 1
            stack[-1].append(text[i:j])
            i = j
            continue
        i += 1
    return stack[0][0]


def children(node, name):
    return [c for c in node if isinstance(c, list) and c and c[0] == name]


def child(node, name):
    found = children(node, name)
    return found[0] if found else None


def read_netlist(path):
    """{net name: {(ref, pin)}}, {ref: {"value", "footprint", field: value}}."""
    with open(path, encoding="utf-8") as f:
        tree = sexpr(f.read())
    nets = {}
    for net in children(child(tree, "nets"), "net"):
        name = child(net, "name")[1]
        nets[name] = {(child(n, "ref")[1], child(n, "pin")[1]) for n in children(net, "node")}
    comps = {}
    for comp in children(child(tree, "components"), "comp"):
        ref = child(comp, "ref")[1]
        info = {"value": child(comp, "value")[1]}
        fp = child(comp, "footprint")
        info["footprint"] = fp[1] if fp and len(fp) > 1 else ""
        fields = child(comp, "fields")
        for field in children(fields, "field") if fields else []:
            info[child(field, "name")[1]] = field[2] if len(field) > 2 else ""
        comps[ref] = info
    return nets, comps


def check_netlist(entry, nets, comps):
    """Every fault found, as sentences."""
    faults = []
    parts = entry["parts"]
    # The part's two pins' nets, from KiCad.
    pins = {}
    for name, members in nets.items():
        for ref, pin in members:
            pins.setdefault(ref, {})[pin] = name
    want_refs = {p["reference"] for p in parts}
    if set(comps) != want_refs:
        faults.append("components %s, expected %s" % (sorted(comps), sorted(want_refs)))
    # Our node names onto KiCad's nets: the labelled and ground nets by name, the inner nodes
    # one to one.
    def kicad_name(node):
        return node
    ends = []  # (reference, our two nodes, KiCad's two nets)
    for p in parts:
        ref = p["reference"]
        got = pins.get(ref, {})
        if set(got) != {"1", "2"}:
            faults.append("%s: pins %s in the netlist" % (ref, sorted(got)))
            continue
        ends.append((ref, p["nets"], [got["1"], got["2"]]))
        info = comps.get(ref, {})
        for key, expected in (("value", p["value"]), ("footprint", p["footprint"]),
                              ("Tolerance", entry["tolerance"]), ("Series", entry["series"])):
            if info.get(key, "") != expected:
                faults.append("%s: %s %r, expected %r" % (ref, key, info.get(key), expected))

    def match(k, mapping):
        """Our nodes onto KiCad's nets, each part either way round (a resistor's ends are
        alike): the labelled and ground nodes by name, the inner ones one to one."""
        if k == len(ends):
            return mapping
        ref, want, got = ends[k]
        for order in (want, want[::-1]):
            trial = dict(mapping)
            if all((node.startswith("n") or node == net) and
                   trial.setdefault(node, net) == net for node, net in zip(order, got)):
                if len(set(trial.values())) == len(trial):
                    found = match(k + 1, trial)
                    if found is not None:
                        return found
        return None

    mapping = match(0, {})
    if mapping is None:
        faults.append("no way of reading the pad's nodes as KiCad's nets: " +
                      "; ".join("%s between %s, expected %s" % e for e in ends))
        mapping = {}
    if len(set(mapping.values())) != len(mapping):
        faults.append("two nodes of the pad share a net: %s" % mapping)
    if set(nets) != set(mapping.values()):
        faults.append("nets %s, expected %s" % (sorted(nets), sorted(set(mapping.values()))))
    labels = ["IN+", "IN-", "OUT+", "OUT-"] if entry["balanced"] else ["IN", "OUT", "GND"]
    for name in labels:
        if name not in nets:
            faults.append("no net %s" % name)
    if entry["balanced"] and "GND" in nets:
        faults.append("a balanced pad with a ground net")
    return faults


def check_erc(entry, report):
    """ERC's faults, and the warnings that are fine: libraries this KiCad does not have, and a
    port label on a net that reaches one part, which is dangling until it joins a design."""
    with open(report, encoding="utf-8") as f:
        erc = json.load(f)
    ends = {}
    for p in entry["parts"]:
        for node in p["nets"]:
            ends[node] = ends.get(node, 0) + 1
    alone = {"Global Label '%s'" % node for node, count in ends.items() if count == 1}
    faults, warnings = [], []
    for sheet in erc["sheets"]:
        for v in sheet["violations"]:
            items = [i["description"] for i in v["items"]]
            text = "%s %s: %s (%s)" % (v["severity"], v["type"], v["description"],
                                       ", ".join(items))
            fine = v["type"] in LIBRARY_WARNINGS or (v["type"] == "global_label_dangling" and
                                                     set(items) <= alone)
            if v["severity"] == "error" or not fine:
                faults.append(text)
            else:
                warnings.append(v["type"])
    return faults, warnings


def check(work, entry):
    path = os.path.join(work, entry["file"])
    stem = os.path.splitext(os.path.basename(path))[0]
    net, report = os.path.join(work, stem + ".net"), os.path.join(work, stem + ".erc.json")
    faults = []
    for args in (["sch", "export", "netlist", "--format", "kicadsexpr", "-o", net, path],
                 ["sch", "erc", "--format", "json", "--severity-all", "-o", report, path]):
        ran = subprocess.run(["kicad-cli", *args], capture_output=True, text=True, timeout=120)
        if ran.returncode != 0:
            return ["kicad-cli %s: exit %d %s" % (args[1], ran.returncode, ran.stderr[-300:])], [], ""
    nets, comps = read_netlist(net)
    faults += check_netlist(entry, nets, comps)
    erc_faults, warnings = check_erc(entry, report)
    # What KiCad made of it, part by part: each with the nets of its two pins.
    pins = {}
    for name, members in nets.items():
        for ref, pin in members:
            pins.setdefault(ref, {})[pin] = name
    exported = "; ".join("%s %s %s-%s" % (ref, comps[ref]["value"], pins[ref].get("1"),
                                          pins[ref].get("2"))
                         for ref in sorted(pins, key=lambda r: int(r[1:])))
    return faults + erc_faults, warnings, exported


def main():
    rf_files = os.path.abspath(sys.argv[1])
    if not shutil.which("kicad-cli"):
        print("skipped: kicad-cli is missing (KiCad 7 or later; Debian 12: bookworm-backports)")
        return 1 if os.environ.get("CI") == "true" else 77
    version = subprocess.run(["kicad-cli", "--version"], capture_output=True, text=True).stdout
    print("kicad-cli", version.strip())
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([rf_files, work], check=True, timeout=120)
        with open(os.path.join(work, "manifest.json")) as f:
            schematics = json.load(f)["schematics"]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            results = list(pool.map(lambda e: check(work, e), schematics))
        for entry, (faults, warnings, exported) in zip(schematics, results):
            status = "FAIL" if faults else "ok"
            failures += bool(faults)
            print("%-4s %s: %s%s" % (status, entry["file"], exported,
                                     " (ERC warnings: %s)" % ", ".join(sorted(set(warnings)))
                                     if warnings else ""))
            for fault in faults:
                print("     " + fault)
    print("%d schematics, %d failed" % (len(schematics), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
