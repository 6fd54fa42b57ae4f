// padcalc-cli as a whole, in process: the input is a command line, one argument a line (a NUL
// ends an argument too), for any command. Whatever it is, the run ends in status 0 to 4; an
// error is one line on stderr with nothing on stdout, and a usage error writes no file;
// nothing is left behind but the file asked for. Only two outcomes write to stderr beside
// their output: a netlist's notes on its Touchstone file's name (status 0, a line each), and
// fit --save-case that saves nothing (status 4, its report and one line). Every Touchstone file
// written with status 0, to --output or to stdout, has at least two frequencies, finite and
// strictly increasing, and finite numbers; a netlist sweeps a whole number of points; a
// schematic's brackets close; a case file saved reads back; no output holds "nan" or "inf";
// over a band, a choice or an advice cell meets exactly where it misses by nothing.
//
// An input that begins with byte 1 is read as a structure instead, to reach every option
// with the values that matter: a command, a topology, then options, each a byte that picks
// its name and one that picks a value from a list (or says how many raw bytes follow).
//
// The files the command line names (--output, --measured, --case-file, --save-case) are in a
// private folder (their slashes made underscores), where "folder", "fifo" and "dangling" stand
// ready as a folder, a pipe and a dangling link, and good.s2p and good.case as a measurement
// and a case file. After the bytes FE FE the rest of the input is written as fuzz.s2p, and after
// a second FE FE what follows as fuzz.case.
#include "calc/casefile.h"
#include "calc/rfexport.h"
#include "cli/clirun.h"
#include "cli/commands.h"
#include "fuzz/fuzzcheck.h"
#include "tests/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::set<std::string> kFixtures = {"folder",    "fifo",     "dangling", "good.s2p",
                                         "good.case", "fuzz.s2p", "fuzz.case"};
constexpr char kFileMark[] = "\xfe\xfe";

const std::string &Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/padcalc-fuzz-cli.XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern) != nullptr, "mkdtemp: %s", std::strerror(errno));
        const std::string f = pattern;
        FUZZ_CHECK(mkdir((f + "/folder").c_str(), 0700) == 0, "mkdir");
        FUZZ_CHECK(mkfifo((f + "/fifo").c_str(), 0600) == 0, "mkfifo");
        FUZZ_CHECK(symlink((f + "/nowhere/x.s2p").c_str(), (f + "/dangling").c_str()) == 0,
                   "symlink");
        // Gone when the run ends well; a finding leaves it to look at. Kept in plain chars:
        // the handler runs after the strings are destroyed.
        static char kept[sizeof pattern];
        std::memcpy(kept, pattern, sizeof pattern);
        std::atexit([] {
            for (const char *name : {"/folder", "/fifo", "/dangling", "/good.s2p", "/good.case",
                                     "/fuzz.s2p", "/fuzz.case"}) {
                char path[sizeof kept + 16];
                std::snprintf(path, sizeof path, "%s%s", kept, name);
                if (rmdir(path) != 0)
                    unlink(path);
            }
            rmdir(kept);
        });
        return f;
    }();
    return folder;
}

