/*
 * Writes a built pad out for other tools: ASCII title and part lines, a Touchstone file of its
 * S-parameters, and an ngspice netlist that sweeps the pad and writes its own Touchstone file.
 * Text from padtext passes through Ascii so the files hold no Ω, ∥ or π. The netlist's output name
 * first goes through NetlistTouchstoneName, which records each change it makes so that
 * DescribeNameChange can word it. NgspiceNetlistFile returns the text together with those changes.
 * Where the two ports' references differ, both writers produce Touchstone 2.0 with a [Reference]
 * line.
 */
#include "calc/rfexport.h"

#include "calc/padtext.h"

#include <algorithm>
#include <cmath>

namespace {

// The search resumes where the replacement starts. No replacement holds its own source text, so
// nothing is replaced twice.
std::string Ascii(std::string text) {
    const std::pair<const char *, const char *> swaps[] = {{"Ω", "Ohm"}, {"∥", "||"}, {"π", "pi"}};
    for (const auto &[from, to] : swaps) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string(from).size(), to);
    }
    return text;
}

// Prefixes each line with the mark and a space. An empty line inside the text still gets a bare
// mark line: "a\n\nb" gives "! a", "! ", "! b". An empty last piece gets none, so a trailing
// newline adds no line and an empty text gives nothing.
std::string Comment(const std::string &text, const char *mark) {
    std::string out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end == std::string::npos ? end : end - from);
        if (!line.empty() || end != std::string::npos)
            out += std::string(mark) + " " + line + "\n";
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return out;
}

// The shortest text that reads back, so every S-parameter survives the file exactly.
std::string Number(double x) {
    return ShortestText(x);
}

// Whole numbers in full ("6000000000"), the rest as the shortest text that reads back.
std::string SpiceNumber(double x) {
    // Below 1e15 the value fits a long long exactly. An infinity fails the bound and NaN fails the
    // equality, so both go to ShortestText.
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return std::to_string(static_cast<long long>(x));
    return ShortestText(x);
}

} // namespace

// For example, the topology's word followed by " pad between 50 Ohm and 75 Ohm".
std::string PadTitleAscii(const BuiltPad &pad) {
    return std::string(Describe(pad.topology).word) + " pad between " +
           Ascii(FormatOhms(pad.z1, 6)) + " and " + Ascii(FormatOhms(pad.z2, 6));
}

std::string PadPartsAscii(const BuiltPad &pad) {
    const TopologyInfo &info = Describe(pad.topology);
    std::string text;
    for (std::size_t i = 0; i < info.count; ++i) {
        text += std::string(i ? ", " : "") + info.positions[i].name + " = " +
                Ascii(FormatPosition(pad.positions[i]));
        // A position with two resistors is balanced, and its value holds for each of the two
        // lines.
        if (info.positions[i].resistors == 2)
            text += " in each line";
    }
    return text;
}

// Henries are scaled by 1e9 to nH, and farads by 1e12 to pF.
std::string ParasiticsAscii(const Parasitics &p) {
    return "Ls = " + SignificantText(p.ls_h * 1e9, 6) +
           " nH, Cp = " + SignificantText(p.cp_f * 1e12, 6) +
           " pF, Cg = " + SignificantText(p.cg_f * 1e12, 6) + " pF";
}

std::string PartsKindAscii(std::optional<CaseSize> size, bool custom) {
    // A case size wins over the custom flag.
    if (size)
        return std::string(DescribeCase(*size).name) + " parts";
    return custom ? "custom parasitics" : "ideal parts";
}

std::string SweepAscii(const Sweep &s) {
    std::string text = "sweep " + FormatHertz(s.start_hz) + " to ";
    if (s.per_decade) {
        // Whole steps from the start: the last is where the sweep ends, at or below the stop.
        const std::vector<double> f = SweepFrequencies(s);
        // The sweep is shown to the last frequency it actually reaches. An empty list falls back
        // to the stop.
        const double last = f.empty() ? s.stop_hz : f.back();
        text += FormatHertz(last) + ", " + std::to_string(*s.per_decade) +
                (*s.per_decade == 1 ? " point a decade, " : " points a decade, ") +
                std::to_string(f.size()) + (f.size() == 1 ? " point" : " points");
        // The stop is added only when it prints differently from the last point at FormatHertz's
        // default six digits.
        if (FormatHertz(last) != FormatHertz(s.stop_hz))
            text += " (stop " + FormatHertz(s.stop_hz) + ")";
        return text;
    }
    text += FormatHertz(s.stop_hz) + ", ";
    return text + std::to_string(s.points) +
           (s.logarithmic ? " points, logarithmic" : " points, linear");
}

