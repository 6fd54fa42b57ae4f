/*
 * Writes and reads case files: the three parasitics as "key = value" lines in the units named in
 * kKeys, plus an optional name. CaseFileText and ReadCaseFile both walk kKeys, and the values
 * arrays and Parasitics are filled in the same order: Ls, then Cp, then Cg. ReadCaseFile takes the
 * text line by line and stops at the first fault. Each fault comes back through Refused as an
 * empty value with a line number and a translated message. ReadCaseFileFrom only reads the file's
 * bytes, up to just past the size limit, and passes them to ReadCaseFile.
 */
#include "calc/casefile.h"

#include "calc/plainnumber.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// One value key of the file: its name, the unit the file writes it in, and the factor that
// converts that unit to the SI value stored in Parasitics.
struct Key {
    const char *name;
    const char *unit;
    double scale; // of the unit, in SI
    double most;  // SI
};

constexpr Key kKeys[] = {{"ls_nh", "nH", 1e-9, kMaxLsH},
                         {"cp_pf", "pF", 1e-12, kMaxCapacitanceF},
                         {"cg_pf", "pF", 1e-12, kMaxCapacitanceF}};

// Carriage returns count as space, so a file with CRLF endings reads the same as one with LF
// endings; '\n' never reaches here because lines are split at it.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

CaseFileRead Refused(const Translate &tr, std::size_t line, const char *pattern,
                     const std::vector<std::string> &values = {}) {
    CaseFileRead r;
    r.line = line;
    const std::string what = Say(tr, pattern, values);
    r.message = line ? Say(tr, "line %1: %2", {std::to_string(line), what}) : what;
    return r;
}

// The number in the key's unit: 15 digits, so that 0.55 nH is not 0.5499999999999999.
std::string Value(double si, const Key &key) {
    return SignificantText(si / key.scale, 15);
}

} // namespace

// Control characters and DEL become spaces so that the name stays on one line and does not later
// trip the reader's binary-data check. It is then trimmed as the reader would trim it, so " a " is
// written as "a".
std::string CaseFileText(const CaseFile &c) {
    std::string name = c.name;
    for (char &ch : name) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            ch = ' ';
    }
    const double values[] = {c.parasitics.ls_h, c.parasitics.cp_f, c.parasitics.cg_f};
    std::string text =
        "# padcalc case: the parasitics of each chip resistor, Ls in series with R, Cp across\n"
        "# the part, Cg from each end that is not ground to ground.\n"
        "name = " +
        std::string(Trim(name)) + "\n";
    for (std::size_t k = 0; k < std::size(kKeys); ++k)
        text += std::string(kKeys[k].name) + " = " + Value(values[k], kKeys[k]) + "\n";
    return text;
}

CaseFileRead ReadCaseFile(std::string_view text, const Translate &tr) {
    if (text.size() > kMaxCaseFileBytes)
        return Refused(tr, 0, "a case file is a few lines; this one is over %1 kB",
                       {std::to_string(kMaxCaseFileBytes / 1024)});
    // A byte order mark, as some editors write.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    CaseFile c;
    double values[std::size(kKeys)] = {};
    // Slot k == size(kKeys) is the name's. Lines are counted from 1, so 0 means the key has not
    // been seen yet.
    std::size_t seen[std::size(kKeys) + 1] = {}; // the line of each key, name last
    std::size_t n = 0, at = 0;
    // `at` is the start of the current line. A last line without '\n' is still read, and a final
    // '\n' adds no empty line.
    while (at < text.size()) {
        ++n;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        // This runs after trimming, so a tab or CR at either end is already gone; one inside the
        // line is checked here. A tab passes, but any other control byte or DEL refuses the file.
        for (char ch : line) {
            if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f)
                return Refused(tr, n, "binary data: this is not a case file");
        }
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return Refused(tr, n, "not a \"key = value\" line: %1",
                           {std::string(line.substr(0, 60))});
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        std::size_t k = 0;
        while (k < std::size(kKeys) && key != kKeys[k].name)
            ++k;
        // When the search runs off the table, the key must be "name"; k then points at the name's
        // slot in seen.
        if (k == std::size(kKeys) && key != "name")
            return Refused(tr, n, "\"%1\" is not a key of a case file: name, ls_nh, cp_pf, cg_pf",
                           {std::string(key.substr(0, 60))});
        if (seen[k])
            return Refused(tr, n, "%1 a second time (first on line %2)",
                           {std::string(key), std::to_string(seen[k])});
        seen[k] = n;
        // The name is taken as written, after trimming, with no further check.
        if (k == std::size(kKeys)) {
            c.name = std::string(value);
            continue;
        }
        const auto x = PlainNumber(value);
        if (!x)
            return Refused(tr, n, "%1 must be a number, not \"%2\"",
                           {std::string(key), std::string(value.substr(0, 60))});
        const Key &info = kKeys[k];
        // The limit as written (100 nH) is the limit, though 100 × 1e-9 rounds above 100e-9.
        double si = *x * info.scale;
        // A number that rounds above the limit by at most a part in 1e12 is set to the limit. This
        // lets 100 nH pass, though 100 × 1e-9 rounds a little above 100e-9.
        if (si > info.most && si <= info.most * (1.0 + 1e-12))
            si = info.most;
        if (*x < 0.0 || si > info.most)
            return Refused(tr, n, "%1 = %2: it must lie within 0 to %3 %4",
                           {std::string(key), std::string(value),
                            SignificantText(info.most / info.scale, 6), info.unit});
        values[k] = si;
    }
    // Only the first missing value key is reported. The name may be missing, and then it stays
    // empty.
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        if (!seen[k])
            return Refused(tr, 0, "the case file gives no %1 (%2)", {kKeys[k].name, kKeys[k].unit});
    }
    c.parasitics = {values[0], values[1], values[2]};
    CaseFileRead r;
    r.value = c;
    return r;
}

CaseFileRead ReadCaseFileFrom(const std::string &path, const Translate &tr) {
    // Binary mode keeps the bytes unchanged; a CR is removed later by Trim.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Refused(tr, 0, "%1 cannot be read: %2", {path, std::strerror(errno)});
    std::string text;
    char buffer[4096];
    // A short last block makes read() fail, but gcount() still holds its bytes, so they are
    // appended. The next pass reads nothing and the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        // Reading stops once the text is over the limit, so ReadCaseFile refuses it on size
        // without the whole file being read.
        if (text.size() > kMaxCaseFileBytes)
            break;
    }
    // bad() separates a read error from the ordinary end of file.
    if (in.bad())
        return Refused(tr, 0, "%1 cannot be read", {path});
    return ReadCaseFile(text, tr);
}
