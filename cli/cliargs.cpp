/*
 * Reads command-line values without locale and walks the options that follow a subcommand's word.
 * Every number reader builds on ParseDecimal, which uses from_chars, so the full stop is always
 * the decimal mark. ParsePower and ParsePercent strip a unit suffix, in any case, before handing
 * the rest to it. ParseOptions records each option's name in command.given as it meets it; that
 * list catches a repeated option and is checked for the required ones after the last argument.
 */
#include "cli/cliargs.h"

#include "calc/padtext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Compares the tail character by character under tolower. The cast to unsigned char keeps bytes
// above 127 from reaching tolower as negative values.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

bool CliCommand::Given(std::string_view option) const {
    return std::find(given.begin(), given.end(), option) != given.end();
}

PadValues CliCommand::ResistorValues() const {
    PadValues r{};
    // Positions that were never given read as 0.
    for (std::size_t i = 0; i < kMaxPositions; ++i)
        r[i] = resistor_ohms[i].value_or(0.0);
    return r;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return lower;
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text)
        out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    return out + "'";
}

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars takes no plus sign; after one, no second sign either.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // So "+-5" and "++5" fail, while "-5" reaches from_chars as it stands.
        if (!text.empty() && (text[0] == '+' || text[0] == '-'))
            return std::nullopt;
    }
    double x = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), x);
    // Partial parses such as "5x", values out of range, and the infinities or NaN that from_chars
    // accepts all fail.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<double> ParsePower(std::string_view text) {
    double scale = 1.0;
    bool dbm = false;
    // The order matters: "mw" must be tested before the bare "w", or "500mW" would lose only its W
    // and leave "500m".
    if (EndsWithNoCase(text, "dbm")) {
        dbm = true;
        text.remove_suffix(3);
    } else if (EndsWithNoCase(text, "mw")) {
        scale = 1e-3;
        text.remove_suffix(2);
    } else if (EndsWithNoCase(text, "w")) {
        text.remove_suffix(1);
    }
    // Spaces between the number and the unit are dropped, so "30 dBm" parses. Leading spaces are
    // not dropped, and ParseDecimal rejects them.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const std::optional<double> x = ParseDecimal(text);
    if (!x)
        return std::nullopt;
    // For example, "30dBm" gives 10^0 = 1 W and "500mW" gives 0.5 W.
    return dbm ? DbmToWatts(*x) : *x * scale;
}

std::optional<double> ParseFrequency(std::string_view text) {
    const TypedFrequency f = SplitFrequencyUnit(text);
    const std::optional<double> x = ParseDecimal(f.number);
    // Also rejects a finite number that overflows once it is multiplied by its unit's factor.
    if (!x || !std::isfinite(*x * f.factor))
        return std::nullopt;
    return *x * f.factor;
}

std::optional<double> ParsePercent(std::string_view text) {
    // "5%" and "5" both give 5. Only one trailing % is removed.
    return ParseDecimal(EndsWithNoCase(text, "%") ? text.substr(0, text.size() - 1) : text);
}

std::optional<std::size_t> ParsePositiveCount(std::string_view text) {
    std::size_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars for an unsigned type takes no sign, so "-3" fails. Values too large for size_t
    // fail with an error code, and 0 is refused.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || n == 0)
        return std::nullopt;
    return n;
}

bool IsPositiveDigits(std::string_view text) {
    // Digits only, and at least one of them not 0: "007" passes, while "000" and "" fail. There is
    // no length limit, so digits too large for any integer type still pass.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           text.find_first_not_of('0') != std::string_view::npos;
}

std::string ParseOptions(const Grammar &grammar, const std::vector<std::string> &args,
                         std::size_t next, const std::string &word, CliCommand &command) {
    std::vector<std::string> &seen = command.given;
    while (next < args.size()) {
        const std::string &arg = args[next++];
        // rfind from position 0 tests only the prefix: every argument must start with "--".
        if (arg.rfind("--", 0) != 0)
            return "unexpected argument " + Quoted(arg);
        const std::size_t eq = arg.find('=');
        // The name is what lies between the dashes and the first '=', or the whole rest of the
        // argument when there is no '='.
        const std::string name =
            arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        const auto it = std::find_if(grammar.options.begin(), grammar.options.end(),
                                     [&](const Option *o) { return name == o->name; });
        if (it == grammar.options.end())
            return "unknown option " + Quoted(arg) + " for " + word;
        const Option &option = **it;
        // The name goes into given before its value is read, so any later use of the same option
        // is refused here.
        if (command.Given(name))
            return "--" + name + " given twice";
        seen.push_back(name);
        std::string value;
        // A flag with "=" is an error. For other options, "=" takes precedence over the next
        // argument; without it, the next argument is consumed whatever it looks like.
        if (option.flag) {
            if (eq != std::string::npos)
                return "--" + name + " takes no value";
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (next < args.size()) {
            // Taken as it stands, so that --loss -10 works.
            value = args[next++];
        } else {
            return "--" + name + " needs a value";
        }
        // The setter's error comes back prefixed with the option's name.
        const std::string problem = option.apply(value, command);
        if (!problem.empty())
            return "--" + name + ": " + problem;
    }
    // Required options are checked only after every argument has been read, so an unknown or
    // malformed option is reported before a missing one.
    for (const char *name : grammar.required) {
        if (!command.Given(name))
            return word + " needs --" + name;
    }
    return {};
}
