#pragma once

// A case file: one's own parasitics for the parts of a board, under a name ("my board, 0402"),
// that the window saves and loads and the command line takes wherever it takes a case size.
// A small text file of "key = value" lines, the units in the keys:
//
//     # padcalc case: ...
//     name = my board, 0402
//     ls_nh = 0.55
//     cp_pf = 0.035
//     cg_pf = 0.07
//
// Lines starting with # are comments; blank lines are ignored. Each key once; name may be
// left out (empty), the three values may not. Ls within 0 to kMaxLsH, Cp and Cg within 0 to
// kMaxCapacitanceF.
//
// Plain C++, no Qt. UTF-8.

#include "calc/padtext.h"
#include "calc/rfmodel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct CaseFile {
    std::string name; // one line; no control characters
    Parasitics parasitics;
};

// A larger file is no case file.
constexpr std::size_t kMaxCaseFileBytes = 65536;

// The file's text; a name's line breaks and control characters become spaces.
std::string CaseFileText(const CaseFile &c);

struct CaseFileRead {
    std::optional<CaseFile> value; // nothing where the file is refused
    std::size_t line = 0;          // where it is wrong, 1-based; 0 for the file as a whole
    std::string message;           // "line 3: ..." in the reader's language
    bool ok() const { return value.has_value(); }
};

CaseFileRead ReadCaseFile(std::string_view text, const Translate &translate = {});
CaseFileRead ReadCaseFileFrom(const std::string &path, const Translate &translate = {});
