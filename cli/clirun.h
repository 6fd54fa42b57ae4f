#pragma once

#include <string>
#include <vector>

struct CliCommand;

// One run of padcalc-cli without the process around it: what goes to stdout and stderr, and
// the exit status: 0; 2 for a usage error or a value the engine rejects; 1 for an --output
// file that cannot be written. An error is one line on stderr, with nothing on stdout.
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
CliOutcome RunTopologyTable(const CliCommand &command);
CliOutcome RunTopologyAnalyse(const CliCommand &command);
CliOutcome RunSparams(const CliCommand &command);
CliOutcome RunNetlist(const CliCommand &command);
CliOutcome RunHelp(const CliCommand &command);
CliOutcome RunVersion(const CliCommand &command);
