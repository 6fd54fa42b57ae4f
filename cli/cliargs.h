#pragma once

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
    bool loss_given = false;
    // Table: losses from, to, step (from <= to).
    double from_db = 0.0;
    double to_db = 0.0;
    double step_db = 0.0;
    // Analyse: the classic shunt and series value, or each position's.
    double shunt = 0.0;
    double series = 0.0;
    std::array<std::optional<double>, kMaxPositions> resistors;
    CliFormat format = CliFormat::Text;
    // S-parameters and netlists: which choice, the parts' parasitics (a case, or custom
    // values), the sweep, and where the output goes (empty: stdout).
    std::size_t rank = 1;
    bool rank_given = false;
    std::optional<CaseSize> case_size;
    bool ideal_given = false;
    std::optional<double> ls_nh, cp_pf, cg_pf;
    Sweep sweep;
    bool points_given = false;
    std::optional<double> ambient_c;
    std::string output;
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
// Hertz from "1e6", "1MHz", "2.4 GHz", "10kHz" or "50Hz" (units in any case).
std::optional<double> ParseFrequency(std::string_view text);