std::string TouchstoneComment(const BuiltPad &pad, const std::string &parts_kind,
                              const Sweep &sweep) {
    // Four lines; TouchstoneText prefixes each of them with "!".
    return std::string("padcalc ") + PADCALC_VERSION + ": " + PadTitleAscii(pad) + "\n" +
           PadPartsAscii(pad) + "\n" + parts_kind + ": " + ParasiticsAscii(pad.parasitics) + "\n" +
           SweepAscii(sweep);
}

std::string NetlistComment(const BuiltPad &pad, const std::string &parts_kind) {
    return std::string("padcalc ") + PADCALC_VERSION + ": " + PadTitleAscii(pad) + ", " +
           parts_kind;
}

// Each port's reflection of the new reference against the old is g = (r − z)/(r + z). Going from
// 75 Ω to 50 Ω gives −25/125 = −0.2. Where r equals z, g is 0 and k is 2z/2z = 1, so m is the
// identity, det is 1 and S comes back unchanged.
SParameters Renormalised(const SParameters &s, double z1, double z2, double r1, double r2) {
    const double g1 = (r1 - z1) / (r1 + z1), g2 = (r2 - z2) / (r2 + z2);
    // Each root alone: z r overflows long before either does.
    const double k1 = (z1 + r1) / (2.0 * std::sqrt(z1) * std::sqrt(r1));
    const double k2 = (z2 + r2) / (2.0 * std::sqrt(z2) * std::sqrt(r2));
    // (S - Γ) times the inverse of (I - Γ S), written out for two ports.
    const Complex m11 = 1.0 - g1 * s.s11, m12 = -g1 * s.s12;
    const Complex m21 = -g2 * s.s21, m22 = 1.0 - g2 * s.s22;
    const Complex det = m11 * m22 - m12 * m21;
    const Complex n11 = s.s11 - g1, n22 = s.s22 - g2;
    SParameters out;
    out.f_hz = s.f_hz;
    out.s11 = (n11 * m22 - s.s12 * m21) / det;
    // The transmissions are scaled by the ratio of the ports' k, which cancels when both ports
    // move alike.
    out.s12 = (s.s12 * m11 - n11 * m12) / det * (k1 / k2);
    out.s21 = (s.s21 * m22 - n22 * m21) / det * (k2 / k1);
    out.s22 = (n22 * m11 - s.s21 * m12) / det;
    return out;
}

bool IsReferenceOhms(double ohms) {
    // This rejects 0, negatives and infinities. NaN fails isfinite.
    return std::isfinite(ohms) && ohms > 0.0;
}

std::string TouchstoneText(const BuiltPad &pad, const std::vector<SParameters> &data,
                           const std::string &comment, std::optional<double> reference_ohms) {
    // There are three cases. With one reference asked for, every row is renormalised to it in
    // version 1. With none and unequal ports, version 2.0 is written with each port's own
    // reference. Otherwise version 1 is written on z1.
    const bool two = !reference_ohms && pad.z1 != pad.z2;
    std::string out = Comment(comment, "!");
    if (reference_ohms) {
        out += "! Both ports on " + Number(*reference_ohms) + " Ohm (the pad sits between " +
               Ascii(FormatOhms(pad.z1, 6)) + " and " + Ascii(FormatOhms(pad.z2, 6)) +
               "): renormalised to it\n";
    } else if (two) {
        out +=
            "! Version 2.0: each port on its own reference. A reader of version 1 only takes\n"
            "! one for both; padcalc-cli sparams --reference OHMS writes a version 1 file on one.\n"
            "[Version] 2.0\n";
    }
    // In version 2.0 the option line still takes z1; the [Reference] line carries both ports.
    const double reference = reference_ohms.value_or(pad.z1);
    out += "# Hz S RI R " + Number(reference) + "\n";
    if (two) {
        out += "[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] " +
               std::to_string(data.size()) + "\n[Reference] " + Number(pad.z1) + " " +
               Number(pad.z2) + "\n[Network Data]\n";
    }
    // S21 comes before S12, as version 1 two-port files order them and as [Two-Port Data Order]
    // 21_12 declares for 2.0.
    out += "! f S11 S21 S12 S22, each real and imaginary\n";
    for (const SParameters &row : data) {
        const SParameters s =
            reference_ohms ? Renormalised(row, pad.z1, pad.z2, reference, reference) : row;
        // Frequencies go through SpiceNumber, so whole hertz print in full rather than in exponent
        // form.
        out += SpiceNumber(s.f_hz);
        for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
            out += " " + Number(x.real()) + " " + Number(x.imag());
        out += "\n";
    }
    if (two)
        out += "[End]\n";
    return out;
}

