/*
 * Builds padcalc-cli's command line: options, the command table, parsing and help. Each Option
 * pairs a name with a Setter, a function that reads the option's text into a CliCommand and
 * returns an empty string, or a one-line message when it refuses the text. Subcommands() ties a
 * command word or a set of pads to a Grammar, a finish check and a run function. ParseCommandLine
 * picks the row from the first words and whether --z is given. Finished then reads the options and
 * runs the row's finish, which checks options against each other only after all of them are read.
 * HelpText builds the usage text from the same table and from kListed.
 */
#include "cli/commands.h"

#include "calc/advice.h"
#include "calc/padtext.h"

#include "calc/rfexport.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// A store keeps the value, or returns why it does not.
template <class T, class Store> std::string Keep(const Store &store, CliCommand &c, T x) {
    // Stores come in two kinds. One returns void and always keeps the value, so the setter reports
    // no error. The other returns a string, empty when it keeps the value, so a lambda can refuse
    // a value it has parsed (kPower, kReference).
    if constexpr (std::is_void_v<std::invoke_result_t<Store, CliCommand &, T>>) {
        store(c, x);
        return {};
    } else {
        return store(c, x);
    }
}

// A value read by `parse` and kept by `store`; `what` completes "'x' is not ...".
template <class T, class Store>
Setter StoreParsed(std::optional<T> (*parse)(std::string_view), std::string what, Store store) {
    // The setter captures parse, what and store by value, so it stays valid after this call. Each
    // option's setter is built once, when its static Option is initialised.
    return [=](std::string_view text, CliCommand &c) -> std::string {
        const std::optional<T> x = parse(text);
        // When parse gives nothing, the message is the quoted text, then "is not", then `what`,
        // e.g. "is not a number".
        if (!x)
            return Quoted(text) + " is not " + what;
        return Keep<T>(store, c, *x);
    };
}

// Plain decimal numbers, read by ParseDecimal.
template <class Store> Setter StoreNumber(Store store) {
    return StoreParsed<double>(ParseDecimal, "a number", store);
}

// A number into a field of the command or of its request.
Setter NumberInto(double CliCommand::*field) {
    // A pointer to member lets one setter serve any double field, e.g.
    // NumberInto(&CliCommand::from_db) for --from.
    return StoreNumber([field](CliCommand &c, double x) { c.*field = x; });
}
// The same, for a double field of the command's PadRequest, e.g. &PadRequest::loss_db.
Setter NumberInto(double PadRequest::*field) {
    return StoreNumber([field](CliCommand &c, double x) { c.request.*field = x; });
}

// A count, told apart from a number too large to hold.
template <class Store> Setter StoreCount(Store store) {
    // ParsePositiveCount gives nothing both for text that is no count and for a count too large
    // for std::size_t. IsPositiveDigits tells the two apart, so a long run of digits gets "is too
    // large" rather than "is not a whole number".
    return [=](std::string_view text, CliCommand &c) -> std::string {
        const std::optional<std::size_t> n = ParsePositiveCount(text);
        if (n)
            return Keep<std::size_t>(store, c, *n);
        if (IsPositiveDigits(text))
            return Quoted(text) + " is too large";
        return Quoted(text) + " is not a whole number of 1 or more";
    };
}

// Text counts as "not yet chosen". Once --json or --csv has moved the format away from Text, any
// later format option, the same one included, is refused.
Setter ChooseFormat(CliFormat format) {
    return [format](std::string_view, CliCommand &c) -> std::string {
        if (c.format != CliFormat::Text)
            return "choose one output format";
        c.format = format;
        return {};
    };
}

// A flag's setter ignores its text and cannot fail.
Setter SetFlag(void (*set)(CliCommand &)) {
    return [set](std::string_view, CliCommand &c) {
        set(c);
        return std::string();
    };
}

// "from -55 to 155 °C".
std::string RangeText(double lo, double hi, const char *unit) {
    // Both ends are written with six significant digits.
    return "from " + SignificantText(lo, 6) + " to " + SignificantText(hi, 6) + " " + unit;
}

// Stores x where it lies within lo .. hi, else names the range.
std::string Within(double x, double lo, double hi, const char *unit, std::optional<double> &to) {
    // The test is negated rather than written as x < lo || x > hi, so a NaN fails both comparisons
    // and is refused. On refusal the field is left as it was.
    if (!(x >= lo && x <= hi))
        return RangeText(lo, hi, unit);
    to = x;
    return {};
}

// "E6, E12, E24 (default), E48, E96 or E192", "20 % E6 .. 0.5 % E192".
const std::string kSeriesHelp = SeriesNameList(", ", " or ", kDefaultSeries, " (default)");
// Built from the first and the last entry of kAllSeries. Its c_str() becomes kTolerance's help, so
// it must be defined above kTolerance: statics in one file are initialised in the order they are
// defined. The same holds for every help string defined before the Option that points into it.
const std::string kToleranceHelp =
    "of every part in % (default: the series' own, " +
    SignificantText(SeriesTolerancePct(kAllSeries[0]), 6) + " % " + SeriesName(kAllSeries[0]) +
    " .. " + SignificantText(SeriesTolerancePct(kAllSeries[kSeriesCount - 1]), 6) + " % " +
    SeriesName(kAllSeries[kSeriesCount - 1]) + ")";

// --z (the classic pi and T forms) and --zin (every other form) both write z1. GivesLineImpedance
// tells the two forms apart by which one is given.
const Option kZ = {"z", false, NumberInto(&PadRequest::z1), "line impedance in ohms"};
const Option kZin = {"zin", false, NumberInto(&PadRequest::z1), "source (input) impedance in ohms"};
// Only z2 is written here. When --zout is absent, PadRequest::LoadOhms supplies the load.
const Option kZout = {"zout", false, StoreNumber([](CliCommand &c, double x) { c.request.z2 = x; }),
                      "load (output) impedance in ohms (default: --zin)"};
// The sign is dropped in Finished after the finish checks, which is why -10 reads as 10.
const Option kLoss = {"loss", false, NumberInto(&PadRequest::loss_db),
                      "loss in dB (-10 reads as 10)"};
// A name SeriesFromName does not know gets a message that lists every series name.
const Option kSeries = {
    "series", false,
    StoreParsed<ESeries>(SeriesFromName, "one of " + SeriesNameList(", ", ", "),
                         [](CliCommand &c, ESeries s) { c.request.series = s; }),
    kSeriesHelp.c_str()};
const Option kPairs = {"pairs", true, SetFlag([](CliCommand &c) { c.request.pairs = true; }),
                       "allow two parts in series or parallel per position"};
// ParsePercent reads the value. The 0 to 100 % range is checked later, by the engine or by
// FinishKicad.
const Option kTolerance = {
    "tolerance", false,
    StoreParsed<double>(ParsePercent, "a percentage",
                        [](CliCommand &c, double x) { c.request.tolerance_pct = x; }),
    kToleranceHelp.c_str()};
// Up to what the window takes; the engine refuses what is not above 0.
const std::string kMaxPowerText = SignificantText(kMaxPowerW / 1e3, 6) + " kW (+" +
                                  SignificantText(10.0 * std::log10(kMaxPowerW * 1e3), 6) + " dBm)";
