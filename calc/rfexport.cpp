#include "calc/rfexport.h"

#include "calc/padtext.h"

#include <cmath>

namespace {

std::string Ascii(std::string text) {
    const std::pair<const char *, const char *> swaps[] = {{"Ω", "Ohm"}, {"∥", "||"}, {"π", "pi"}};
    for (const auto &[from, to] : swaps) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string(from).size(), to);
    }
    return text;
}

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

std::string Number(double x) {
    return ShortestText(x);
}

// Whole numbers in full ("6000000000"), the rest as the shortest text that reads back.
std::string SpiceNumber(double x) {
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return std::to_string(static_cast<long long>(x));
    return ShortestText(x);
}

} // namespace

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
        if (info.positions[i].resistors == 2)
            text += " in each line";
    }
    return text;
}

std::string ParasiticsAscii(const Parasitics &p) {
    return "Ls = " + SignificantText(p.ls_h * 1e9, 6) +
           " nH, Cp = " + SignificantText(p.cp_f * 1e12, 6) +
           " pF, Cg = " + SignificantText(p.cg_f * 1e12, 6) + " pF";
}

std::string PartsKindAscii(std::optional<CaseSize> size, bool custom) {
    if (size)
        return std::string(DescribeCase(*size).name) + " parts";
    return custom ? "custom parasitics" : "ideal parts";
}

std::string SweepAscii(const Sweep &s) {
    std::string text = "sweep " + FormatHertz(s.start_hz) + " to " + FormatHertz(s.stop_hz) + ", ";
    if (s.per_decade)
        return text + std::to_string(*s.per_decade) + " points a decade";
    return text + std::to_string(s.points) +
           (s.logarithmic ? " points, logarithmic" : " points, linear");
}

std::string TouchstoneComment(const BuiltPad &pad, const std::string &parts_kind,
                              const Sweep &sweep) {
    return std::string("padcalc ") + PADCALC_VERSION + ": " + PadTitleAscii(pad) + "\n" +
           PadPartsAscii(pad) + "\n" + parts_kind + ": " + ParasiticsAscii(pad.parasitics) + "\n" +
           SweepAscii(sweep);
}

std::string NetlistComment(const BuiltPad &pad, const std::string &parts_kind) {
    return std::string("padcalc ") + PADCALC_VERSION + ": " + PadTitleAscii(pad) + ", " +
           parts_kind;
}

std::string TouchstoneNameForNetlist(const std::string &netlist_path) {
    if (netlist_path.empty())
        return std::string(kSuggestedStem) + ".s2p";
    const std::size_t slash = netlist_path.rfind('/');
    std::string base = netlist_path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    return base + ".s2p";
}

std::string TouchstoneText(const BuiltPad &pad, const std::vector<SParameters> &data,
                           const std::string &comment) {
    const bool equal = pad.z1 == pad.z2;
    std::string out = Comment(comment, "!");
    if (!equal)
        out += "[Version] 2.0\n";
    out += "# Hz S RI R " + Number(pad.z1) + "\n";
    if (!equal) {
        out += "[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] " +
               std::to_string(data.size()) + "\n[Reference] " + Number(pad.z1) + " " +
               Number(pad.z2) + "\n[Network Data]\n";
    }
    out += "! f S11 S21 S12 S22, each real and imaginary\n";
    for (const SParameters &s : data) {
        out += SpiceNumber(s.f_hz);
        for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
            out += " " + Number(x.real()) + " " + Number(x.imag());
        out += "\n";
    }
    if (!equal)
        out += "[End]\n";
    return out;
}

bool IsPlainFileName(const std::string &name) {
    if (name.empty() || name == "." || name == ".." || name[0] == '-')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string NgspiceNetlist(const BuiltPad &pad, const Sweep &sweep,
                           const std::string &touchstone_file, const std::string &comment) {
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
    out += "V1 " + node(c.in.plus) + " " + node(c.in.minus) + " dc 0 ac 1 portnum 1 z0 " +
           SpiceNumber(pad.z1) + "\n";
    out += "V2 " + node(c.out.plus) + " " + node(c.out.minus) + " dc 0 ac 1 portnum 2 z0 " +
           SpiceNumber(pad.z2) + "\n";
    int inner = 0;
    for (const PadCircuit::Part &part : c.parts) {
        const PositionInfo &pos = info.positions[part.position];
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
            if (part.a != 0)
                out += "CG" + id + "_1 " + a + " 0 " + SpiceNumber(p.cg_f) + "\n";
            if (part.b != 0)
                out += "CG" + id + "_2 " + b + " 0 " + SpiceNumber(p.cg_f) + "\n";
        }
    }
    // ngspice computes each port against its own z0 but writes one reference in the header.
    out += ".csparam Rbase=" + SpiceNumber(pad.z1) + "\n";
    if (c.balanced)
        out += "* A path for the floating lines at DC; 1e-12 S changes nothing here.\n"
               ".option rshunt=1e12\n";
    out += "* Run it with ngspice -b; leave out the .control block to use the pad in a larger\n"
           "* circuit.\n.control\n";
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
        const double perDecade = nearest >= 1.0 ? std::fmin(nearest, 2147483647.0) : 1.0;
        const double step = std::log(10.0) / perDecade;
        const double runs = std::floor((std::log(sweep.stop_hz) - std::log(sweep.start_hz) +
                                        std::log1p(std::exp(step) * 1e-3)) /
                                       step) +
                            1.0;
        const double asked =
            sweep.per_decade ? double(SweepFrequencies(sweep).size()) : double(sweep.points);
        const std::string head =
            "* ngspice steps decades by whole points: " + SpiceNumber(perDecade) + " a decade here";
        if (runs != asked)
            out += head + ", which it runs as " + SpiceNumber(runs) + " points where padcalc's " +
                   "sweep has " + SpiceNumber(asked) + ".\n";
        else if (!sweep.per_decade &&
                 std::fabs(double(sweep.points - 1) / decades - perDecade) > 1e-9 * perDecade)
            out += head + ", for " + std::to_string(sweep.points) + " points in all.\n";
        out += "sp dec " + SpiceNumber(perDecade) + " " + SpiceNumber(sweep.start_hz) + " " +
               SpiceNumber(sweep.stop_hz) + "\n";
    }
    out += "wrs2p " + (IsPlainFileName(touchstone_file) ? touchstone_file : "pad.s2p") + "\n";
    out += "quit\n.endc\n.end\n";
    return out;
}
