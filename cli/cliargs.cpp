#include "cli/cliargs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <set>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Quoted for an error line: control characters would break the one line.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text)
        out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    return out + "'";
}

std::optional<std::size_t> ParseCount(std::string_view text) {
    std::size_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return n;
}

std::optional<PadKind> ParseKind(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "pi")
        return PadKind::Pi;
    if (lower == "t")
        return PadKind::T;
    return std::nullopt;
}

// What an option's value does to the command: an error, or empty.
using Setter = std::function<std::string(std::string_view, CliCommand &)>;

// Flags take no value.
struct Option {
    const char *name;
    bool flag;
    Setter apply;
};

// A value read by `parse` and stored by `store`; `what` completes "'x' is not ...".
template <class T>
Setter Parsed(std::optional<T> (*parse)(std::string_view), const char *what,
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

std::optional<double> ParsePercent(std::string_view text) {
    return ParseDecimal(EndsWithNoCase(text, "%") ? text.substr(0, text.size() - 1) : text);
}

std::optional<std::size_t> ParsePositiveCount(std::string_view text) {
    const std::optional<std::size_t> n = ParseCount(text);
    return n && *n > 0 ? n : std::nullopt;
}

Setter Format(CliFormat format) {
    return [format](std::string_view, CliCommand &c) -> std::string {
        if (c.format != CliFormat::Text)
            return "choose one output format";
        c.format = format;
        return {};
    };
}

const Option kZ = {"z", false, Number([](CliCommand &c, double x) { c.request.z = x; })};
const Option kLoss = {"loss", false,
                      Number([](CliCommand &c, double x) { c.request.loss_db = x; })};
const Option kJson = {"json", true, Format(CliFormat::Json)};
const Option kCsv = {"csv", true, Format(CliFormat::Csv)};
const Option kPairs = {"pairs", true, [](std::string_view, CliCommand &c) {
                           c.request.pairs = true;
                           return std::string();
                       }};
const Option kSeries = {"series", false,
                        Parsed<ESeries>(SeriesFromName, "one of E6, E12, E24, E48, E96, E192",
                                        [](CliCommand &c, ESeries s) { c.request.series = s; })};
const Option kTolerance = {
    "tolerance", false, Parsed<double>(ParsePercent, "a percentage", [](CliCommand &c, double x) {
        c.request.tolerance_pct = x;
    })};
const Option kPower = {"power", false,
                       Parsed<double>(ParsePower, "a power (e.g. 1W, 500mW, 30dBm)",
                                      [](CliCommand &c, double w) { c.request.power_w = w; })};
const Option kTop = {"top", false,
                     Parsed<std::size_t>(ParsePositiveCount, "a whole number of 1 or more",
                                         [](CliCommand &c, std::size_t n) { c.request.top = n; })};
const Option kFrom = {"from", false, Number([](CliCommand &c, double x) { c.from_db = x; })};
const Option kTo = {"to", false, Number([](CliCommand &c, double x) { c.to_db = x; })};
const Option kStep = {"step", false, Number([](CliCommand &c, double x) { c.step_db = x; })};
const Option kShunt = {"shunt", false, Number([](CliCommand &c, double x) { c.shunt = x; })};
const Option kSeriesOhms = {"series", false, Number([](CliCommand &c, double x) { c.series = x; })};

struct Grammar {
    std::vector<const Option *> options;
    std::vector<std::string> required;
};

const Grammar &GrammarOf(CliAction action) {
    static const Grammar choices = {
        {&kZ, &kLoss, &kSeries, &kPairs, &kTolerance, &kPower, &kTop, &kJson}, {"z", "loss"}};
    static const Grammar table = {
        {&kZ, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
        {"z", "from", "to", "step"}};
    static const Grammar analyse = {{&kZ, &kShunt, &kSeriesOhms, &kJson}, {"z", "shunt", "series"}};
    return action == CliAction::Table ? table : (action == CliAction::Analyse ? analyse : choices);
}

CliParse Error(std::string message) {
    CliParse p;
    p.error = std::move(message);
    return p;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars takes no plus sign; after one, no second sign either.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == '+' || text[0] == '-'))
            return std::nullopt;
    }
    double x = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), x);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<double> ParsePower(std::string_view text) {
    double scale = 1.0;
    bool dbm = false;
    if (EndsWithNoCase(text, "dbm")) {
        dbm = true;
        text.remove_suffix(3);
    } else if (EndsWithNoCase(text, "mw")) {
        scale = 1e-3;
        text.remove_suffix(2);
    } else if (EndsWithNoCase(text, "w")) {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const std::optional<double> x = ParseDecimal(text);
    if (!x)
        return std::nullopt;
    return dbm ? DbmToWatts(*x) : *x * scale;
}

CliParse ParseCommandLine(const std::vector<std::string> &args) {
    if (args.empty())
        return Error("no command given");
    CliCommand command;
    std::size_t next = 0;
    const std::string &first = args[next++];
    if (first == "--help" || first == "-h" || first == "--version") {
        if (args.size() > 1)
            return Error(first + " takes nothing after it");
        command.action = first == "--version" ? CliAction::Version : CliAction::Help;
        return {command, {}};
    }
    command.action = first == "table"     ? CliAction::Table
                     : first == "analyse" ? CliAction::Analyse
                                          : CliAction::Choices;
    if (command.action != CliAction::Choices) {
        if (next >= args.size())
            return Error(first + ": say pi or t");
    }
    const std::string &kindText = command.action == CliAction::Choices ? first : args[next++];
    const std::optional<PadKind> kind = ParseKind(kindText);
    if (!kind) {
        return Error(command.action == CliAction::Choices
                         ? "unknown command " + Quoted(kindText) + " (pi, t, table, analyse)"
                         : first + ": " + Quoted(kindText) + " is not pi or t");
    }
    command.request.kind = *kind;

    const Grammar &grammar = GrammarOf(command.action);
    std::set<std::string> seen;
    while (next < args.size()) {
        const std::string &arg = args[next++];
        if (arg.rfind("--", 0) != 0)
            return Error("unexpected argument " + Quoted(arg));
        const std::size_t eq = arg.find('=');
        const std::string name =
            arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const auto it = std::find_if(grammar.options.begin(), grammar.options.end(),
                                     [&](const Option *o) { return name == o->name; });
        if (it == grammar.options.end())
            return Error("unknown option " + Quoted(arg) + " for " + first);
        const Option &option = **it;
        if (!seen.insert(name).second)
            return Error("--" + name + " given twice");
        std::string value;
        if (option.flag) {
            if (eq != std::string::npos)
                return Error("--" + name + " takes no value");
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (next < args.size()) {
            // Taken as it stands, so that --loss -10 works.
            value = args[next++];
        } else {
            return Error("--" + name + " needs a value");
        }
        const std::string problem = option.apply(value, command);
        if (!problem.empty())
            return Error("--" + name + ": " + problem);
    }
    for (const std::string &name : grammar.required) {
        if (!seen.count(name))
            return Error(first + " needs --" + name);
    }
    command.request.loss_db = std::fabs(command.request.loss_db);
    if (command.action == CliAction::Table) {
        const double from = std::fabs(command.from_db);
        const double to = std::fabs(command.to_db);
        command.from_db = std::min(from, to);
        command.to_db = std::max(from, to);
        if (!(command.step_db > 0.0))
            return Error("--step: must be above 0");
    }
    return {command, {}};
}