// kMaxPowerText gives the limit in kW and in dBm, where dBm is 10·log10(W·1000). For example, 1 W
// gives 10·log10(1000) = 30 dBm.
const std::string kPowerHelp =
    "offered by a matched source: 1W, 500mW, 30dBm, or plain watts;\nat most " + kMaxPowerText;
// A power above kMaxPowerW is refused with the limit text. Values at or below 0 pass here and are
// left to the engine, as the comment above says.
const Option kPower = {"power", false,
                       StoreParsed<double>(ParsePower, "a power (e.g. 1W, 500mW, 30dBm)",
                                           [](CliCommand &c, double w) {
                                               // The comparison is strict, so a power of exactly
                                               // kMaxPowerW is kept.
                                               if (w > kMaxPowerW)
                                                   return "at most " + kMaxPowerText;
                                               c.request.power_w = w;
                                               return std::string();
                                           }),
                       kPowerHelp.c_str()};
// StoreCount keeps --top at 1 or more; zero never reaches the request.
const Option kTop = {"top", false,
                     StoreCount([](CliCommand &c, std::size_t n) { c.request.top = n; }),
                     "how many choices (default 10)"};
// kJson's label "--json, --csv" lets the help list both on one row. kCsv has no help of its own
// and is not in kListed.
const Option kJson = {"json", true, ChooseFormat(CliFormat::Json), "machine-readable output",
                      "--json, --csv"};
const Option kCsv = {"csv", true, ChooseFormat(CliFormat::Csv), nullptr};
// Options whose help is nullptr appear only in the usage lines of the commands that take them,
// never as a help row.
const Option kFrom = {"from", false, NumberInto(&CliCommand::from_db), nullptr};
const Option kTo = {"to", false, NumberInto(&CliCommand::to_db), nullptr};
const Option kStep = {"step", false, NumberInto(&CliCommand::step_db), nullptr};
const Option kShunt = {"shunt", false, NumberInto(&CliCommand::shunt_ohms), nullptr};
// This option shares the name "series" with kSeries. It is used only by the classic analyse
// grammar, which does not take kSeries, so one grammar never holds both.
const Option kSeriesOhms = {"series", false, NumberInto(&CliCommand::series_ohms), nullptr};

// --r1 .. --rN, one for each position of the pad with the most.
const std::string kResistorsLabel = "--r1 .. --r" + std::to_string(kMaxPositions);
const std::string kResistorsHelp = "each resistor's value, R1 to R" +
                                   std::to_string(kMaxPositions) +
                                   " (analyse; the commands of a built pad\ninstead of a search)";
// Each Option keeps a c_str() pointer into `names`. Both are function-local statics, so the names
// last as long as the options do, and `names` is built first because it is defined first in the
// function.
const std::vector<Option> &ResistorOptions() {
    static const std::array<std::string, kMaxPositions> names = [] {
        std::array<std::string, kMaxPositions> n;
        for (std::size_t i = 0; i < kMaxPositions; ++i)
            n[i] = "r" + std::to_string(i + 1);
        return n;
    }();
    // Each setter captures its own index i, so --rK writes resistor_ohms[K-1]. Only the first
    // option carries the help text, while all of them carry the shared label, so the help shows
    // one row for all of them (kListed holds ResistorOptions()[0]).
    static const std::vector<Option> options = [] {
        std::vector<Option> o;
        for (std::size_t i = 0; i < kMaxPositions; ++i)
            o.push_back({names[i].c_str(), false,
                         StoreNumber([i](CliCommand &c, double x) { c.resistor_ohms[i] = x; }),
                         i == 0 ? kResistorsHelp.c_str() : nullptr, kResistorsLabel.c_str()});
        return o;
    }();
    return options;
}

// Parasitics and sweeps. Beyond these a user means no chip resistor, and the arithmetic
// overflows long before a double does.
std::string ParasiticRange(double max_si, double unit, const char *name) {
    // Converts an SI limit to the unit shown. For example, kMaxLsH in henries divided by 1e-9
    // gives nanohenries.
    return RangeText(0.0, max_si / unit, name);
}
// The word is lowercased before matching, so case sizes are accepted in any case. "ideal" is
// accepted whether or not CaseFromName knows it.
std::optional<std::string> ParseCaseWord(std::string_view text) {
    const std::string word = LowerCase(text);
    if (word == "ideal" || CaseFromName(word))
        return word;
    return std::nullopt;
}
const std::string kCaseHelp = "case size: ideal (none), " + CaseNameList(", ", " or ") +
                              "; typical thin-film\nvalues, to be replaced by your own";
// The store keeps whatever CaseFromName gives for the word. CheckAmbient reads "--case given, yet
// no case_size" as ideal parts.
const Option kCase = {"case", false,
                      StoreParsed<std::string>(ParseCaseWord,
                                               "a case: ideal, " + CaseNameList(", ", " or "),
                                               [](CliCommand &c, const std::string &name) {
                                                   c.case_size = CaseFromName(name);
                                               }),
                      kCaseHelp.c_str()};
const std::string kParasiticsHelp = "custom parasitics of every part: Ls in nH, with --cp-pf (Cp "
                                    "in pF)\nand --cg-pf (Cg in pF); those not given are 0; Ls " +
                                    ParasiticRange(kMaxLsH, 1e-9, "nH") + ",\nCp and Cg " +
                                    ParasiticRange(kMaxCapacitanceF, 1e-12, "pF");
// The value is kept in nH, as typed. ReadParasitics in clirun scales it by 1e-9 when it builds
// Parasitics. The upper bound is the same limit, converted to nH.
const Option kLsNh = {"ls-nh", false, StoreNumber([](CliCommand &c, double x) {
                          return Within(x, 0.0, kMaxLsH / 1e-9, "nH", c.ls_nh);
                      }),
                      kParasiticsHelp.c_str()};
// Cp is kept in pF and scaled by 1e-12 later. Its range is shared with Cg.
const Option kCpPf = {"cp-pf", false, StoreNumber([](CliCommand &c, double x) {
                          return Within(x, 0.0, kMaxCapacitanceF / 1e-12, "pF", c.cp_pf);
                      }),
                      nullptr};
const Option kCgPf = {"cg-pf", false, StoreNumber([](CliCommand &c, double x) {
                          return Within(x, 0.0, kMaxCapacitanceF / 1e-12, "pF", c.cg_pf);
                      }),
                      nullptr};
// Beyond the units the command line reads.
const std::string kMaxFrequencyText = SignificantText(kMaxFrequencyHz / 1e12, 6) + " THz";
const std::string kStartHelp = "sweep start (default " + FormatHertz(Sweep{}.start_hz) +
                               "); Hz, kHz, MHz or GHz, up to " + kMaxFrequencyText;
const std::string kStopHelp = "sweep stop (default " + FormatHertz(Sweep{}.stop_hz) + ")";
const std::string kPointsHelp = "frequencies in the sweep (default " +
                                std::to_string(Sweep{}.points) + ", from 2 to " +
                                std::to_string(kMaxSweepPoints) + "),\nlogarithmically spaced";