void Write(const std::string &name, const std::string &text) {
    FILE *f = std::fopen((Folder() + "/" + name).c_str(), "wb");
    FUZZ_CHECK(f != nullptr, "cannot write %s", name.c_str());
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A measurement of a 20 dB pi pad whose parts have parasitics of their own, and a case file;
// written again for every input, which may have written over them.
void WriteFixtures() {
    static const std::string measured = [] {
        BuiltPad pad;
        pad.positions[0].ohms = 62;
        pad.positions[0].parts = {62, 0};
        pad.positions[1].ohms = 240;
        pad.positions[1].parts = {240, 0};
        pad.positions[2].ohms = 62;
        pad.positions[2].parts = {62, 0};
        pad.parasitics = {0.55e-9, 0.035e-12, 0.07e-12};
        Sweep sweep;
        sweep.points = 21;
        return TouchstoneText(pad, PadSweep(pad, SweepFrequencies(sweep)), "measured");
    }();
    static const std::string board = CaseFileText({"board, 0402", {0.5e-9, 0.03e-12, 0.06e-12}});
    Write("good.s2p", measured);
    Write("good.case", board);
}

std::vector<std::string> Entries() {
    std::vector<std::string> names;
    DIR *dir = opendir(Folder().c_str());
    FUZZ_CHECK(dir != nullptr, "opendir");
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && !kFixtures.count(name))
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

std::string InFolder(const std::string &value) {
    if (value.empty())
        return value; // "give a file name"
    std::string name = value;
    std::replace(name.begin(), name.end(), '/', '_');
    if (name == "." || name == "..")
        name += "_";
    return Folder() + "/" + name;
}

const char *const kCommands[] = {"pi",      "t",       "design",    "table",  "analyse", "sparams",
                                 "netlist", "--help",  "--version", "Design", "SPARAMS", "bogus",
                                 "kicad",   "compare", "fit",       "FIT"};
const char *const kTopologies[] = {"pi",       "t",  "bridged-t", "h", "o",
                                   "min-loss", "PI", "Min-Loss",  "x"};
const char *const kOptions[] = {
    "--z",         "--zin",       "--zout",      "--loss",  "--series",    "--pairs",
    "--tolerance", "--power",     "--top",       "--json",  "--csv",       "--from",
    "--to",        "--step",      "--shunt",     "--r1",    "--r2",        "--r3",
    "--r4",        "--r5",        "--rank",      "--case",  "--ls-nh",     "--cp-pf",
    "--cg-pf",     "--ambient",   "--fstart",    "--fstop", "--points",    "--per-decade",
    "--linear",    "--output",    "--bogus",     "--help",  "--reference", "--case-file",
    "--measured",  "--save-case", "--case-name", "--bom"};
const char *const kValues[] = {"50",
                               "75",
                               "600",
                               "150",
                               "1",
                               "0",
                               "-5",
                               "5",
                               "10",
                               "20",
                               "0.5",
                               "100",
                               "1e308",
                               "3e307",
                               "1e12",
                               "1000GHz",
                               "1000.000001GHz",
                               "1e-300",
                               "1e-320",
                               "1.0000000000000002",
                               "1.000000000000001",
                               "1.0001",
                               "9.99",
                               "10",
                               "999.9999",
                               "2",
                               "3",
                               "201",
                               "5001",
                               "100001",
                               "100002",
                               "1000000",
                               "100000000000000000",
                               "99999999999999999999",
                               "18446744073709551615",
                               "-300",
                               "-55",
                               "155",
                               "154.9",
                               "155.01",
                               "100.5",
                               "ideal",
                               "IDEAL",
                               "0201",
                               "0402",
                               "1206",
                               "0303",
                               "E6",
                               "e192",
                               "1W",
                               "1000W",
                               "1001W",
                               "60dBm",
                               "-30dBm",
                               "1%",
                               "99.9",
                               "6GHz",
                               "1MHz",
                               "1kHz",
                               "folder",
                               "fifo",
                               "dangling",
                               "pad.s2p",
                               "",
                               "5.719475475333593",
                               "5.719475475333592",
                               "nan",
                               "inf",
                               "-0",
                               "1e-9",
                               "1e7",
                               "1e300",
                               "-10",
                               "0.1",
                               "good.s2p",
                               "good.case",
                               "fuzz.s2p",
                               "fuzz.case",
                               "missing.s2p",
                               "saved.case",
                               "62.5"};

// Picked by the bytes from 0xF0 up, so that the structured seeds read as they always did.
const char *const kMoreCommands[] = {"advise", "ADVISE"};
const char *const kMoreOptions[] = {"--loss-tol", "--min-rl", "--yield"};
constexpr std::uint8_t kMore = 0xF0;

template <class T, std::size_t N> const char *Pick(const T (&list)[N], std::uint8_t b) {
    return list[b % N];
}
template <class T, std::size_t N, class U, std::size_t M>
const char *Pick(const T (&list)[N], const U (&more)[M], std::uint8_t b) {
    return b >= kMore ? more[b % M] : list[b % N];
}

std::vector<std::string> Structured(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> args;
    std::size_t i = 1;
    const auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    const std::string command = Pick(kCommands, kMoreCommands, next());
    args.push_back(command);
    const std::uint8_t topology = next();
    if (command != "pi" && command != "t" && command[0] != '-' && LowerCase(command) != "advise")
        args.push_back(Pick(kTopologies, topology));
    while (i < size) {
        args.push_back(Pick(kOptions, kMoreOptions, next()));
        const std::uint8_t v = next();
        if (v & 0x80) {
            // Raw bytes: as many as the low bits say.
            const std::size_t n = std::min<std::size_t>(v & 0x3f, size - i);
            args.emplace_back(reinterpret_cast<const char *>(data + i), n);
            i += n;
        } else if (v != 0x7f) { // 0x7f: a flag, no value
            args.push_back(Pick(kValues, v));
        }
    }
    return args;
}

// Options whose value names a file.
bool NamesAFile(const std::string &option) {
    return option == "--output" || option == "--measured" || option == "--case-file" ||
           option == "--save-case";
}

std::vector<std::string> Arguments(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0 && data[0] == 1) {
        args = Structured(data, size);
    } else {
        std::string arg;
        for (std::size_t i = 0; i < size; ++i) {
            const char c = char(data[i]);
            if (c == '\n' || c == '\0') {
                args.push_back(arg);
                arg.clear();
            } else {
                arg += c;
            }
        }
        if (!arg.empty())
            args.push_back(arg);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        const std::string option = args[i].substr(0, eq);
        if (!NamesAFile(option))
            continue;
        if (eq != std::string::npos)
            args[i] = option + "=" + InFolder(args[i].substr(eq + 1));
        else if (i + 1 < args.size())
            args[i + 1] = InFolder(args[i + 1]);
    }
    return args;
}

