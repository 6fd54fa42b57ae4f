#pragma once

// A built pad's S-parameters as a Touchstone file, and the pad as an ngspice netlist that runs
// the same sweep and writes the same file. ASCII throughout; numbers use a full stop and are
// the shortest text that reads back as the same double.

#include "calc/padtext.h"
#include "calc/rfmodel.h"

#include <optional>
#include <string>
#include <vector>

// "pi pad between 75 Ohm and 50 Ohm", and its parts ("R1 = 91 Ohm, R2 = 47 Ohm + 2.2 Ohm").
std::string PadTitleAscii(const BuiltPad &pad);
std::string PadPartsAscii(const BuiltPad &pad);
// "Ls = 0.4 nH, Cp = 0.03 pF, Cg = 0.04 pF".
std::string ParasiticsAscii(const Parasitics &p);

// "0402 parts", "custom parasitics", "ideal parts": what the parts of a built pad carry.
std::string PartsKindAscii(std::optional<CaseSize> size, bool custom);
// "sweep 1 MHz to 6 GHz, 201 points, logarithmic". A sweep by decades names the frequency it
// really ends on: "sweep 1 MHz to 5.62341 GHz, 20 points a decade, 76 points (stop 6 GHz)".
std::string SweepAscii(const Sweep &sweep);
// The comments the saved files begin with, from the window and the command line alike: the
// program, the pad, its parts, their parasitics and (Touchstone) the sweep. The netlist lists
// the parasitics and the sweep in its own lines.
std::string TouchstoneComment(const BuiltPad &pad, const std::string &parts_kind,
                              const Sweep &sweep);
std::string NetlistComment(const BuiltPad &pad, const std::string &parts_kind);

// What a file is called unless the user says otherwise: "pad" and the format's ending.
constexpr const char *kSuggestedStem = "pad";

// --- Touchstone -------------------------------------------------------------------------------

// S-parameters on real references z1 (port 1) and z2 (port 2) renormalised to r1 and r2: with
// k = (z + r) / 2√(z r) and Γ = (r - z) / (r + z) per port, S' = K (S - Γ)(I - Γ S)⁻¹ K⁻¹.
SParameters Renormalised(const SParameters &s, double z1, double z2, double r1, double r2);
// A reference impedance a file can be written on: finite and above 0.
bool IsReferenceOhms(double ohms);

// Without a reference: version 1.0 between equal impedances (one reference), 2.0 between
// different ones ([Reference] per port), whose comment names the one-reference file for
// readers of version 1 only. With a reference (IsReferenceOhms): version 1.0, the data
// renormalised to it at both ports. `comment` is written first, a "! " before each line.
std::string TouchstoneText(const BuiltPad &pad, const std::vector<SParameters> &data,
                           const std::string &comment,
                           std::optional<double> reference_ohms = std::nullopt);

// --- ngspice netlists -------------------------------------------------------------------------

// Why the Touchstone file a netlist makes ngspice write is not called what was asked.
enum class NameChange {
    FolderLeftOut,    // ngspice writes it beside the netlist
    UnsafeCharacters, // ones a command of the .control block cannot carry, each now '_'
    LowerCase,        // ngspice writes file names in lower case
    NothingLeft,      // no name at all: the suggested one
    NetlistsOwnName,  // ngspice would write over the netlist: "_ngspice" added
    Shortened,        // longer than a file name may be
};
struct NameSubstitution {
    NameChange change;
    std::string from;
    std::string to;
    std::string characters; // UnsafeCharacters: those replaced, each once, in order: "+()"
};
struct TouchstoneName {
    std::string name; // a plain name: letters, digits, '.', '_', '-'; lower case
    std::vector<NameSubstitution> changes;
};

// The name the Touchstone file of a netlist saved at `netlist_path` (empty: stdout) really
// gets from ngspice when `wanted` is asked for, keeping as much of it as is safe, and every
// change on the way. An empty `wanted` takes the netlist's own name with "_ngspice.s2p" in
// place of its ending ("pad.cir" writes "pad_ngspice.s2p"), which never names the netlist
// itself nor a file saved beside it from padcalc under the suggested names.
TouchstoneName NetlistTouchstoneName(const std::string &wanted, const std::string &netlist_path);
// The name alone, for a netlist saved at `netlist_path`.
std::string TouchstoneNameForNetlist(const std::string &netlist_path);
// One sentence on a change, for stderr or a status line.
std::string DescribeNameChange(const NameSubstitution &substitution,
                               const Translate &translate = {});

struct NetlistOptions {
    std::string netlist_path;    // where it is saved; empty: stdout
    std::string touchstone_file; // empty: after the netlist (NetlistTouchstoneName)
    std::string comment;         // its first line; empty: the pad's title
    // Both ports on one reference (IsReferenceOhms) instead of Z1 and Z2: ngspice then writes
    // a version 1.0 file with the data on it, which every reader reads.
    std::optional<double> reference_ohms;
};

struct Netlist {
    std::string text;
    TouchstoneName touchstone; // the file its ngspice run writes
};

// The netlist: ports `portnum 1 z0 Z1` and `portnum 2 z0 Z2` (or the reference at both),
// every part with its parasitics, and a .control block that sweeps and writes the Touchstone
// file beside the netlist (ngspice -b sub/pad.cir writes sub/pad_ngspice.s2p; an ngspice that
// does not tell the netlist's folder writes it in its working folder). wrs2p heads its file
// with one reference, right where both ports have it; between different references the
// .control block writes a version 2.0 file with [Reference] per port itself. ngspice sweeps
// a decade by a whole number of points: a logarithmic sweep of N points that is not asks for
// the nearest, and says so.
Netlist NgspiceNetlistFile(const BuiltPad &pad, const Sweep &sweep, const NetlistOptions &options);
// The same text, for a netlist whose Touchstone file is `touchstone_file` as NetlistTouchstoneName
// makes it.
std::string NgspiceNetlist(const BuiltPad &pad, const Sweep &sweep,
                           const std::string &touchstone_file, const std::string &comment);
// A name safe to put in a netlist's .control block as it is.
bool IsPlainFileName(const std::string &name);
