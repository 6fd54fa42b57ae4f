#include "cli/commands.h"

#include "calc/padtext.h"

#include <algorithm>
#include <cmath>

namespace {

// A value read by `parse` and stored by `store`; `what` completes "'x' is not ...".
template <class T>
Setter Parsed(std::optional<T> (*parse)(std::string_view), std::string what,
              void (*store)(CliCommand &, T)) {
    return [=](std::string_view text, CliCommand &c) -> std::string {
        const std::optional<T> x = parse(text);
        if (!x)
            return Quoted(text) + " is not " + what;
        store(c, *x);
        return {};
    };
}

Setter Number(void (*store)(CliCommand &, double)) {
    return Parsed<double>(ParseDecimal, "a number", store);
}

Setter Format(CliFormat format) {
    return [format](std::string_view, CliCommand &c) -> std::string {
        if (c.format != CliFormat::Text)
            return "choose one output format";
        c.format = format;
        return {};
    };
}

Setter Flag(void (*set)(CliCommand &)) {
    return [set](std::string_view, CliCommand &c) {
        set(c);
        return std::string();
    };
}

// "E6, E12, E24 (default), E48, E96 or E192", "20 % E6 .. 0.5 % E192".
const std::string kSeriesHelp = SeriesNameList(", ", " or ", kDefaultSeries, " (default)");
const std::string kToleranceHelp =
    "of every part in % (default: the series' own, " +
    SignificantText(SeriesTolerancePct(kAllSeries[0]), 6) + " % " + SeriesName(kAllSeries[0]) +
    " .. " + SignificantText(SeriesTolerancePct(kAllSeries[kSeriesCount - 1]), 6) + " % " +
    SeriesName(kAllSeries[kSeriesCount - 1]) + ")";

// In the order the help lists them.
const Option kZ = {"z", false, Number([](CliCommand &c, double x) { c.request.z1 = x; }),
                   "line impedance in ohms"};
const Option kLoss = {"loss", false, Number([](CliCommand &c, double x) { c.request.loss_db = x; }),
                      "loss in dB (-10 reads as 10)"};
const Option kSeries = {"series", false,
                        Parsed<ESeries>(SeriesFromName, "one of " + SeriesNameList(", ", ", "),
                                        [](CliCommand &c, ESeries s) { c.request.series = s; }),
                        kSeriesHelp.c_str()};
const Option kPairs = {"pairs", true, Flag([](CliCommand &c) { c.request.pairs = true; }),
                       "allow two parts in series or parallel per position"};
const Option kTolerance = {
    "tolerance", false,
    Parsed<double>(ParsePercent, "a percentage",
                   [](CliCommand &c, double x) { c.request.tolerance_pct = x; }),
    kToleranceHelp.c_str()};
const Option kPower = {"power", false,
                       Parsed<double>(ParsePower, "a power (e.g. 1W, 500mW, 30dBm)",
                                      [](CliCommand &c, double w) { c.request.power_w = w; }),
                       "offered by a matched source: 1W, 500mW, 30dBm, or plain watts"};
const Option kTop = {"top", false,
                     Parsed<std::size_t>(ParsePositiveCount, "a whole number of 1 or more",
                                         [](CliCommand &c, std::size_t n) { c.request.top = n; }),
                     "how many choices (default 10)"};
const Option kJson = {"json", true, Format(CliFormat::Json), "machine-readable output",
                      "--json, --csv"};
const Option kCsv = {"csv", true, Format(CliFormat::Csv), nullptr};
const Option kFrom = {"from", false, Number([](CliCommand &c, double x) { c.from_db = x; }),
                      nullptr};
const Option kTo = {"to", false, Number([](CliCommand &c, double x) { c.to_db = x; }), nullptr};
const Option kStep = {"step", false, Number([](CliCommand &c, double x) { c.step_db = x; }),
                      nullptr};
const Option kShunt = {"shunt", false, Number([](CliCommand &c, double x) { c.shunt = x; }),
                       nullptr};
const Option kSeriesOhms = {"series", false, Number([](CliCommand &c, double x) { c.series = x; }),
                            nullptr};

const Option *const kListed[] = {&kZ,         &kLoss,  &kSeries, &kPairs,
                                 &kTolerance, &kPower, &kTop,    &kJson};

std::string NoFinish(CliCommand &) {
    return {};
}

std::string FinishTable(CliCommand &c) {
    const double from = std::fabs(c.from_db);
    const double to = std::fabs(c.to_db);
    c.from_db = std::min(from, to);
    c.to_db = std::max(from, to);
    if (!(c.step_db > 0.0))
        return "--step: must be above 0";
    return {};
}

// The pads of the classic commands.
const std::vector<Topology> kClassic = {Topology::Pi, Topology::T};

// "pi or t", "pi|t".
std::string Words(const std::vector<Topology> &topologies, const char *joint,
                  const char *last_joint) {
    std::string text;
    for (std::size_t i = 0; i < topologies.size(); ++i) {
        if (i > 0)
            text += i + 1 == topologies.size() ? last_joint : joint;
        text += Describe(topologies[i]).word;
    }
    return text;
}

std::string Label(const Subcommand &s) {
    return s.word ? s.word : Words(s.topologies, "|", "|");
}

CliParse Error(std::string message) {
    CliParse p;
    p.error = std::move(message);
    return p;
}

// Indents continuation lines and ends the text with a line break.
std::string Indented(const char *text, std::size_t indent) {
    std::string out;
    for (const char *c = text; *c; ++c) {
        out += *c;
        if (*c == '\n')
            out.append(indent, ' ');
    }
    return out + "\n";
}

std::string HelpRow(const std::string &label, const char *text) {
    std::string row = "  " + label;
    row.append(label.size() < 15 ? 15 - label.size() : 1, ' ');
    return row + Indented(text, 17);
}

} // namespace