std::vector<std::string> Words(const std::string &line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool ReadsAsFinite(const std::string &word, double &x) {
    char *end = nullptr;
    errno = 0;
    x = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(x);
}

void CheckTouchstone(const std::string &text) {
    std::size_t rows = 0;
    double last = -HUGE_VAL;
    long declared = -1;
    for (const std::string &line : Lines(text)) {
        if (line.rfind("[Number of Frequencies] ", 0) == 0)
            declared = std::strtol(line.c_str() + 24, nullptr, 10);
        if (line.empty() || line[0] == '!' || line[0] == '#' || line[0] == '[')
            continue;
        const std::vector<std::string> words = Words(line);
        FUZZ_CHECK(words.size() == 9, "a data line of %zu numbers: %s", words.size(), line.c_str());
        double v[9];
        for (std::size_t k = 0; k < 9; ++k)
            FUZZ_CHECK(ReadsAsFinite(words[k], v[k]), "not a finite number: %s", line.c_str());
        FUZZ_CHECK(v[0] > last, "frequency %.17g after %.17g", v[0], last);
        last = v[0];
        ++rows;
    }
    FUZZ_CHECK(rows >= 2, "%zu frequencies", rows);
    FUZZ_CHECK(declared < 0 || declared == long(rows), "%ld frequencies declared, %zu written",
               declared, rows);
}

// Every bracket closes, and nothing is left after the last.
void CheckSchematic(const std::string &text) {
    FUZZ_CHECK(text.rfind("(kicad_sch ", 0) == 0, "a schematic begins %.20s", text.c_str());
    long depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        quoted = c == '"';
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        FUZZ_CHECK(depth > 0 || i + 2 >= text.size(), "the schematic closes at %zu of %zu", i,
                   text.size());
    }
    FUZZ_CHECK(depth == 0 && !quoted, "brackets left open: %ld", depth);
}

