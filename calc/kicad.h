#pragma once

// A built pad as a KiCad schematic: the S-expression format KiCad 7, 8 and 9 read (file
// version 20230121), with every symbol it uses embedded, so that it opens, and pastes into a
// schematic, without any library.
//
// Plain C++, no Qt.

#include "calc/partslist.h"

#include <cstdint>
#include <string>

// A resistance as schematics write a part's value: "56", "1k5", "4k7", "10k", "2R2", "1M", up
// to six significant digits.
std::string KicadValue(double ohms);

// KiCad's footprint for a chip resistor of the case: "Resistor_SMD:R_0402_1005Metric".
std::string KicadFootprint(CaseSize size);

// The text of the .kicad_sch file, drawn as the window draws the pad: the signal line with
// its series parts along it, shunt parts down to the return line, a bridge above; a pair as two
// parts, in a row or side by side. Every physical part is a Device:R symbol (references as
// PadParts gives them; value; footprint for the case, none for ideal parts; Tolerance and
// Series fields). An unbalanced pad's return line is ground (a GND symbol with a PWR_FLAG, as
// KiCad's electrical rules check wants for a net with no source) and its ends carry global
// labels IN and OUT; a balanced pad has no ground and labels IN+, IN-, OUT+ and OUT-. Until the
// labels join a design, KiCad warns of a label that reaches a single part. `title` heads the
// sheet's title block (empty: the pad's). The same pad and seed give the same text; the seed
// only makes its UUIDs.
std::string KicadSchematic(const BuiltPad &pad, const PartFields &fields,
                           const std::string &title = {}, std::uint64_t seed = 0);