// ParseFrequency gives hertz. Ranges and the order of start and stop are left to CheckSweep,
// through CheckSweepOptions, once every option has been read.
const Option kFstart = {"fstart", false,
                        StoreParsed<double>(ParseFrequency, "a frequency (e.g. 1MHz, 2.4GHz)",
                                            [](CliCommand &c, double f) { c.sweep.start_hz = f; }),
                        kStartHelp.c_str()};
const Option kFstop = {"fstop", false,
                       StoreParsed<double>(ParseFrequency, "a frequency (e.g. 1MHz, 2.4GHz)",
                                           [](CliCommand &c, double f) { c.sweep.stop_hz = f; }),
                       kStopHelp.c_str()};
// Only the count's form is checked here. The 2 to kMaxSweepPoints range is reported by
// SweepProblem as SweepError::BadPoints.
const Option kPoints = {"points", false,
                        StoreCount([](CliCommand &c, std::size_t n) { c.sweep.points = n; }),
                        kPointsHelp.c_str()};
// Setting per_decade conflicts with --points and --linear. CheckSweepOptions refuses those
// combinations after parsing.
const Option kPerDecade = {"per-decade", false,
                           StoreCount([](CliCommand &c, std::size_t n) { c.sweep.per_decade = n; }),
                           "instead of --points: so many a decade from the start, as ngspice"};
const Option kLinear = {"linear", true, SetFlag([](CliCommand &c) { c.sweep.logarithmic = false; }),
                        "space the sweep's frequencies linearly"};
const std::string kRankHelp = "which choice of the search (default 1), or give " + kResistorsLabel;
// The rank is checked against how many choices the search found only when SelectPad runs.
const Option kRank = {"rank", false, StoreCount([](CliCommand &c, std::size_t n) { c.rank = n; }),
                      kRankHelp.c_str()};
// A file's path into a field of the command.
Setter PathInto(std::string CliCommand::*field) {
    // An empty path is refused outright.
    return [field](std::string_view text, CliCommand &c) -> std::string {
        if (text.empty())
            return "give a file name";
        // Only a caller in process can pass one; a path ends at it.
        if (text.find('\0') != std::string_view::npos)
            return Quoted(text) + " is not a file name";
        // A NUL would end the path early when it reaches the C library as c_str(), so such text is
        // refused above.
        c.*field = std::string(text);
        return {};
    };
}
const Option kOutput = {"output", false, PathInto(&CliCommand::output_path),
                        "write to this file (whole or not at all) instead of stdout"};
const Option kReference = {"reference", false,
                           StoreNumber([](CliCommand &c, double ohms) -> std::string {
                               // The test is left to IsReferenceOhms. The message states its rule:
                               // above 0 ohms.
                               if (!IsReferenceOhms(ohms))
                                   return "a reference impedance must be above 0 ohms";
                               c.reference_ohms = ohms;
                               return {};
                           }),
                           "sparams, netlist: both ports on this one reference impedance,\n"
                           "renormalised: a version 1.0 file every reader reads"};
const Option kCaseFile = {"case-file", false, PathInto(&CliCommand::case_file_path),
                          "the parts' parasitics from a case file, as fit --save-case\n"
                          "writes it; wherever --case gives parasitics"};
const Option kMeasured = {"measured", false, PathInto(&CliCommand::measured_path),
                          "compare, fit: the measured two-port, a Touchstone file of version\n"
                          "1.0 to 2.1 (S, Y or Z; RI, MA or DB)"};
const Option kSaveCase = {"save-case", false, PathInto(&CliCommand::save_case_path),
                          "fit: write the values found to this case file (whole or not at\n"
                          "all), only where the model explains the measurement and it fixes\n"
                          "every value"};
const Option kCaseName = {"case-name", false,
                          [](std::string_view text, CliCommand &c) -> std::string {
                              // Any text, the empty string included, is kept as the name.
                              // FinishFit refuses --case-name without --save-case.
                              c.case_name = std::string(text);
                              return {};
                          },
                          "the name the saved case carries (default: fitted to FILE)"};
const Option kBom = {"bom", true, SetFlag([](CliCommand &c) { c.bom = true; }),
                     "kicad: the parts list (CSV) instead of the schematic; with --power\n"
                     "each part's watts, and with --case its load against its rating"};
const std::string kAmbientHelp = "ambient temperature in °C for the parts' power rating (default " +
                                 SignificantText(kDefaultAmbientC, 6) + ",\n" +
                                 RangeText(kMinAmbientC, kMaxAmbientC, "°C") + ")";
// Kept only within kMinAmbientC .. kMaxAmbientC, and a NaN is refused by Within. Whether a case is
// rated at all at that temperature is checked in FinishKicad.
const Option kAmbient = {"ambient", false, StoreNumber([](CliCommand &c, double x) {
                             return Within(x, kMinAmbientC, kMaxAmbientC, "°C", c.ambient_c);
                         }),
                         kAmbientHelp.c_str()};

// The requirement over the band, and the yield. Past these limits no pad is told from another.
const std::string kLossTolHelp = "design, advise: the loss may be off by at most this over the "
                                 "band (default " +
                                 SignificantText(BandRequirement{}.loss_tolerance_db, 6) +
                                 ",\nabove 0, at most " + SignificantText(kMaxLossToleranceDb, 6) +
                                 "); for min-loss, above its least loss";
const std::string kMinRlHelp = "design, advise: the least return loss at both ports over the "
                               "band\n(default " +
                               SignificantText(BandRequirement{}.min_return_loss_db, 6) +
                               ", above 0, at most " + SignificantText(kMaxMinReturnLossDb, 6) +
                               ")";
// "must be above 0 dB and at most 100 dB".
std::string DbLimit(double max_db) {
    return "must be above 0 dB and at most " + SignificantText(max_db, 6) + " dB";
}
// The requirement with one of its figures set, where the engine takes it.
Setter RequirementInto(double BandRequirement::*field, double max_db) {
    // The setter copies the whole requirement, changes one field and keeps the copy only if
    // CheckRequirement accepts it. c.requirement therefore always stays one the engine accepts,
    // and the message can name this field's limit alone.
    return StoreNumber([=](CliCommand &c, double x) -> std::string {
        BandRequirement r = c.requirement;
        r.*field = x;
        if (!CheckRequirement(r).ok())
            return DbLimit(max_db);
        c.requirement = r;
        return {};
    });
}
const Option kLossTol = {"loss-tol", false,
                         RequirementInto(&BandRequirement::loss_tolerance_db, kMaxLossToleranceDb),
                         kLossTolHelp.c_str()};
const Option kMinRl = {"min-rl", false,
                       RequirementInto(&BandRequirement::min_return_loss_db, kMaxMinReturnLossDb),
                       kMinRlHelp.c_str()};
const std::string kYieldRange = "from 1 to " + std::to_string(kMaxYieldBuilds);
const std::string kYieldHelp = "design: the share of N builds, each part drawn within its "
                               "tolerance,\nthat meets the requirement (N " +
                               kYieldRange + "; the draws repeat)";
