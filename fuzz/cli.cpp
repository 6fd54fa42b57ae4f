// padcalc-cli as a whole, in process: the input is a command line, one argument a line (a NUL
// ends an argument too), for any command. Whatever it is, the run ends in status 0, 1 or 2;
// an error is one line on stderr with nothing on stdout, and a usage error writes no file;
// nothing is left behind but the file asked for. Every Touchstone file written with status 0,
// to --output or to stdout, has at least two frequencies, finite and strictly increasing, and
// finite numbers; a netlist sweeps a whole number of points; no output holds "nan" or "inf".
//
// An input that begins with byte 1 is read as a structure instead, to reach every option
// with the values that matter: a command, a topology, then options, each a byte that picks
// its name and one that picks a value from a list (or says how many raw bytes follow).
//
// An --output value names a file in a private folder (its slashes made underscores), where
// "folder", "fifo" and "dangling" stand ready as a folder, a pipe and a dangling link.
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

const std::set<std::string> kFixtures = {"folder", "fifo", "dangling"};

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
            for (const char *name : {"/folder", "/fifo", "/dangling"}) {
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

const char *const kCommands[] = {"pi",      "t",      "design",    "table",  "analyse", "sparams",
                                 "netlist", "--help", "--version", "Design", "SPARAMS", "bogus"};
const char *const kTopologies[] = {"pi",       "t",  "bridged-t", "h", "o",
                                   "min-loss", "PI", "Min-Loss",  "x"};
const char *const kOptions[] = {
    "--z",      "--zin",        "--zout",   "--loss",   "--series",  "--pairs",  "--tolerance",
    "--power",  "--top",        "--json",   "--csv",    "--from",    "--to",     "--step",
    "--shunt",  "--r1",         "--r2",     "--r3",     "--r4",      "--r5",     "--rank",
    "--case",   "--ls-nh",      "--cp-pf",  "--cg-pf",  "--ambient", "--fstart", "--fstop",
    "--points", "--per-decade", "--linear", "--output", "--bogus",   "--help"};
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
                               "0.1"};

template <class T, std::size_t N> const char *Pick(const T (&list)[N], std::uint8_t b) {
    return list[b % N];
}

std::vector<std::string> Structured(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> args;
    std::size_t i = 1;
    const auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    const std::string command = Pick(kCommands, next());
    args.push_back(command);
    const std::uint8_t topology = next();
    if (command != "pi" && command != "t" && command[0] != '-')
        args.push_back(Pick(kTopologies, topology));
    while (i < size) {
        args.push_back(Pick(kOptions, next()));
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
        if (args[i] == "--output" && i + 1 < args.size())
            args[i + 1] = InFolder(args[i + 1]);
        else if (args[i].rfind("--output=", 0) == 0)
            args[i] = "--output=" + InFolder(args[i].substr(9));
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
    if (s.per_decade)
        return *s.per_decade > 2000;
    return s.points > 5001;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    const std::vector<std::string> args = Arguments(data, size);
    if (TooSlow(args))
        return 0;
    const CliParse parse = ParseCommandLine(args);
    const CliOutcome o = RunCli(args);
    FUZZ_CHECK(o.status == 0 || o.status == 1 || o.status == 2, "status %d", o.status);
    if (o.status != 0) {
        FUZZ_CHECK(o.out.empty(), "output beside an error: %s", o.err.c_str());
        FUZZ_CHECK(o.err.rfind("padcalc-cli: ", 0) == 0 && !o.err.empty() && o.err.back() == '\n' &&
                       std::count(o.err.begin(), o.err.end(), '\n') == 1,
                   "not one line: %s", o.err.c_str());
    } else {
        FUZZ_CHECK(o.err.empty(), "stderr with status 0: %s", o.err.c_str());
    }
    FUZZ_CHECK(parse.command || o.status == 2, "a usage error with status %d", o.status);
    const std::vector<std::string> left = Entries();
    const std::string output = parse.command ? parse.command->output_path : std::string();
    const bool wrote = o.status == 0 && !output.empty();
    FUZZ_CHECK(left.size() <= (wrote ? 1u : 0u), "%zu files left in the folder, status %d",
               left.size(), o.status);
    if (o.status == 0) {
        const std::string text = wrote ? ReadText(output) : o.out;
        CheckNoNaN(text);
        const auto run = parse.command->subcommand->run;
        if (run == RunSparams)
            CheckTouchstone(text);
        if (run == RunNetlist)
            CheckNetlist(text);
    }
    for (const std::string &name : left)
        unlink((Folder() + "/" + name).c_str());
    return 0;
}