void CheckNetlist(const std::string &text) {
    bool swept = false;
    for (const std::string &line : Lines(text)) {
        const std::vector<std::string> words = Words(line);
        if (words.size() != 5 || words[0] != "sp")
            continue;
        swept = true;
        FUZZ_CHECK(words[1] == "dec" || words[1] == "lin", "sweep %s", line.c_str());
        char *end = nullptr;
        const long long n = std::strtoll(words[2].c_str(), &end, 10);
        FUZZ_CHECK(*end == '\0' && n >= 1 && n <= 2147483647, "points %s", words[2].c_str());
        double start = 0, stop = 0;
        FUZZ_CHECK(ReadsAsFinite(words[3], start) && ReadsAsFinite(words[4], stop) && start > 0 &&
                       stop > start,
                   "ends %s", line.c_str());
    }
    FUZZ_CHECK(swept, "a netlist without its sweep");
}

// What a number never prints as, in any case, wherever it stands: a word, a JSON value, a CSV
// field.
void CheckNoNaN(const std::string &text) {
    std::string lower = text;
    for (char &c : lower) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
        if (c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"' ||
            c == ';' || c == '(' || c == ')')
            c = ' ';
    }
    for (std::string w : Words(lower)) {
        if (w[0] == '-' || w[0] == '+')
            w.erase(0, 1);
        FUZZ_CHECK(w != "nan" && w != "inf" && w != "infinity", "'%s' in the output", w.c_str());
    }
}

// Runs that would take long under the sanitizers prove nothing more than short ones.
bool TooSlow(const std::vector<std::string> &args) {
    const CliParse parse = ParseCommandLine(args);
    if (!parse.command)
        return false;
    const CliCommand &c = *parse.command;
    if (c.step_db > 0 && (c.to_db - c.from_db) / c.step_db > 50)
        return true;
    const Sweep &s = c.sweep;
    if (s.per_decade && *s.per_decade > 2000)
        return true;
    // Twelve decades at most.
    const std::size_t points = s.per_decade ? *s.per_decade * 12 : s.points;
    // A band search, and advise's thirty of them, go over every frequency of each candidate.
    const bool bands = c.band || c.subcommand->run == RunAdvise;
    if (bands && (points > 401 || c.yield_builds * points > 40000))
        return true;
    return !s.per_decade && s.points > 5001;
}