// CheckYieldBuilds looks at the double before the cast, so a fraction or an out-of-range count is
// refused rather than truncated or wrapped by static_cast.
const Option kYield = {"yield", false, StoreNumber([](CliCommand &c, double x) -> std::string {
                           if (!CheckYieldBuilds(x).ok())
                               return "a whole number of builds " + kYieldRange;
                           c.yield_builds = static_cast<std::size_t>(x);
                           return {};
                       }),
                       kYieldHelp.c_str()};

// In the order the help lists them.
const Option *const kListed[] = {
    &kZ,        &kZin,       &kZout,    &kLoss,      &kSeries,
    &kPairs,    &kTolerance, &kPower,   &kTop,       &ResistorOptions()[0],
    &kRank,     &kLossTol,   &kMinRl,   &kYield,     &kCase,
    &kCaseFile, &kLsNh,      &kAmbient, &kFstart,    &kFstop,
    &kPoints,   &kPerDecade, &kLinear,  &kReference, &kMeasured,
    &kSaveCase, &kCaseName,  &kBom,     &kOutput,    &kJson};

// For commands whose options need no check against each other.
std::string NoFinish(CliCommand &) {
    return {};
}

// The spread over the tolerance is in the JSON only.
std::string FinishTable(CliCommand &c) {
    // The tests are strict, so 0 dB pairs with either sign. For example, --from -5 --to 10 is
    // refused.
    if ((c.from_db < 0.0 && c.to_db > 0.0) || (c.from_db > 0.0 && c.to_db < 0.0))
        return "--from and --to lie on both sides of 0 dB; give both ends as losses, e.g. "
               "--from 5 --to 10 (or -5 and -10)";
    // Ends are made positive and put in order. Both --from -10 --to -5 and --from 10 --to 5 become
    // from 5, to 10, so RunLossTable's span is never negative.
    const double from = std::fabs(c.from_db);
    const double to = std::fabs(c.to_db);
    c.from_db = std::min(from, to);
    c.to_db = std::max(from, to);
    // Written as !(step > 0) so a NaN step is refused as well.
    if (!(c.step_db > 0.0))
        return "--step: must be above 0";
    // --tolerance changes only the JSON rows, so text and CSV refuse it rather than ignore it.
    if (c.Given("tolerance") && c.format != CliFormat::Json)
        return "--tolerance needs --json: only its rows give the loss spread";
    return {};
}

// Whether --loss is given as the topology needs it: not where the impedances set it.
std::string CheckLossGiven(const CliCommand &c, const std::string &command,
                           const std::string &missing) {
    // Pads whose impedances fix the loss (fixed_loss) must not get --loss. Every other pad must
    // get it, and then the caller's own `missing` message is returned.
    const TopologyInfo &info = Describe(c.request.topology);
    if (info.fixed_loss && c.Given("loss"))
        return command + info.word + " takes no --loss: the impedances set it";
    if (!info.fixed_loss && !c.Given("loss"))
        return missing;
    return {};
}

// --ambient derates a case's rating for the power the parts take.
std::string CheckAmbient(const CliCommand &c) {
    // Both conditions are needed: --ambient derates a case's rating, and the rating matters only
    // against the parts' power. When --case was given but named no size, the message speaks of
    // ideal parts.
    if (c.ambient_c && !c.case_size)
        return c.Given("case") ? "--ambient: an ideal part has no power rating; name a case size"
                               : "--ambient needs --case: the rating is the case's";
    if (c.ambient_c && !c.request.power_w)
        return "--ambient needs --power: it derates the rating the parts' load is given against";
    return {};
}

// Declared ahead because FinishDesign, defined before them, calls both.
std::string CheckParasiticsGiven(const CliCommand &c);
std::string CheckSweepOptions(const CliCommand &c);

// Whatever says what the pad meets over the band ranks design's choices by it: the parts'
// parasitics, the requirement, the sweep or the yield. Without any, the ranking and the output
// are what they always were.
const char *const kBandOptions[] = {"case",     "case-file",  "ls-nh", "cp-pf",  "cg-pf",
                                    "loss-tol", "min-rl",     "yield", "fstart", "fstop",
                                    "points",   "per-decade", "linear"};

// Checks run in this order: the loss, then where the parasitics come from, then --ambient. The
// first problem found is the one reported.
std::string FinishDesign(CliCommand &c) {
    std::string problem = CheckLossGiven(c, "design ", "design needs --loss");
    if (problem.empty())
        problem = CheckParasiticsGiven(c);
    if (problem.empty())
        problem = CheckAmbient(c);
    if (!problem.empty())
        return problem;
    // Any one of kBandOptions puts design into band mode, even --case ideal. Only then are the
    // sweep options checked, because only band mode reads the sweep.
    c.band = std::any_of(std::begin(kBandOptions), std::end(kBandOptions),
                         [&](const char *option) { return c.Given(option); });
    return c.band ? CheckSweepOptions(c) : std::string();
}

// Every position of the pad given, and no other, each above 0 ohms.
std::string CheckResistors(const CliCommand &c, const std::string &needs) {
    // For a pad with three positions, --r1 to --r3 are each required, and --r4 onward are each
    // refused with the pad's title. The first missing or extra option found is reported.
    const TopologyInfo &info = Describe(c.request.topology);
    for (std::size_t i = 0; i < kMaxPositions; ++i) {
        const std::string option = "--r" + std::to_string(i + 1);
        if (i < info.count && !c.resistor_ohms[i])
            return needs + info.word + " needs " + option;
        if (i >= info.count && c.resistor_ohms[i])
            return option + ": the " + info.title + " pad has no R" + std::to_string(i + 1);
    }
    return {};
}

// Maps CheckSweep's result to a message that names the option to change. `range` is used only by
// the per-decade messages.
std::string SweepProblem(const Sweep &sweep) {
    const std::string range = FormatHertz(sweep.start_hz) + " to " + FormatHertz(sweep.stop_hz);
    // SweepError::None breaks out of the switch, and the function returns the empty string.
    switch (CheckSweep(sweep)) {
    case SweepError::None:
        break;
    case SweepError::BadStart:
        return "--fstart: must be above 0 Hz";
    case SweepError::StartTooHigh:
        return "--fstart: at most " + kMaxFrequencyText;
    case SweepError::BadStop:
        return "--fstop: not a frequency";
    case SweepError::StopTooHigh:
        return "--fstop: at most " + kMaxFrequencyText;
    case SweepError::StopNotAboveStart:
        return "--fstop must be above --fstart";
    case SweepError::BadPoints:
        return "--points: from 2 to " + std::to_string(kMaxSweepPoints) + " frequencies";
    case SweepError::PerDecadeTooMany:
        return "--per-decade: " + std::to_string(*sweep.per_decade) + " a decade from " + range +
               " is more than " + std::to_string(kMaxSweepPoints) + " frequencies";
    case SweepError::PerDecadeTooFew:
        return "--per-decade: " + std::to_string(*sweep.per_decade) + " a decade from " + range +
               " is a single frequency; a sweep needs at least 2";
    case SweepError::NotDistinct:
        return "--fstart and --fstop too close together: " +
               (sweep.per_decade ? std::to_string(*sweep.per_decade) + " a decade"
                                 : std::to_string(sweep.points) + " frequencies") +
               " between them would not all be distinct";
    }
    return {};
}

