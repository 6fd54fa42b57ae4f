#pragma once

#include "calc/band.h"
#include "calc/rfmodel.h"
#include "calc/stdvalues.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of padcalc-cli, read without locale: numbers always use a full stop.

enum class CliFormat { Text, Json, Csv };

struct Subcommand;

struct CliCommand {
    const Subcommand *subcommand = nullptr;
    // The classic commands search symmetric pads between equal impedances.
    PadRequest request;
    // Table: losses from, to, step (from <= to).
    double from_db = 0.0;
    double to_db = 0.0;
    double step_db = 0.0;
    // Analyse: the classic shunt and series value, or each position's.
    double shunt_ohms = 0.0;
    double series_ohms = 0.0;
    std::array<std::optional<double>, kMaxPositions> resistor_ohms;
    CliFormat format = CliFormat::Text;
    // S-parameters and netlists: which choice, the parts' parasitics (a case, or custom
    // values; neither: ideal parts), the sweep, and where the output goes (empty: stdout).
    std::size_t rank = 1;
    std::optional<CaseSize> case_size;
    std::optional<double> ls_nh, cp_pf, cg_pf;
    Sweep sweep;
    std::optional<double> ambient_c;
    std::string output_path;
    // Both ports of a Touchstone file or a netlist on one reference instead of Z1 and Z2.
    std::optional<double> reference_ohms;
    // The parasitics from a case file, read when the command runs.
    std::string case_file_path;
    // kicad: the parts list instead of the schematic.
    bool bom = false;
    // compare and fit: the measured Touchstone file; fit: where the values found are saved as
    // a case, and under what name.
    std::string measured_path;
    std::string save_case_path;
    std::optional<std::string> case_name;
    // design and advise: what the pad must do over the band; design: how many builds the
    // yield draws (0: no yield), and whether it ranks by the band at all.
    BandRequirement requirement;
    std::size_t yield_builds = 0;
    bool band = false;
    // The options given, by name without the dashes.
    std::vector<std::string> given;

    bool Given(std::string_view option) const;
    // The resistors given, in position order; 0 where none was.
    PadValues ResistorValues() const;
};

// What an option's value does to the command: an error, or empty.
using Setter = std::function<std::string(std::string_view, CliCommand &)>;

struct Option {
    const char *name; // without the dashes
    bool flag;        // takes no value
    Setter apply;
    const char *help;            // the line of the help text; nullptr: not listed
    const char *label = nullptr; // what the help lists instead of --name
};

struct Grammar {
    std::vector<const Option *> options;
    std::vector<const char *> required;
};

// Reads "--name value", "--name=value" and flags from args[next] on into the command. The
// word the options follow names the command in errors. Returns an error, or empty.
std::string ParseOptions(const Grammar &grammar, const std::vector<std::string> &args,
                         std::size_t next, const std::string &word, CliCommand &command);

// Quoted for an error line: control characters would break the one line.
std::string Quoted(std::string_view text);

// A decimal number, optional sign, optional exponent; nothing else around it, finite.
std::optional<double> ParseDecimal(std::string_view text);
// Watts from "1W", "500mW", "30dBm" or a bare number of watts (units in any case).
std::optional<double> ParsePower(std::string_view text);
// "5" or "5%".
std::optional<double> ParsePercent(std::string_view text);
// A whole number of 1 or more.
std::optional<std::size_t> ParsePositiveCount(std::string_view text);
// Nothing but the digits of a number above 0, however large.
bool IsPositiveDigits(std::string_view text);
// Lower case, ASCII letters only.
std::string LowerCase(std::string_view text);
// Hertz from "1e6", "1MHz", "2.4 GHz", "10kHz" or "50Hz" (units in any case).
std::optional<double> ParseFrequency(std::string_view text);