const std::vector<Subcommand> &Subcommands() {
    static const std::vector<Subcommand> table = {
        {nullptr, nullptr, kClassic,
         Grammar{{&kZ, &kLoss, &kSeries, &kPairs, &kTolerance, &kPower, &kTop, &kJson},
                 {"z", "loss"}},
         NoFinish, RunChoices,
         "pi|t --z OHMS --loss DB [--series E24] [--pairs] [--tolerance PCT]\n[--power P] "
         "[--top N] [--json]",
         "ranked choices of standard parts for a pi or T pad: loss and its error,\nreturn "
         "loss, VSWR, loss spread over the parts' tolerance, and with --power\nthe watts "
         "each place dissipates"},
        {"table", nullptr, kClassic,
         Grammar{{&kZ, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
                 {"z", "from", "to", "step"}},
         FinishTable, RunTable,
         "table pi|t --z OHMS --from DB --to DB --step DB [--series E24] [--pairs]\n"
         "[--tolerance PCT] [--json|--csv]",
         "per loss from --from to --to in steps of --step: ideal and best choice"},
        {"analyse", nullptr, kClassic,
         Grammar{{&kZ, &kShunt, &kSeriesOhms, &kJson}, {"z", "shunt", "series"}}, NoFinish,
         RunAnalyse, "analyse pi|t --z OHMS --shunt OHMS --series OHMS [--json]",
         "loss, return loss, input impedance and VSWR of the given resistors"},
        {"--help", "-h", {}, {}, NoFinish, RunHelp, "--help | --version", nullptr},
        {"--version", nullptr, {}, {}, NoFinish, RunVersion, nullptr, nullptr},
    };
    return table;
}

CliParse ParseCommandLine(const std::vector<std::string> &args) {
    if (args.empty())
        return Error("no command given");
    const std::vector<Subcommand> &table = Subcommands();
    const std::string &first = args[0];
    CliCommand command;
    command.request.symmetric = true;
    std::size_t next = 1;
    for (const Subcommand &s : table) {
        if (s.word ? first == s.word || (s.alias && first == s.alias)
                   : TopologyFromWord(first).has_value() &&
                         std::count(s.topologies.begin(), s.topologies.end(),
                                    *TopologyFromWord(first)))
            command.subcommand = &s;
    }
    if (!command.subcommand) {
        std::string words;
        for (const Subcommand &s : table) {
            if (s.word && s.word[0] == '-')
                continue;
            words += (words.empty() ? "" : ", ") +
                     (s.word ? std::string(s.word) : Words(s.topologies, ", ", ", "));
        }
        return Error("unknown command " + Quoted(first) + " (" + words + ")");
    }
    const Subcommand &s = *command.subcommand;
    if (s.topologies.empty()) {
        if (args.size() > 1)
            return Error(first + " takes nothing after it");
        return {command, {}};
    }
    std::string topologyWord = first;
    if (s.word) {
        if (next >= args.size())
            return Error(first + ": say " + Words(s.topologies, ", ", " or "));
        topologyWord = args[next++];
    }
    const std::optional<Topology> topology = TopologyFromWord(topologyWord);
    if (!topology || !std::count(s.topologies.begin(), s.topologies.end(), *topology))
        return Error(first + ": " + Quoted(topologyWord) + " is not " +
                     Words(s.topologies, ", ", " or "));
    command.request.topology = *topology;
    std::string problem = ParseOptions(s.grammar, args, next, first, command);
    if (problem.empty())
        problem = s.finish(command);
    if (!problem.empty())
        return Error(problem);
    command.request.loss_db = std::fabs(command.request.loss_db);
    return {command, {}};
}

std::string HelpText() {
    std::string text = "Usage:\n";
    for (const Subcommand &s : Subcommands()) {
        if (s.usage)
            text += "  padcalc-cli " + Indented(s.usage, 14);
    }
    text += "\nStandard-value resistive attenuator pads between a source and a load of the line "
            "impedance.\n\n";
    for (const Subcommand &s : Subcommands()) {
        if (s.summary)
            text += HelpRow(Label(s), s.summary);
    }
    text += "\n";
    for (const Option *o : kListed)
        text += HelpRow(o->label ? o->label : std::string("--") + o->name, o->help);
    return text + "\nNumbers use a full stop. A usage error or a rejected value exits with "
                  "status 2.\n";
}