// True as soon as any --rK was given. The choice between a search and given resistors rests on
// this.
bool ResistorsGiven(const CliCommand &c) {
    return std::any_of(c.resistor_ohms.begin(), c.resistor_ohms.end(),
                       [](const std::optional<double> &r) { return r.has_value(); });
}

// Either a choice of the search or every resistor given. `fields` are options that describe
// the parts rather than steer the search, which given resistors take as well.
std::string FinishPad(const CliCommand &c, std::initializer_list<const char *> fields = {}) {
    // Without resistors the pad comes from a search, so the loss rule of the topology applies. The
    // empty command prefix suits messages shared by several commands.
    if (!ResistorsGiven(c))
        return CheckLossGiven(c, "", "give --loss to search, or " + kResistorsLabel);
    // With resistors, search options are refused unless the caller lists them in `fields`. For
    // example, FinishKicad passes {"series"}, so --r1 .. with --series is accepted while --rank is
    // not.
    for (const char *search : {"rank", "loss", "series", "pairs"}) {
        const bool field = std::any_of(fields.begin(), fields.end(),
                                       [&](const char *f) { return std::string(f) == search; });
        if (c.Given(search) && !field)
            return kResistorsLabel + " give the pad: no --" + search + ", which is for a search";
    }
    // After this, every position of the pad has a value and no --rK lies beyond them.
    std::string problem = CheckResistors(c, "");
    if (!problem.empty())
        return problem;
    // Written as !(r > 0), so zero, negatives and NaN are all refused.
    for (std::size_t i = 0; i < kMaxPositions; ++i) {
        if (c.resistor_ohms[i] && !(*c.resistor_ohms[i] > 0.0))
            return "--r" + std::to_string(i + 1) + ": a resistor must be above 0 ohms";
    }
    return {};
}

// The parts' parasitics from one place at most: a case, a case file or values given.
std::string CheckParasiticsGiven(const CliCommand &c) {
    // Custom values count when any of the three is set. Each of the three pairings is refused, so
    // at most one source of parasitics remains.
    const bool custom = c.ls_nh || c.cp_pf || c.cg_pf;
    const bool file = c.Given("case-file");
    if (custom && c.Given("case"))
        return "--case or --ls-nh, --cp-pf and --cg-pf, not both";
    if (file && c.Given("case"))
        return "--case or --case-file, not both";
    if (file && custom)
        return "--case-file or --ls-nh, --cp-pf and --cg-pf, not both";
    return {};
}

std::string CheckSweepOptions(const CliCommand &c) {
    // --per-decade sets its own point count and logarithmic spacing, so --points or --linear
    // alongside it is refused before the sweep itself is checked.
    if (c.sweep.per_decade && (c.Given("points") || !c.sweep.logarithmic))
        return "--per-decade makes a logarithmic sweep of its own: no --points or --linear";
    return SweepProblem(c.sweep);
}

// The parasitics, the sweep, and the pad.
std::string FinishRf(CliCommand &c) {
    // The order is parasitics, then sweep, then pad. The first problem found is reported.
    std::string problem = CheckParasiticsGiven(c);
    if (problem.empty())
        problem = CheckSweepOptions(c);
    return problem.empty() ? FinishPad(c) : problem;
}

// Without a loss only the minimum-loss pad joins, and it needs two impedances.
std::string FinishAdvise(CliCommand &c) {
    // The check builds the same AdviceRequest that RunAdvise builds. An empty set of cells means
    // no pad fits: without --loss only min-loss takes part, and it needs z1 and z2 to differ.
    AdviceRequest a;
    a.pad = c.request;
    a.loss_given = c.Given("loss");
    if (AdviceCells(a).empty())
        return "advise needs --loss, or a --zout other than --zin for the minimum-loss pad";
    return CheckSweepOptions(c);
}

// A measurement beside the pad: its parasitics and the pad.
std::string FinishMeasured(CliCommand &c) {
    const std::string problem = CheckParasiticsGiven(c);
    return problem.empty() ? FinishPad(c) : problem;
}

std::string FinishFit(CliCommand &c) {
    // --case-name names only the file --save-case writes, so alone it is refused.
    if (c.case_name && c.save_case_path.empty())
        return "--case-name needs --save-case: it names the case saved";
    return FinishMeasured(c);
}

// The schematic and the parts list: given resistors take --series and --tolerance as what
// the parts are bought as, so the values must be of that series.
std::string FinishKicad(CliCommand &c) {
    // A schematic holds no parasitics, so --case-file is refused. --case stays allowed because it
    // gives the footprint.
    if (c.Given("case-file"))
        return "--case-file: a schematic carries no parasitics; --case SIZE gives the "
               "parts' footprint";
    // "series" is the only search option given resistors may carry here: it says which series the
    // parts are bought from.
    std::string problem = FinishPad(c, {"series"});
    if (!problem.empty())
        return problem;
    if (ResistorsGiven(c)) {
        const PadRequest &q = c.request;
        // A tolerance outside the open range 0 .. 100 % is described through DescribeProblem with
        // a PadProblem built for it, so the message matches what a search gives for the same
        // value.
        if (q.tolerance_pct && !(*q.tolerance_pct > 0.0 && *q.tolerance_pct < 100.0)) {
            PadProblem bad;
            bad.error = PadError::BadTolerance;
            return "--tolerance: " + DescribeProblem(q, bad);
        }
        // std::binary_search needs SeriesOhms to be in ascending order. Values are checked only
        // when --series was given, so given resistors without --series may take any value.
        const std::vector<double> &values = SeriesOhms(q.series);
        for (std::size_t i = 0; i < kMaxPositions && c.Given("series"); ++i) {
            if (c.resistor_ohms[i] &&
                !std::binary_search(values.begin(), values.end(), *c.resistor_ohms[i]))
                return "--r" + std::to_string(i + 1) + ": " + FormatOhms(*c.resistor_ohms[i], 6) +
                       " is not a value of " + SeriesName(q.series);
        }
    }
    // --power only means something in the parts list, so it needs --bom.
    if (c.request.power_w && !c.bom)
        return "--power needs --bom: the parts list gives each part's power";
    problem = CheckAmbient(c);
    // Once CheckAmbient passes, --ambient implies that case_size is set, so the test below can
    // read *c.case_size. The test below refuses an ambient at which the case's derated rating is
    // not above 0, where every load would come out infinite.
    if (!problem.empty())
        return problem;
    // The parts list would give every load as infinite.
    if (c.ambient_c && !(DeratedPowerW(DescribeCase(*c.case_size).rated_w, *c.ambient_c) > 0.0))
        return "--ambient: no part can be rated at " + SignificantText(*c.ambient_c, 6) +
               " °C: a chip resistor's rating falls to nothing there";
    return {};
}

