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

const Option kZ = {"z", false, Number([](CliCommand &c, double x) { c.request.z1 = x; }),
                   "line impedance in ohms"};
const Option kZin = {"zin", false, Number([](CliCommand &c, double x) { c.request.z1 = x; }),
                     "source (input) impedance in ohms"};
const Option kZout = {"zout", false, Number([](CliCommand &c, double x) { c.request.z2 = x; }),
                      "load (output) impedance in ohms (default: --zin)"};
const Option kLoss = {"loss", false, Number([](CliCommand &c, double x) {
                          c.request.loss_db = x;
                          c.loss_given = true;
                      }),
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
template <std::size_t N> Option Resistor(const char *name, const char *help) {
    return {name, false, Number([](CliCommand &c, double x) { c.resistors[N] = x; }), help,
            "--r1 .. --r4"};
}
const Option kR1 = Resistor<0>("r1", "each resistor's value, R1 to R4 (analyse, sparams, netlist)");
const Option kR2 = Resistor<1>("r2", nullptr);
const Option kR3 = Resistor<2>("r3", nullptr);
const Option kR4 = Resistor<3>("r4", nullptr);

// Parasitics and sweeps.
std::optional<std::string> ParseCaseWord(std::string_view text) {
    if (text == "ideal" || CaseFromName(text))
        return std::string(text);
    return std::nullopt;
}
const std::string kCaseHelp = "case size: ideal (none), " + CaseNameList(", ", " or ") +
                              "; typical thin-film\nvalues, to be replaced by your own";
const Option kCase = {"case", false,
                      Parsed<std::string>(ParseCaseWord,
                                          "a case: ideal, " + CaseNameList(", ", " or "),
                                          [](CliCommand &c, std::string name) {
                                              c.case_size = CaseFromName(name);
                                              c.ideal_given = !c.case_size;
                                          }),
                      kCaseHelp.c_str()};
const Option kLsNh = {"ls-nh", false, Number([](CliCommand &c, double x) { c.ls_nh = x; }),
                      "custom parasitics of every part: Ls in nH, with --cp-pf (Cp in pF)\n"
                      "and --cg-pf (Cg in pF); those not given are 0"};
const Option kCpPf = {"cp-pf", false, Number([](CliCommand &c, double x) { c.cp_pf = x; }),
                      nullptr};
const Option kCgPf = {"cg-pf", false, Number([](CliCommand &c, double x) { c.cg_pf = x; }),
                      nullptr};
const Option kFstart = {"fstart", false,
                        Parsed<double>(ParseFrequency, "a frequency (e.g. 1MHz, 2.4GHz)",
                                       [](CliCommand &c, double f) { c.sweep.start_hz = f; }),
                        "sweep start (default 1MHz); Hz, kHz, MHz or GHz"};
const Option kFstop = {"fstop", false,
                       Parsed<double>(ParseFrequency, "a frequency (e.g. 1MHz, 2.4GHz)",
                                      [](CliCommand &c, double f) { c.sweep.stop_hz = f; }),
                       "sweep stop (default 6GHz)"};
const Option kPoints = {"points", false,
                        Parsed<std::size_t>(ParsePositiveCount, "a whole number of 1 or more",
                                            [](CliCommand &c, std::size_t n) {
                                                c.sweep.points = n;
                                                c.points_given = true;
                                            }),
                        "frequencies in the sweep (default 201), logarithmically spaced"};
const Option kPerDecade = {
    "per-decade", false,
    Parsed<std::size_t>(ParsePositiveCount, "a whole number of 1 or more",
                        [](CliCommand &c, std::size_t n) { c.sweep.per_decade = n; }),
    "instead of --points: so many a decade from the start, as ngspice"};
const Option kLinear = {"linear", true, Flag([](CliCommand &c) { c.sweep.logarithmic = false; }),
                        "space the sweep's frequencies linearly"};
const Option kRank = {"rank", false,
                      Parsed<std::size_t>(ParsePositiveCount, "a whole number of 1 or more",
                                          [](CliCommand &c, std::size_t n) {
                                              c.rank = n;
                                              c.rank_given = true;
                                          }),
                      "which choice of the search (default 1), or give --r1 .. --r4"};
const Option kOutput = {"output", false,
                        [](std::string_view text, CliCommand &c) -> std::string {
                            if (text.empty())
                                return "give a file name";
                            c.output = std::string(text);
                            return {};
                        },
                        "write to this file (whole or not at all) instead of stdout"};
const Option kAmbient = {"ambient", false, Number([](CliCommand &c, double x) { c.ambient_c = x; }),
                         "ambient temperature in °C for the parts' power rating (default 25)"};

// In the order the help lists them.
const Option *const kListed[] = {&kZ,         &kZin,     &kZout,   &kLoss,  &kSeries, &kPairs,
                                 &kTolerance, &kPower,   &kTop,    &kR1,    &kRank,   &kCase,
                                 &kLsNh,      &kAmbient, &kFstart, &kFstop, &kPoints, &kPerDecade,
                                 &kLinear,    &kOutput,  &kJson};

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

std::string FinishDesign(CliCommand &c) {
    const TopologyInfo &info = Describe(c.request.topology);
    if (info.fixed_loss && c.loss_given)
        return std::string("design ") + info.word + " takes no --loss: the impedances set it";
    if (!info.fixed_loss && !c.loss_given)
        return "design needs --loss";
    if (c.ambient_c && !c.case_size)
        return "--ambient needs --case: the rating is the case's";
    if (c.ideal_given)
        return "--case: an ideal part has no power rating; name a case size";
    return {};
}

// The parasitics, the sweep, and either a choice of the search or every resistor given.
std::string FinishRf(CliCommand &c) {
    const TopologyInfo &info = Describe(c.request.topology);
    const bool custom = c.ls_nh || c.cp_pf || c.cg_pf;
    if (custom && (c.case_size || c.ideal_given))
        return "--case or --ls-nh, --cp-pf and --cg-pf, not both";
    for (const std::optional<double> &x : {c.ls_nh, c.cp_pf, c.cg_pf}) {
        if (x && *x < 0.0)
            return "--ls-nh, --cp-pf, --cg-pf: a parasitic cannot be negative";
    }
    if (c.sweep.per_decade && (c.points_given || !c.sweep.logarithmic))
        return "--per-decade makes a logarithmic sweep of its own: no --points or --linear";
    switch (CheckSweep(c.sweep)) {
    case SweepError::None:
        break;
    case SweepError::BadStart:
        return "--fstart: must be above 0 Hz";
    case SweepError::BadStop:
        return "--fstop: not a frequency";
    case SweepError::StopNotAboveStart:
        return "--fstop must be above --fstart";
    case SweepError::BadPoints:
    case SweepError::PerDecadeTooMany:
    case SweepError::PerDecadeTooFew:
        return "--points: from 2 to " + std::to_string(kMaxSweepPoints) + " frequencies";
    case SweepError::StartTooHigh:
    case SweepError::StopTooHigh:
        return "--fstart, --fstop: at most 1 THz";
    case SweepError::NotDistinct:
        return "--fstart and --fstop too close together for distinct frequencies";
    }
    const bool given = std::any_of(c.resistors.begin(), c.resistors.end(),
                                   [](const std::optional<double> &r) { return r.has_value(); });
    if (given) {
        if (c.rank_given || c.loss_given)
            return "--r1 .. --r4 give the pad: no --rank or --loss";
        for (std::size_t i = 0; i < kMaxPositions; ++i) {
            const std::string option = "--r" + std::to_string(i + 1);
            if (i < info.count && !c.resistors[i])
                return std::string(info.word) + " needs " + option;
            if (i >= info.count && c.resistors[i])
                return option + ": the " + info.title + " pad has no R" + std::to_string(i + 1);
            if (c.resistors[i] && !(*c.resistors[i] > 0.0))
                return option + ": a resistor must be above 0 ohms";
        }
        return {};
    }
    if (info.fixed_loss && c.loss_given)
        return std::string(info.word) + " takes no --loss: the impedances set it";
    if (!info.fixed_loss && !c.loss_given)
        return "give --loss to search, or --r1 .. --r4";
    return {};
}

std::string FinishTopologyTable(CliCommand &c) {
    const TopologyInfo &info = Describe(c.request.topology);
    if (info.fixed_loss)
        return std::string("table ") + info.word + ": the impedances set the loss; use design";
    return FinishTable(c);
}

// Every position of the pad given, and no other.
std::string FinishAnalyse(CliCommand &c) {
    const TopologyInfo &info = Describe(c.request.topology);
    for (std::size_t i = 0; i < kMaxPositions; ++i) {
        const std::string option = "--r" + std::to_string(i + 1);
        if (i < info.count && !c.resistors[i])
            return std::string("analyse ") + info.word + " needs " + option;
        if (i >= info.count && c.resistors[i])
            return option + ": the " + info.title + " pad has no R" + std::to_string(i + 1);
    }
    return {};
}

// The pads of the classic commands, and every pad.
const std::vector<Topology> kClassic = {Topology::Pi, Topology::T};
const std::vector<Topology> kEvery(std::begin(kAllTopologies), std::end(kAllTopologies));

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

bool Names(const Subcommand &s, const std::string &word) {
    if (s.word)
        return word == s.word || (s.alias && word == s.alias);
    const std::optional<Topology> t = TopologyFromWord(word);
    return t && std::count(s.topologies.begin(), s.topologies.end(), *t);
}

// A classic form is the one given --z for one of its pads; the other takes every pad.
bool Classic(const std::vector<std::string> &args) {
    return std::any_of(args.begin(), args.end(), [](const std::string &arg) {
        return arg == "--z" || arg.rfind("--z=", 0) == 0;
    });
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
        {"design", nullptr, kEvery,
         Grammar{{&kZin, &kZout, &kLoss, &kSeries, &kPairs, &kTolerance, &kPower, &kTop, &kCase,
                  &kAmbient, &kJson},
                 {"zin"}},
         FinishDesign, RunDesign,
         "design TOPOLOGY --zin OHMS [--zout OHMS] [--loss DB] [--series E24] [--pairs]\n"
         "[--tolerance PCT] [--power P [--case SIZE] [--ambient C]] [--top N] [--json]",
         "the same for any pad between a source of Z1 and a load of Z2, every\nposition "
         "searched on its own, with both ports' return loss and VSWR and\nthe noise "
         "figure; --loss is not given for min-loss, whose impedances\nset it; with --power "
         "and --case, each part's load against its rating"},
        {"table", nullptr, kClassic,
         Grammar{{&kZ, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
                 {"z", "from", "to", "step"}},
         FinishTable, RunTable,
         "table pi|t --z OHMS --from DB --to DB --step DB [--series E24] [--pairs]\n"
         "[--tolerance PCT] [--json|--csv]",
         "per loss from --from to --to in steps of --step: ideal and best choice"},
        {"table", nullptr, kEvery,
         Grammar{
             {&kZin, &kZout, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
             {"zin", "from", "to", "step"}},
         FinishTopologyTable, RunTopologyTable,
         "table TOPOLOGY --zin OHMS [--zout OHMS] --from DB --to DB --step DB\n"
         "[--series E24] [--pairs] [--tolerance PCT] [--json|--csv]",
         nullptr},
        {"analyse", nullptr, kClassic,
         Grammar{{&kZ, &kShunt, &kSeriesOhms, &kJson}, {"z", "shunt", "series"}}, NoFinish,
         RunAnalyse, "analyse pi|t --z OHMS --shunt OHMS --series OHMS [--json]",
         "loss, return loss, input impedance and VSWR of the given resistors"},
        {"analyse", nullptr, kEvery,
         Grammar{{&kZin, &kZout, &kR1, &kR2, &kR3, &kR4, &kJson}, {"zin"}}, FinishAnalyse,
         RunTopologyAnalyse,
         "analyse TOPOLOGY --zin OHMS [--zout OHMS] --r1 OHMS --r2 OHMS [--r3 OHMS]\n"
         "[--r4 OHMS] [--json]",
         nullptr},
        {"sparams", nullptr, kEvery,
         Grammar{{&kZin,  &kZout,   &kLoss,  &kSeries, &kPairs,     &kTolerance, &kRank,
                  &kR1,   &kR2,     &kR3,    &kR4,     &kCase,      &kLsNh,      &kCpPf,
                  &kCgPf, &kFstart, &kFstop, &kPoints, &kPerDecade, &kLinear,    &kOutput},
                 {"zin"}},
         FinishRf, RunSparams,
         "sparams TOPOLOGY --zin OHMS [--zout OHMS] [--loss DB [--series E24] [--pairs]\n"
         "[--rank N] | --r1 OHMS --r2 OHMS ..] [--case SIZE | --ls-nh X --cp-pf Y --cg-pf Z]\n"
         "[--fstart 1MHz] [--fstop 6GHz] [--points 201 | --per-decade N] [--linear]\n"
         "[--output FILE]",
         "the Touchstone file of a choice (or of given resistors) over a sweep,\nevery part "
         "with its parasitics; version 2.0 between different impedances"},
        {"netlist", nullptr, kEvery,
         Grammar{{&kZin,  &kZout,   &kLoss,  &kSeries, &kPairs,     &kTolerance, &kRank,
                  &kR1,   &kR2,     &kR3,    &kR4,     &kCase,      &kLsNh,      &kCpPf,
                  &kCgPf, &kFstart, &kFstop, &kPoints, &kPerDecade, &kLinear,    &kOutput},
                 {"zin"}},
         FinishRf, RunNetlist, "netlist TOPOLOGY ... (as sparams)",
         "the same pad as an ngspice netlist whose .control block runs the sweep\nand writes "
         "the Touchstone file with wrs2p"},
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
    std::vector<const Subcommand *> named;
    for (const Subcommand &s : table) {
        if (Names(s, first))
            named.push_back(&s);
    }
    if (named.empty()) {
        std::vector<std::string> words;
        for (const Subcommand &s : table) {
            const std::string word = s.word ? s.word : Words(s.topologies, ", ", ", ");
            if (word[0] != '-' && std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
        }
        std::string list;
        for (const std::string &w : words)
            list += (list.empty() ? "" : ", ") + w;
        return Error("unknown command " + Quoted(first) + " (" + list + ")");
    }
    CliCommand command;
    command.subcommand = named.front();
    if (command.subcommand->topologies.empty()) {
        if (args.size() > 1)
            return Error(first + " takes nothing after it");
        return {command, {}};
    }
    // The pads the word takes, over all its forms.
    std::vector<Topology> taken;
    for (Topology t : kAllTopologies) {
        for (const Subcommand *s : named) {
            if (std::count(s->topologies.begin(), s->topologies.end(), t) &&
                !std::count(taken.begin(), taken.end(), t))
                taken.push_back(t);
        }
    }
    std::size_t next = 1;
    std::string topologyWord = first;
    if (command.subcommand->word) {
        if (next >= args.size())
            return Error(first + ": say " + Words(taken, ", ", " or "));
        topologyWord = args[next++];
    }
    const std::optional<Topology> topology = TopologyFromWord(topologyWord);
    if (!topology || !std::count(taken.begin(), taken.end(), *topology))
        return Error(first + ": " + Quoted(topologyWord) + " is not " + Words(taken, ", ", " or "));
    for (const Subcommand *s : named) {
        const bool classic = s->topologies == kClassic;
        if (std::count(s->topologies.begin(), s->topologies.end(), *topology) &&
            (named.size() == 1 || classic == Classic(args))) {
            command.subcommand = s;
            break;
        }
    }
    const Subcommand &s = *command.subcommand;
    command.request.topology = *topology;
    command.request.symmetric = s.topologies == kClassic;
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
    text += "\nStandard-value resistive attenuator pads between a source and a load.\n\n";
    for (const Subcommand &s : Subcommands()) {
        if (s.summary)
            text += HelpRow(Label(s), s.summary);
    }
    const std::string topologies = Words(kEvery, ", ", " or ");
    text += HelpRow("TOPOLOGY", topologies.c_str());
    text += "\n";
    for (const Option *o : kListed)
        text += HelpRow(o->label ? o->label : std::string("--") + o->name, o->help);
    return text + "\nNumbers use a full stop. A usage error or a rejected value exits with "
                  "status 2.\n";
}
