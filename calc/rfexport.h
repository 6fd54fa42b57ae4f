#pragma once

// A built pad's S-parameters as a Touchstone file, and the pad as an ngspice netlist that runs
// the same sweep and writes the same file. ASCII throughout; numbers use a full stop and are
// the shortest text that reads back as the same double.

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
// "sweep 1 MHz to 6 GHz, 201 points, logarithmic"; "..., 20 points a decade".
std::string SweepAscii(const Sweep &sweep);
// The comments the saved files begin with, from the window and the command line alike: the
// program, the pad, its parts, their parasitics and (Touchstone) the sweep. The netlist lists
// the parasitics and the sweep in its own lines.
std::string TouchstoneComment(const BuiltPad &pad, const std::string &parts_kind,
                              const Sweep &sweep);
std::string NetlistComment(const BuiltPad &pad, const std::string &parts_kind);

// What a file is called unless the user says otherwise: "pad" and the format's ending.
constexpr const char *kSuggestedStem = "pad";
// The Touchstone file a netlist's ngspice run writes: the netlist's own name, folders left
// out, with ".s2p" in place of its ending; "pad.s2p" for a netlist on stdout (empty path).
std::string TouchstoneNameForNetlist(const std::string &netlist_path);

// Version 1.1 between equal impedances (one reference), 2.0 between different ones
// ([Reference] per port). `comment` is written first, a "! " before each of its lines.
std::string TouchstoneText(const BuiltPad &pad, const std::vector<SParameters> &data,
                           const std::string &comment);

// The netlist: ports `portnum 1 z0 Z1` and `portnum 2 z0 Z2`, every part with its parasitics,
// and a .control block that sweeps and writes `touchstone_file` with wrs2p. ngspice sweeps a
// decade by a whole number of points: a logarithmic sweep of N points that is not asks for the
// nearest, and says so. `touchstone_file` is written as given if it is a plain file name of
// letters, digits, '.', '_' and '-', else as "pad.s2p": the netlist is a script ngspice runs.
std::string NgspiceNetlist(const BuiltPad &pad, const Sweep &sweep,
                           const std::string &touchstone_file, const std::string &comment);
// A name safe to put in a netlist's .control block.
bool IsPlainFileName(const std::string &name);