namespace {

bool PlainCharacter(char c) {
    // ASCII letters, digits, '.', '_' and '-' only. Every byte of a UTF-8 sequence is 0x80 or
    // above and fails.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Only ASCII A–Z are lowered; UTF-8 bytes are left as they are.
std::string LowerAscii(std::string text) {
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

// The bytes of the UTF-8 character at `at`: its lead byte and those that continue it.
std::size_t CharacterLength(const std::string &text, std::size_t at) {
    std::size_t len = 1;
    // Stops at the end of the text, so a sequence cut short counts only the bytes present.
    while (at + len < text.size() && (static_cast<unsigned char>(text[at + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

std::string BaseName(const std::string &path) {
    // Only '/' separates folders. A path ending in '/' leaves an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file name takes 255 bytes.
constexpr std::size_t kLongestName = 255;
constexpr const char *kNgspiceTail = "_ngspice";

} // namespace

// The steps run in this order: drop the folder, replace unsafe characters with '_', replace a name
// of nothing or dots, lower-case, keep apart from the netlist, and shorten. Each step that changes
// the name records what it was and what it became. For example, "My Data.s2p" becomes
// "My_Data.s2p" with ' ' recorded, then "my_data.s2p".
TouchstoneName NetlistTouchstoneName(const std::string &wanted, const std::string &netlist_path) {
    TouchstoneName out;
    const std::string netlist = BaseName(netlist_path);
    const auto change = [&out](NameChange kind, const std::string &from, const std::string &to,
                               const std::string &characters = {}) {
        out.changes.push_back({kind, from, to, characters});
    };
    // The netlist's own stem with "_ngspice.s2p".
    const auto suggested = [&netlist] {
        std::string stem = netlist.empty() ? std::string(kSuggestedStem) : netlist;
        const std::size_t dot = stem.rfind('.');
        // The dot must not be the first character, so ".cir" keeps its whole text as the stem.
        // "pad.cir" gives "pad_ngspice.s2p".
        if (dot != std::string::npos && dot > 0)
            stem.erase(dot);
        return stem + kNgspiceTail + ".s2p";
    };
    std::string name = wanted.empty() ? suggested() : wanted;

    const std::string base = BaseName(name);
    if (base != name) {
        change(NameChange::FolderLeftOut, name, base);
        name = base;
    }
    // Each character that is not plain (a UTF-8 sequence is one character), and a leading '-'
    // that would read as an option, becomes '_'.
    std::string safe, replaced;
    for (std::size_t i = 0; i < name.size();) {
        // A '-' is plain anywhere but at the start.
        if (PlainCharacter(name[i]) && !(i == 0 && name[i] == '-')) {
            safe += name[i++];
            continue;
        }
        const std::size_t len = CharacterLength(name, i);
        const std::string character = name.substr(i, len);
        // Each distinct character is kept once, in the order it first appears.
        if (replaced.find(character) == std::string::npos)
            replaced += character;
        safe += '_';
        i += len;
    }
    if (!replaced.empty()) {
        change(NameChange::UnsafeCharacters, name, safe, replaced);
        name = safe;
    }
    // A wanted "/" reaches this step as an empty name, after FolderLeftOut has been recorded.
    if (name.empty() || name == "." || name == "..") {
        const std::string fallback = suggested();
        change(NameChange::NothingLeft, name, fallback);
        name = fallback;
    }
    const std::string lower = LowerAscii(name);
    if (lower != name) {
        change(NameChange::LowerCase, name, lower);
        name = lower;
    }
    // This is compared against the netlist's name lowered, since the name itself is lower case by
    // now. For a netlist "Pad.cir", a wanted "pad.cir" becomes "pad_ngspice.cir": the tail goes
    // before the last dot, or at the end where there is none or only a leading one.
    if (!netlist.empty() && name == LowerAscii(netlist)) {
        const std::size_t dot = name.rfind('.');
        const std::size_t at = dot == std::string::npos || dot == 0 ? name.size() : dot;
        const std::string apart = name.substr(0, at) + kNgspiceTail + name.substr(at);
        change(NameChange::NetlistsOwnName, name, apart);
        name = apart;
    }
    if (name.size() > kLongestName) {
        const std::size_t dot = name.rfind('.');
        // An ending of up to 8 bytes including its dot is kept. A 300-byte name ending ".s2p"
        // keeps its first 251 bytes, then ".s2p".
        const std::string ending =
            dot != std::string::npos && name.size() - dot <= 8 ? name.substr(dot) : "";
        const std::string shorter = name.substr(0, kLongestName - ending.size()) + ending;
        change(NameChange::Shortened, name, shorter);
        name = shorter;
    }
    out.name = name;
    return out;
}

std::string TouchstoneNameForNetlist(const std::string &netlist_path) {
    // The name alone, without the list of changes.
    return NetlistTouchstoneName({}, netlist_path).name;
}

std::string DescribeNameChange(const NameSubstitution &s, const Translate &tr) {
    switch (s.change) {
    case NameChange::FolderLeftOut:
        return Say(tr, "ngspice writes %1 beside the netlist, not in the folder of %2",
                   {s.to, s.from});
    case NameChange::UnsafeCharacters: {
        // Each in quotes, so that a space shows: ' ', '(', ')'.
        std::string quoted;
        // Steps by CharacterLength, so each multi-byte character is quoted whole.
        for (std::size_t i = 0; i < s.characters.size(); i += CharacterLength(s.characters, i))
            quoted += (quoted.empty() ? "'" : ", '") +
                      s.characters.substr(i, CharacterLength(s.characters, i)) + "'";
        return Say(tr,
                   "%1 cannot stand in a file name in the netlist's commands: %2 is written as %3",
                   {quoted, s.from, s.to});
    }
    case NameChange::LowerCase:
        return Say(tr, "ngspice writes file names in lower case: %1 is written as %2",
                   {s.from, s.to});
    case NameChange::NothingLeft:
        return Say(tr, "no file name is left of \"%1\": the netlist writes %2", {s.from, s.to});
    case NameChange::NetlistsOwnName:
        return Say(tr, "%1 would overwrite the netlist itself: the netlist writes %2",
                   {s.from, s.to});
    case NameChange::Shortened:
        return Say(tr, "%1 is longer than a file name may be: the netlist writes %2",
                   {s.from, s.to});
    }
    // A value outside the listed kinds gives an empty text.
    return {};
}

bool IsPlainFileName(const std::string &name) {
    // Checks without rewriting. Unlike NetlistTouchstoneName, it allows upper case and any length.
    if (name.empty() || name == "." || name == ".." || name[0] == '-')
        return false;
    return std::all_of(name.begin(), name.end(), PlainCharacter);
}

// The netlist puts a port source with its z0 across each port for ngspice's S-parameter analysis.
// It writes each part as R, with Ls in series through an inner node when Ls is above zero, Cp
// across the part's two ends, and Cg from each end that is not ground. A .control block then
// sweeps the pad and writes the Touchstone file under the checked name.
Netlist NgspiceNetlistFile(const BuiltPad &pad, const Sweep &sweep, const NetlistOptions &options) {
    const std::string &comment = options.comment;
    const TouchstoneName touchstone =
        NetlistTouchstoneName(options.touchstone_file, options.netlist_path);
    const std::string &file = touchstone.name;
    // Each port's reference: Z1 and Z2, or the one asked for at both.
    const double z01 = options.reference_ohms.value_or(pad.z1);
    const double z02 = options.reference_ohms.value_or(pad.z2);
    const TopologyInfo &info = Describe(pad.topology);
    const PadCircuit c = PadCircuitOf(pad);
    const Parasitics &p = pad.parasitics;
    // Ground is 0; the ports' own nodes have names that say what they are.
    const auto node = [&](int n) -> std::string {
        if (n == 0)
            return "0";
        if (n == c.in.plus)
            return "in";
        if (n == c.out.plus)
            return "out";
        if (c.balanced && n == c.in.minus)
            return "in_ret";
        if (c.balanced && n == c.out.minus)
            return "out_ret";
        return "n" + std::to_string(n);
    };
    std::string out = "* " + Ascii(comment.empty() ? PadTitleAscii(pad) : comment) + "\n";
    out += "* " + PadPartsAscii(pad) + "\n";
    out += "* Each part: R in series with Ls, shunted by Cp; Cg from each end that is not\n"
           "* ground to ground. " +
           ParasiticsAscii(p) + ".\n";
    if (c.balanced)
        out += "* Balanced: the lines float over ground; the ports lie across them.\n";
    if (options.reference_ohms)
        out +=
            "* Both ports on " + SpiceNumber(z01) + " Ohm, not on the impedances the pad is for.\n";
    out += "V1 " + node(c.in.plus) + " " + node(c.in.minus) + " dc 0 ac 1 portnum 1 z0 " +
           SpiceNumber(z01) + "\n";
    out += "V2 " + node(c.out.plus) + " " + node(c.out.minus) + " dc 0 ac 1 portnum 2 z0 " +
           SpiceNumber(z02) + "\n";
    // Counts the inner nodes, so each series inductance gets its own midpoint: i1, i2, ...
    int inner = 0;
    for (const PadCircuit::Part &part : c.parts) {
        const PositionInfo &pos = info.positions[part.position];
        // The element name is the position's name, then 'a' or 'b' for the line, then _1 or _2 for
        // a two-part position: "R2b_1".
        std::string id = pos.name;
        if (pos.resistors == 2)
            id += part.resistor == 0 ? "a" : "b";
        if (pad.positions[part.position].PartCount() == 2)
            id += "_" + std::to_string(part.part + 1);
        const std::string a = node(part.a), b = node(part.b);
        if (p.ls_h > 0.0) {
            const std::string mid = "i" + std::to_string(++inner);
            out += "R" + id + " " + a + " " + mid + " " + SpiceNumber(part.ohms) + "\n";
            out += "L" + id + " " + mid + " " + b + " " + SpiceNumber(p.ls_h) + "\n";
        } else {
            out += "R" + id + " " + a + " " + b + " " + SpiceNumber(part.ohms) + "\n";
        }
        if (p.cp_f > 0.0)
            out += "C" + id + " " + a + " " + b + " " + SpiceNumber(p.cp_f) + "\n";
        if (p.cg_f > 0.0) {
            // No Cg is placed on an end that is ground, since it would join ground to ground.
            if (part.a != 0)
                out += "CG" + id + "_1 " + a + " 0 " + SpiceNumber(p.cg_f) + "\n";
            if (part.b != 0)
                out += "CG" + id + "_2 " + b + " 0 " + SpiceNumber(p.cg_f) + "\n";
        }
    }
    // wrs2p heads its file with this one reference; each port is computed on its own z0.
    out += ".csparam Rbase=" + SpiceNumber(z01) + "\n";
    if (c.balanced)
        out += "* A path for the floating lines at DC; 1e-12 S changes nothing here.\n"
               ".option rshunt=1e12\n";
    out +=
        "* Run it with ngspice -b; leave out the .control block to use the pad in a larger\n"
        "* circuit. It writes " +
        file +
        " beside this netlist (an ngspice that does not set inputdir:\n"
        "* in the folder it runs in). File names here are in lower case, as ngspice writes them.\n";
    if (z01 != z02)
        out += "* wrs2p would head the file with one reference while each port is on its own,\n"
               "* so the .control block writes Touchstone 2.0 with [Reference] " +
               SpiceNumber(z01) + " " + SpiceNumber(z02) + " itself.\n";
    out += ".control\n";
    if (!sweep.logarithmic) {
        out += "sp lin " + std::to_string(sweep.points) + " " + SpiceNumber(sweep.start_hz) + " " +
               SpiceNumber(sweep.stop_hz) + "\n";
    } else {
        // ngspice steps decades by a whole number of points, an int, multiplying by 10^(1/N)
        // while the frequency is at most stop (1 + 10^(1/N) / 1000), the slack its reltol
        // gives. Worked out in logarithms: the ends may be hundreds of decades apart.
        const double decades = std::log10(sweep.stop_hz) - std::log10(sweep.start_hz);
        const double nearest = sweep.per_decade ? double(*sweep.per_decade)
                                                : std::round(double(sweep.points - 1) / decades);
        // The count is clamped to the int range ngspice takes, and to at least 1.
        const double perDecade = nearest >= 1.0 ? std::fmin(nearest, 2147483647.0) : 1.0;
        const double step = std::log(10.0) / perDecade;
        // runs is the number of points ngspice reaches, slack included. From 1 MHz to 100 MHz at
        // 50 a decade that is 2 decades × 50 + 1 = 101, since the slack is less than a step.
        const double runs = std::floor((std::log(sweep.stop_hz) - std::log(sweep.start_hz) +
                                        std::log1p(std::exp(step) * 1e-3)) /
                                       step) +
                            1.0;
        const double asked =
            sweep.per_decade ? double(SweepFrequencies(sweep).size()) : double(sweep.points);
        const std::string head =
            "* ngspice steps decades by whole points: " + SpiceNumber(perDecade) + " a decade here";
        // A note is written only where the counts differ, or where the points per decade had to be
        // rounded from the asked points.
        if (runs != asked)
            out += head + ", which it runs as " + SpiceNumber(runs) + " points where padcalc's " +
                   "sweep has " + SpiceNumber(asked) + ".\n";
        else if (!sweep.per_decade &&
                 std::fabs(double(sweep.points - 1) / decades - perDecade) > 1e-9 * perDecade)
            out += head + ", for " + std::to_string(sweep.points) + " points in all.\n";
        out += "sp dec " + SpiceNumber(perDecade) + " " + SpiceNumber(sweep.start_hz) + " " +
               SpiceNumber(sweep.stop_hz) + "\n";
    }
    // Entering inputdir when it is set puts the file beside the netlist.
    out += "if $?inputdir\ncd $inputdir\nend\n";
    // With equal references wrs2p writes the file. Otherwise echo builds the header: the first
    // line with '>' starts the file afresh, and the rest append.
    if (z01 == z02) {
        out += "wrs2p " + file + "\n";
    } else {
        const auto line = [&](const std::string &text, const char *to) {
            out += "echo \"" + text + "\" " + to + " " + file + "\n";
        };
        // No comment line: ngspice 39 drops an echo that starts with '!' (its history mark),
        // and with it the truncation of an older file.
        line("[Version] 2.0", ">");
        line("# Hz S RI R " + SpiceNumber(z01), ">>");
        line("[Number of Ports] 2", ">>");
        line("[Two-Port Data Order] 21_12", ">>");
        // The count of frequencies is taken from the frequency vector when the netlist runs.
        out += "let npoints = length(frequency)\n";
        line("[Number of Frequencies] $&npoints", ">>");
        line("[Reference] " + SpiceNumber(z01) + " " + SpiceNumber(z02), ">>");
        line("[Network Data]", ">>");
        // appendwrite makes wrdata add to the header rather than replace it, and wr_singlescale
        // writes one frequency column for all four vectors.
        out += "set wr_singlescale\nset appendwrite\nwrdata " + file + " s_1_1 s_2_1 s_1_2 s_2_2\n";
        line("[End]", ">>");
    }
    out += "quit\n.endc\n.end\n";
    return {out, touchstone};
}

// No reference and no netlist path, so both ports stay on Z1 and Z2 and there is no check against
// the netlist's own name.
std::string NgspiceNetlist(const BuiltPad &pad, const Sweep &sweep,
                           const std::string &touchstone_file, const std::string &comment) {
    NetlistOptions options;
    options.touchstone_file = touchstone_file;
    options.comment = comment;
    return NgspiceNetlistFile(pad, sweep, options).text;
}