std::string FinishTopologyTable(CliCommand &c) {
    // A pad whose impedances fix the loss has no loss to step through, so it is sent to design.
    const TopologyInfo &info = Describe(c.request.topology);
    if (info.fixed_loss)
        return std::string("table ") + info.word + ": the impedances set the loss; use design";
    return FinishTable(c);
}

std::string FinishAnalyse(CliCommand &c) {
    // The "analyse " prefix makes messages read as "analyse " plus the pad's word plus " needs
    // --rK".
    return CheckResistors(c, "analyse ");
}

// The pads of the classic commands, and every pad.
const std::vector<Topology> kClassicPads = {Topology::Pi, Topology::T};
// Every pad, in the order of kAllTopologies. It is the set that error messages and the TOPOLOGY
// help row list.
const std::vector<Topology> kAllPads(std::begin(kAllTopologies), std::end(kAllTopologies));

// "pi or t", "pi|t".
std::string TopologyWords(const std::vector<Topology> &topologies, const char *joint,
                          const char *last_joint) {
    // Joins the words with `joint`, and with `last_joint` before the last one. For example, {Pi,
    // T} with ", " and " or " gives "pi or t", and three pads give "a, b or c".
    std::string text;
    for (std::size_t i = 0; i < topologies.size(); ++i) {
        if (i > 0)
            text += i + 1 == topologies.size() ? last_joint : joint;
        text += Describe(topologies[i]).word;
    }
    return text;
}

std::string HelpLabel(const Subcommand &s) {
    // A command with no word of its own is named by its pad words, e.g. "pi|t".
    return s.word ? s.word : TopologyWords(s.topologies, "|", "|");
}

CliParse ParseError(std::string message) {
    CliParse p;
    p.error = std::move(message);
    return p;
}

// Indents continuation lines and ends the text with a line break.
std::string Indented(const char *text, std::size_t indent) {
    // Each line break in the text is followed by `indent` spaces, so continuation lines line up
    // under the first line's text.
    std::string out;
    for (const char *c = text; *c; ++c) {
        out += *c;
        if (*c == '\n')
            out.append(indent, ' ');
    }
    return out + "\n";
}

std::string HelpRow(const std::string &label, const char *text) {
    // The label is padded to 15 characters after two leading spaces, so text starts in column 17,
    // matching Indented(text, 17). For example, "--loss" (6 characters) gets 9 spaces. A label of
    // 15 or more characters gets a single space.
    std::string row = "  " + label;
    row.append(label.size() < 15 ? 15 - label.size() : 1, ' ');
    return row + Indented(text, 17);
}

// Words joined by spaces, a line break where a line would pass 74 characters.
std::string Wrapped(const std::vector<std::string> &words) {
    // `line` counts the characters on the current line. A word starts a new line when the space
    // and the word would take it past 74. A word longer than 74 still lands on a line of its own,
    // unbroken.
    std::string text;
    std::size_t line = 0;
    for (const std::string &w : words) {
        if (line > 0 && line + 1 + w.size() > 74) {
            text += "\n";
            line = 0;
        } else if (line > 0) {
            text += " ";
            ++line;
        }
        text += w;
        line += w.size();
    }
    return text;
}

// Every pad needs the resistors of its positions; those past the smallest pad's are optional.
const std::string kAnalyseUsage = [] {
    // Only resistors up to the smallest pad's count are always needed. For example, if the
    // smallest pad has two positions, --r1 and --r2 appear bare and --r3 onward in brackets.
    std::size_t fewest = kMaxPositions;
    for (Topology t : kAllTopologies)
        fewest = std::min(fewest, Describe(t).count);
    std::vector<std::string> words = {"analyse", "TOPOLOGY", "--zin OHMS", "[--zout OHMS]"};
    for (std::size_t i = 0; i < kMaxPositions; ++i) {
        const std::string r = "--r" + std::to_string(i + 1) + " OHMS";
        words.push_back(i < fewest ? r : "[" + r + "]");
    }
    words.push_back("[--json]");
    return Wrapped(words);
}();

// The options of a command: some, the resistors, some more.
std::vector<const Option *> Options(std::initializer_list<const Option *> before,
                                    std::initializer_list<const Option *> after = {}) {
    // The resistor options go between `before` and `after`, in position order.
    std::vector<const Option *> options(before);
    for (const Option &r : ResistorOptions())
        options.push_back(&r);
    options.insert(options.end(), after);
    return options;
}

// The S-parameters and the netlist read the same pad and sweep.
const Grammar &RfGrammar() {
    // Built once and shared by the sparams and netlist rows. Only --zin is required; whether the
    // pad comes from a search or from given resistors is checked by FinishPad.
    static const Grammar grammar{
        Options({&kZin, &kZout, &kLoss, &kSeries, &kPairs, &kRank},
                {&kCase, &kCaseFile, &kLsNh, &kCpPf, &kCgPf, &kFstart, &kFstop, &kPoints,
                 &kPerDecade, &kLinear, &kReference, &kOutput}),
        {"zin"}};
    return grammar;
}

// A measurement beside the same pad, at the measurement's own frequencies.
Grammar MeasuredGrammar(std::initializer_list<const Option *> more = {}) {
    // Returned by value, so fit can append --save-case and --case-name without changing compare's
    // grammar.
    Grammar grammar{Options({&kZin, &kZout, &kLoss, &kSeries, &kPairs, &kRank},
                            {&kCase, &kCaseFile, &kLsNh, &kCpPf, &kCgPf, &kMeasured, &kJson}),
                    {"zin", "measured"}};
    grammar.options.insert(grammar.options.end(), more);
    return grammar;
}

// Command words in any case, as the topology words; the options as they are.
bool CommandNamedBy(const Subcommand &s, const std::string &word) {
    // A command word starting with '-' (--help, --version) must match exactly. Any other word is
    // lowercased first, and an alias matches only exactly.
    if (s.word)
        return (word[0] == '-' ? word : LowerCase(word)) == s.word || (s.alias && word == s.alias);
    // Rows without a word are named by any topology word among their pads.
    const std::optional<Topology> t = TopologyFromWord(word);
    return t && std::count(s.topologies.begin(), s.topologies.end(), *t);
}

// A classic form is the one given --z for one of its pads; the other takes every pad.
bool GivesLineImpedance(const std::vector<std::string> &args) {
    // Only "--z" or "--z=..." counts. "--zin" and "--zout" match neither test, so they do not.
    return std::any_of(args.begin(), args.end(), [](const std::string &arg) {
        return arg == "--z" || arg.rfind("--z=", 0) == 0;
    });
}

// The options from args[next] on, read into the command and checked.
CliParse Finished(CliCommand command, const std::vector<std::string> &args, std::size_t next,
                  const std::string &word) {
    // Options are read before the finish runs, so the finish sees every option, whatever order
    // they were given in.
    const Subcommand &s = *command.subcommand;
    std::string problem = ParseOptions(s.grammar, args, next, word, command);
    if (problem.empty())
        problem = s.finish(command);
    if (!problem.empty())
        return ParseError(problem);
    // The sign is dropped only after the finish, which tests whether --loss was given, never its
    // sign.
    command.request.loss_db = std::fabs(command.request.loss_db);
    return {command, {}};
}

} // namespace

