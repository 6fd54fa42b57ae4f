#pragma once

#include "calc/stdvalues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of padcalc-cli, read without locale: numbers always use a full stop.

enum class CliAction { Help, Version, Choices, Table, Analyse };
enum class CliFormat { Text, Json, Csv };

struct CliCommand {
    CliAction action = CliAction::Help;
    // Choices: the whole search. Table: everything but the loss.
    PadRequest request;
    // Table: losses from, to, step (from <= to).
    double from_db = 0.0;
    double to_db = 0.0;
    double step_db = 0.0;
    // Analyse.
    double shunt = 0.0;
    double series = 0.0;
    CliFormat format = CliFormat::Text;
};

struct CliParse {
    std::optional<CliCommand> command;
    std::string error; // one line, without the program name
};

// The arguments after the program name.
CliParse ParseCommandLine(const std::vector<std::string> &args);

// A decimal number, optional sign, optional exponent; nothing else around it, finite.
std::optional<double> ParseDecimal(std::string_view text);

// Watts from "1W", "500mW", "30dBm" or a bare number of watts (units in any case).
std::optional<double> ParsePower(std::string_view text);
