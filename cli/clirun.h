#pragma once

#include <string>
#include <vector>

struct CliCommand;

// The exit statuses besides 0.
constexpr int kStatusOutput = 1;   // an output (stdout, --output, --save-case) not written
constexpr int kStatusUsage = 2;    // a usage error, or a value the engine rejects
constexpr int kStatusInput = 3;    // a --measured or --case-file not read, or refused
constexpr int kStatusNotSaved = 4; // fit --save-case: no values the measurement fixes

// One run of padcalc-cli without the process around it: what goes to stdout and stderr, and
// the exit status. An error is one line on stderr, with nothing on stdout. Two outcomes also
// write to stderr: netlist with status 0, a line for each change to the Touchstone file's
// name; fit with kStatusNotSaved, its report on stdout and one line on why nothing was saved.
struct CliOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

CliOutcome RunCli(const std::vector<std::string> &args);

// The commands, as the table in commands.cpp runs them.
CliOutcome RunChoices(const CliCommand &command);
CliOutcome RunTable(const CliCommand &command);
CliOutcome RunAnalyse(const CliCommand &command);
CliOutcome RunDesign(const CliCommand &command);
CliOutcome RunAdvise(const CliCommand &command);
CliOutcome RunTopologyTable(const CliCommand &command);
CliOutcome RunTopologyAnalyse(const CliCommand &command);
CliOutcome RunSparams(const CliCommand &command);
CliOutcome RunNetlist(const CliCommand &command);
CliOutcome RunKicad(const CliCommand &command);
CliOutcome RunCompare(const CliCommand &command);
CliOutcome RunFit(const CliCommand &command);
CliOutcome RunHelp(const CliCommand &command);
CliOutcome RunVersion(const CliCommand &command);