// Row fields, in order: word, alias, pads, grammar, finish, run, usage, summary. Rows without a
// word (the classic forms) are named by the pad word itself, as in "pi --z 50 --loss 10". "table"
// and "analyse" each have a classic row and an all-pads row; ParseCommandLine picks between them
// by --z. Rows with a null usage or summary are left out of that part of the help.
const std::vector<Subcommand> &Subcommands() {
    static const std::vector<Subcommand> table = {
        {nullptr, nullptr, kClassicPads,
         Grammar{{&kZ, &kLoss, &kSeries, &kPairs, &kTolerance, &kPower, &kTop, &kJson},
                 {"z", "loss"}},
         NoFinish, RunChoices,
         "pi|t --z OHMS --loss DB [--series E24] [--pairs] [--tolerance PCT]\n[--power P] "
         "[--top N] [--json]",
         "ranked choices of standard parts for a pi or T pad: loss and its error,\nreturn "
         "loss, VSWR, loss spread over the parts' tolerance, and with --power\nthe watts "
         "each place dissipates"},
        {"design", nullptr, kAllPads,
         Grammar{{&kZin,    &kZout,      &kLoss,    &kSeries,   &kPairs,  &kTolerance,
                  &kPower,  &kTop,       &kCase,    &kCaseFile, &kLsNh,   &kCpPf,
                  &kCgPf,   &kAmbient,   &kLossTol, &kMinRl,    &kFstart, &kFstop,
                  &kPoints, &kPerDecade, &kLinear,  &kYield,    &kJson},
                 {"zin"}},
         FinishDesign, RunDesign,
         "design TOPOLOGY --zin OHMS [--zout OHMS] [--loss DB] [--series E24] [--pairs]\n"
         "[--tolerance PCT] [--power P [--ambient C]] [--top N] [--json]\n"
         "[--case SIZE | --case-file FILE | --ls-nh X --cp-pf Y --cg-pf Z]\n"
         "[--loss-tol DB] [--min-rl DB] [--fstart 1MHz] [--fstop 6GHz]\n"
         "[--points 201 | --per-decade N] [--linear] [--yield N]",
         "the same for any pad between a source of Z1 and a load of Z2, every\nposition "
         "searched on its own, with both ports' return loss and VSWR and\nthe noise "
         "figure; --loss is not given for min-loss, whose impedances\nset it; with --power "
         "and --case, each part's load against its rating.\nA case, parasitics, --loss-tol, "
         "--min-rl, the sweep or --yield rank the\nchoices by the band instead: those that "
         "meet the requirement at every\nfrequency first, fewest parts first; each with its "
         "worst figures over\nthe band, up to where it meets it, and ⇄ where it is its own "
         "mirror image"},
        {"advise",
         nullptr,
         {},
         Grammar{{&kZin, &kZout, &kLoss, &kSeries, &kPairs, &kLossTol, &kMinRl, &kFstart, &kFstop,
                  &kPoints, &kPerDecade, &kLinear, &kJson},
                 {"zin"}},
         FinishAdvise,
         RunAdvise,
         "advise --zin OHMS [--zout OHMS] [--loss DB] [--series E24] [--pairs]\n"
         "[--loss-tol DB] [--min-rl DB] [--fstart 1MHz] [--fstop 6GHz]\n"
         "[--points 201 | --per-decade N] [--linear] [--json]",
         "which pad and which case suit the band: for every pad that can be built\nbetween "
         "the impedances (min-loss only without --loss), with ideal parts\nand in each case "
         "size, whether its first choice meets the requirement,\nup to where over the band "
         "taken on to ten times its stop, or by how much\nit misses; and the best case named"},
        {"table", nullptr, kClassicPads,
         Grammar{{&kZ, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
                 {"z", "from", "to", "step"}},
         FinishTable, RunTable,
         "table pi|t --z OHMS --from DB --to DB --step DB [--series E24] [--pairs]\n"
         "[--tolerance PCT --json | --csv]",
         "per loss from --from to --to in steps of --step: ideal and best choice"},
        {"table", nullptr, kAllPads,
         Grammar{
             {&kZin, &kZout, &kFrom, &kTo, &kStep, &kSeries, &kPairs, &kTolerance, &kJson, &kCsv},
             {"zin", "from", "to", "step"}},
         FinishTopologyTable, RunTopologyTable,
         "table TOPOLOGY --zin OHMS [--zout OHMS] --from DB --to DB --step DB\n"
         "[--series E24] [--pairs] [--tolerance PCT --json | --csv]",
         nullptr},
        {"analyse", nullptr, kClassicPads,
         Grammar{{&kZ, &kShunt, &kSeriesOhms, &kJson}, {"z", "shunt", "series"}}, NoFinish,
         RunAnalyse, "analyse pi|t --z OHMS --shunt OHMS --series OHMS [--json]",
         "loss, return loss, input impedance and VSWR of the given resistors"},
        {"analyse", nullptr, kAllPads, Grammar{Options({&kZin, &kZout}, {&kJson}), {"zin"}},
         FinishAnalyse, RunTopologyAnalyse, kAnalyseUsage.c_str(), nullptr},
        {"sparams", nullptr, kAllPads, RfGrammar(), FinishRf, RunSparams,
         "sparams TOPOLOGY --zin OHMS [--zout OHMS] [--loss DB [--series E24] [--pairs]\n"
         "[--rank N] | --r1 OHMS --r2 OHMS ..] [--case SIZE | --case-file FILE |\n"
         "--ls-nh X --cp-pf Y --cg-pf Z] [--fstart 1MHz] [--fstop 6GHz]\n"
         "[--points 201 | --per-decade N] [--linear] [--reference OHMS] [--output FILE]",
         "the Touchstone file of a choice (or of given resistors) over a sweep,\nevery part "
         "with its parasitics; version 1.0 between equal impedances\nor on --reference, 2.0 "
         "with a reference per port between different ones"},
        {"netlist", nullptr, kAllPads, RfGrammar(), FinishRf, RunNetlist,
         "netlist TOPOLOGY ... (as sparams)",
         "the same pad as an ngspice netlist whose .control block runs the sweep\nand writes "
         "the Touchstone file beside the netlist, NAME_ngspice.s2p for\nNAME.cir; a name "
         "ngspice cannot write as it is, changed, is said on stderr"},
        {"kicad", nullptr, kAllPads,
         Grammar{Options({&kZin, &kZout, &kLoss, &kSeries, &kPairs, &kTolerance, &kRank},
                         {&kCase, &kCaseFile, &kBom, &kPower, &kAmbient, &kOutput}),
                 {"zin"}},
         FinishKicad, RunKicad,
         "kicad TOPOLOGY --zin OHMS [--zout OHMS] [--loss DB [--pairs] [--rank N] |\n"
         "--r1 OHMS ..] [--series E24] [--tolerance PCT] [--case SIZE]\n"
         "[--bom [--power P [--ambient C]]] [--output FILE]",
         "the pad as a KiCad schematic (KiCad 7 to 9, its symbols embedded): each\npart a "
         "resistor with its footprint (--case), tolerance and series,\nground and labels IN "
         "and OUT (IN+, IN-, OUT+, OUT- when balanced)"},
        {"compare", nullptr, kAllPads, MeasuredGrammar(), FinishMeasured, RunCompare,
         "compare TOPOLOGY --zin OHMS [--zout OHMS] (the pad and its parts as\nsparams) "
         "--measured FILE [--json]",
         "the model beside a measured Touchstone file: at each of its frequencies,\non its "
         "references, loss and return losses of both and their\ndifferences; then the worst "
         "of each"},
        {"fit", nullptr, kAllPads, MeasuredGrammar({&kSaveCase, &kCaseName}), FinishFit, RunFit,
         "fit TOPOLOGY --zin OHMS [--zout OHMS] (the pad as sparams) --measured FILE\n"
         "[--case START | --case-file FILE | --ls-nh X ..] [--save-case FILE\n"
         "[--case-name NAME]] [--json]",
         "the parts' Ls, Cp and Cg fitted to a measured Touchstone file, from\nthe start "
         "given (default: ideal parts): each with its uncertainty, the\nresidual, and whether "
         "the model explains the measurement"},
        {"--help", "-h", {}, {}, NoFinish, RunHelp, "--help | --version", nullptr},
        {"--version", nullptr, {}, {}, NoFinish, RunVersion, nullptr, nullptr},
    };
    return table;
}

CliParse ParseCommandLine(const std::vector<std::string> &args) {
    // With no arguments there is no first word to look up.
    if (args.empty())
        return ParseError("no command given");
    const std::vector<Subcommand> &table = Subcommands();
    const std::string &first = args[0];
    std::vector<const Subcommand *> named;
    // Every row the first word names is collected: one row for most words, two for "table" and
    // "analyse", and for a pad word, each row whose pads include it.
    for (const Subcommand &s : table) {
        if (CommandNamedBy(s, first))
            named.push_back(&s);
    }
    // The list of known words comes from the table: classic rows as "pi, t", words starting with
    // '-' left out, and each word once, so "table" appears a single time.
    if (named.empty()) {
        std::vector<std::string> words;
        for (const Subcommand &s : table) {
            const std::string word = s.word ? s.word : TopologyWords(s.topologies, ", ", ", ");
            if (word[0] != '-' && std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
        }
        std::string list;
        for (const std::string &w : words)
            list += (list.empty() ? "" : ", ") + w;
        return ParseError("unknown command " + Quoted(first) + " (" + list + ")");
    }
    CliCommand command;
    command.subcommand = named.front();
    // A row without pads is help, version or advise. With no options, nothing may follow the word.
    // Advise reads its options from args[1] on.
    if (command.subcommand->topologies.empty()) {
        const Subcommand &s = *command.subcommand;
        if (s.grammar.options.empty()) {
            if (args.size() > 1)
                return ParseError(first + " takes nothing after it");
            return {command, {}};
        }
        // A command of every pad at once: its options straight after its word.
        return Finished(std::move(command), args, 1, first);
    }
    // The pads the word takes, over all its forms.
    std::vector<Topology> taken;
    // `taken` is the union of the pads of every named row, in kAllTopologies order. For "table" it
    // is every pad, since the all-pads row holds them all.
    for (Topology t : kAllTopologies) {
        for (const Subcommand *s : named) {
            if (std::count(s->topologies.begin(), s->topologies.end(), t) &&
                !std::count(taken.begin(), taken.end(), t))
                taken.push_back(t);
        }
    }
    std::size_t next = 1;
    std::string topologyWord = first;
    // A row with a word takes its pad from the next argument. A classic row's first word is the
    // pad itself, so `next` stays 1.
    if (command.subcommand->word) {
        if (next >= args.size())
            return ParseError(first + ": say " + TopologyWords(taken, ", ", " or "));
        topologyWord = args[next++];
    }
    const std::optional<Topology> topology = TopologyFromWord(topologyWord);
    if (!topology || !std::count(taken.begin(), taken.end(), *topology))
        return ParseError(first + ": " + Quoted(topologyWord) + " is not " +
                          TopologyWords(taken, ", ", " or "));
    // With one named row, the first row holding the pad is taken. With two, the classic row is
    // taken only when --z is given. For example, "table pi --z 50 ..." runs the classic table, and
    // "table pi --zin 50 ..." the all-pads one.
    for (const Subcommand *s : named) {
        const bool classic = s->topologies == kClassicPads;
        if (std::count(s->topologies.begin(), s->topologies.end(), *topology) &&
            (named.size() == 1 || classic == GivesLineImpedance(args))) {
            command.subcommand = s;
            break;
        }
    }
    const Subcommand &s = *command.subcommand;
    command.request.topology = *topology;
    // Only the classic rows' pads are marked symmetric.
    command.request.symmetric = s.topologies == kClassicPads;
    return Finished(std::move(command), args, next, first);
}

// Each band error becomes a message naming the option and its limit. A bad sweep reuses
// SweepProblem on the command's own sweep.
std::string DescribeBandProblem(const CliCommand &command, const BandProblem &problem) {
    switch (problem.error) {
    case BandError::None:
        break;
    case BandError::BadLossTolerance:
        return "--loss-tol: " + DbLimit(kMaxLossToleranceDb);
    case BandError::BadMinReturnLoss:
        return "--min-rl: " + DbLimit(kMaxMinReturnLossDb);
    case BandError::BadSweep:
        return SweepProblem(command.sweep);
    case BandError::BadParasitics:
        return "the parts' parasitics: Ls " + ParasiticRange(kMaxLsH, 1e-9, "nH") + ", Cp and Cg " +
               ParasiticRange(kMaxCapacitanceF, 1e-12, "pF");
    case BandError::BadYieldBuilds:
        return "--yield: a whole number of builds " + kYieldRange;
    }
    return {};
}

// Usage lines follow "  padcalc-cli ", 14 characters, so Indented(s.usage, 14) lines continuation
// lines up under the first line's command.
std::string HelpText() {
    std::string text = "Usage:\n";
    for (const Subcommand &s : Subcommands()) {
        if (s.usage)
            text += "  padcalc-cli " + Indented(s.usage, 14);
    }
    text += "\nStandard-value resistive attenuator pads between a source and a load.\n\n";
    for (const Subcommand &s : Subcommands()) {
        if (s.summary)
            text += HelpRow(HelpLabel(s), s.summary);
    }
    // The pad words get a help row of their own, after the command summaries.
    const std::string topologies = TopologyWords(kAllPads, ", ", " or ");
    text += HelpRow("TOPOLOGY", topologies.c_str());
    text += "\n";
    // An option with a label (--json, the resistors) shows it; any other shows "--" plus its name.
    for (const Option *o : kListed)
        text += HelpRow(o->label ? o->label : std::string("--") + o->name, o->help);
    return text + "\nNumbers use a full stop. Exit status: 2 for a usage error or a rejected "
                  "value, 1 for\nan output that cannot be written (stdout, --output, "
                  "--save-case), 3 for a --measured\nor --case-file that cannot be read or is "
                  "refused, 4 where fit --save-case saves\nnothing: the measurement does not fix "
                  "the values, or the model does not explain it.\n";
}