// Over the band a choice or a cell meets the requirement just where it misses by nothing:
// "meets":true comes with "miss_db":0, false with a miss above 0.
void CheckMeets(const std::string &json) {
    for (const char *meets : {"\"meets\":true,", "\"meets\":false,"}) {
        const bool met = meets[8] == 't';
        for (std::size_t at = json.find(meets); at != std::string::npos;
             at = json.find(meets, at + 1)) {
            const std::size_t from = at + std::strlen(meets);
            FUZZ_CHECK(json.compare(from, 10, "\"miss_db\":") == 0, "after %s: %.40s", meets,
                       json.c_str() + from);
            const std::string miss =
                json.substr(from + 10, json.find_first_of(",}", from) - from - 10);
            double x = 0;
            // A cell that could not be designed has no miss.
            if (miss == "null") {
                FUZZ_CHECK(!met, "a cell meets without a miss");
                continue;
            }
            FUZZ_CHECK(ReadsAsFinite(miss, x) && (met ? x == 0 : x > 0), "%s with a miss of %s",
                       meets, miss.c_str());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    // The command line, then the files it may read.
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t mark = input.find(kFileMark);
    std::vector<std::string> written;
    WriteFixtures();
    if (mark != std::string::npos) {
        const std::string files = input.substr(mark + 2);
        const std::size_t second = files.find(kFileMark);
        Write("fuzz.s2p", files.substr(0, second));
        written.push_back("fuzz.s2p");
        if (second != std::string::npos) {
            Write("fuzz.case", files.substr(second + 2));
            written.push_back("fuzz.case");
        }
    }
    const std::vector<std::string> args = Arguments(data, std::min(size, mark));
    const auto clean = [&] {
        for (const std::string &name : written)
            unlink((Folder() + "/" + name).c_str());
    };
    if (TooSlow(args)) {
        clean();
        return 0;
    }
    const CliParse parse = ParseCommandLine(args);
    const CliOutcome o = RunCli(args);
    const auto run = parse.command ? parse.command->subcommand->run : nullptr;
    FUZZ_CHECK(o.status >= 0 && o.status <= 4, "status %d", o.status);
    const auto oneLine = [](const std::string &err, const char *head) {
        return err.rfind(head, 0) == 0 && err.back() == '\n' &&
               std::count(err.begin(), err.end(), '\n') == 1;
    };
    if (o.status == kStatusNotSaved) {
        FUZZ_CHECK(run == RunFit && !parse.command->save_case_path.empty(), "status 4 from %s",
                   args.empty() ? "nothing" : args[0].c_str());
        FUZZ_CHECK(!o.out.empty(), "no report beside the refusal");
        FUZZ_CHECK(oneLine(o.err, "padcalc-cli: --save-case: nothing saved: "), "refusal: %s",
                   o.err.c_str());
    } else if (o.status != 0) {
        FUZZ_CHECK(o.out.empty(), "output beside an error: %s", o.err.c_str());
        FUZZ_CHECK(oneLine(o.err, "padcalc-cli: "), "not one line: %s", o.err.c_str());
    } else if (run == RunNetlist) {
        for (const std::string &line : Lines(o.err)) {
            FUZZ_CHECK(line.rfind("padcalc-cli: note: ", 0) == 0, "a netlist's stderr: %s",
                       line.c_str());
            FUZZ_CHECK(std::none_of(line.begin(), line.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
                       "a control character in a note: %s", line.c_str());
        }
    } else {
        FUZZ_CHECK(o.err.empty(), "stderr with status 0: %s", o.err.c_str());
    }
    FUZZ_CHECK(parse.command || o.status == 2, "a usage error with status %d", o.status);
    FUZZ_CHECK(o.status != kStatusInput || (!parse.command->measured_path.empty() ||
                                            !parse.command->case_file_path.empty()),
               "status 3 without an input file: %s", o.err.c_str());
    // What may be left: the output asked for, and the case saved.
    std::set<std::string> asked;
    if (o.status == 0 && parse.command) {
        for (const std::string *path :
             {&parse.command->output_path, &parse.command->save_case_path}) {
            if (!path->empty())
                asked.insert(path->substr(Folder().size() + 1));
        }
    }
    const std::vector<std::string> left = Entries();
    for (const std::string &name : left)
        FUZZ_CHECK(asked.count(name), "%s left in the folder, status %d", name.c_str(), o.status);
    if (o.status == 0) {
        const std::string &output = parse.command->output_path;
        const std::string text = output.empty() ? o.out : ReadText(output);
        CheckNoNaN(text);
        if ((run == RunDesign || run == RunAdvise) && parse.command->format == CliFormat::Json)
            CheckMeets(text);
        if (run == RunSparams)
            CheckTouchstone(text);
        if (run == RunNetlist)
            CheckNetlist(text);
        if (run == RunKicad && parse.command->bom)
            FUZZ_CHECK(text.rfind("Reference,Position,Value,", 0) == 0, "a parts list: %.40s",
                       text.c_str());
        else if (run == RunKicad)
            CheckSchematic(text);
        const std::string &saved = parse.command->save_case_path;
        if (run == RunFit && !saved.empty()) {
            const CaseFileRead back = ReadCaseFile(ReadText(saved));
            FUZZ_CHECK(back.ok(), "the saved case does not read back: %s", back.message.c_str());
        }
    }
    for (const std::string &name : left)
        unlink((Folder() + "/" + name).c_str());
    clean();
    return 0;
}
