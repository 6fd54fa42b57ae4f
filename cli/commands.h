#pragma once

#include "cli/cliargs.h"
#include "cli/clirun.h"

#include <string>
#include <vector>

// The one table of padcalc-cli's commands: for each its word, the topologies it takes, its
// options, how it runs and what the help says of it.
struct Subcommand {
    // What the user types first; nullptr: the topology's own word is the command (pi, t).
    const char *word;
    const char *alias;                // another word for it, or nullptr
    std::vector<Topology> topologies; // a topology word follows the command word; empty: none
    Grammar grammar;
    // Tidies and checks the options once they are read; an error, or empty.
    std::string (*finish)(CliCommand &command);
    CliOutcome (*run)(const CliCommand &command);
    const char *usage;   // after "padcalc-cli ", continuation lines after a \n
    const char *summary; // the help's description, continuation lines after a \n
};

const std::vector<Subcommand> &Subcommands();

struct CliParse {
    std::optional<CliCommand> command;
    std::string error; // one line, without the program name
};

// The arguments after the program name.
CliParse ParseCommandLine(const std::vector<std::string> &args);

std::string HelpText();

// What the engine refuses of the band or the requirement, as the options' own errors word it.
std::string DescribeBandProblem(const CliCommand &command, const BandProblem &problem);
