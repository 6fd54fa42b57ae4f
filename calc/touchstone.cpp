/*
 * Parses Touchstone text for a single-ended two-port into a Network holding, for each frequency,
 * the four parameters converted to S on the file's reference resistances. The file and stream
 * readers cap the byte count and pass the text to ReadTouchstone, whose Parser splits it into
 * lines, drops comments after '!', and sends each line to Line. Line dispatches to Keyword,
 * OptionLine or Numbers, and Numbers builds up one frequency's row in row_ until Row can convert
 * and store it. The version is fixed by the first keyword, option or number line. The first Fail
 * stops the reading, and Finish checks the state left at the end of the text.
 */
#include "calc/touchstone.h"

#include "calc/plainnumber.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <utility>

namespace {

// Used in Row to turn angles in degrees into radians.
constexpr double kPi = 3.14159265358979323846;

// Only ASCII letters change, so keyword and option matching does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

bool IsSpace(char c) {
    // Newline is not space here because lines are already split at '\n'; '\r' is, so lines ending
    // in CRLF trim cleanly.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Runs of space produce no empty words. The views point into s and last only as long as that text.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < s.size()) {
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        std::size_t end = at;
        while (end < s.size() && !IsSpace(s[end]))
            ++end;
        if (end > at)
            words.push_back(s.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be consumed, so "2.0", "+2" or " 2" give nothing, and a value beyond long
// long fails with result_out_of_range.
std::optional<long long> WholeNumber(std::string_view word) {
    long long n = 0;
    const char *end = word.data() + word.size();
    const auto r = std::from_chars(word.data(), end, n);
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return n;
}

// A word quoted for a message, cut where it is long.
std::string Quoted(std::string_view word) {
    // Longer words keep their first 40 characters and end in ... inside the quotes.
    constexpr std::size_t kMost = 40;
    return "\"" + std::string(word.substr(0, kMost)) + (word.size() > kMost ? "...\"" : "\"");
}

std::string Count(std::size_t n) {
    return std::to_string(n);
}

using Matrix = std::array<Complex, 4>; // 11, 12, 21, 22

// S from the impedance matrix normalised to the references, z = R^-1/2 Z R^-1/2: with power
// waves a = (V + RI) / 2√R and b = (V - RI) / 2√R, b = (z - 1)(z + 1)^-1 a. The admittance
// matrix normalised as y = R^1/2 Y R^1/2 is the inverse of z, so S = (1 - y)(1 + y)^-1.
std::optional<Matrix> SFromNormalised(const Matrix &m, bool admittance) {
    const Complex one{1.0, 0.0};
    // Y is the inverse of z, so S = (1 - y)(1 + y)^-1 equals -(y - 1)(y + 1)^-1, and a sign of -1
    // lets both cases share N D^-1.
    const double sign = admittance ? -1.0 : 1.0;
    // N = sign (m - 1) and D = m + 1, so that S = N D^-1 either way.
    const Matrix n = {sign * (m[0] - one), sign * m[1], sign * m[2], sign * (m[3] - one)};
    const Matrix d = {m[0] + one, m[1], m[2], m[3] + one};
    const Complex det = d[0] * d[3] - d[1] * d[2];
    // A singular m + 1 has no inverse and so no S; for example z11 = z22 = -1 with z12 = z21 = 0
    // makes D all zero.
    if (det == Complex{})
        return std::nullopt;
    // The 2×2 inverse from the adjugate divided by the determinant.
    const Matrix inv = {d[3] / det, -d[1] / det, -d[2] / det, d[0] / det};
    Matrix s = {n[0] * inv[0] + n[1] * inv[2], n[0] * inv[1] + n[1] * inv[3],
                n[2] * inv[0] + n[3] * inv[2], n[2] * inv[1] + n[3] * inv[3]};
    // A determinant near zero can still give infinite or NaN entries, which are refused like a
    // singular one.
    for (const Complex &x : s) {
        if (!std::isfinite(x.real()) || !std::isfinite(x.imag()))
            return std::nullopt;
    }
    return s;
}

// Lower and Upper hold only three pairs of a symmetric matrix, so their rows have 7 numbers
// instead of 9.
enum class MatrixFormat { Full, Lower, Upper };

// Carries its state from line to line, so each instance reads exactly one text; ReadTouchstone
// makes a new one for every call.
class Parser {
public:
    Parser(const Translate &translate, std::string_view name) : tr_(translate) {
        // "pad.s3p": a version 1 file has as many ports as its ending says.
        const std::size_t dot = name.rfind('.');
        if (dot != std::string_view::npos) {
            const std::string end = Lower(name.substr(dot + 1));
            // Lowercasing first makes "PAD.S2P" work. "s3p" leaves "3" between s and p, so
            // named_ports_ becomes 3. Names without such an ending leave 0, which DecideVersionOne
            // lets through.
            if (end.size() >= 3 && end.front() == 's' && end.back() == 'p') {
                if (const auto n = WholeNumber(std::string_view(end).substr(1, end.size() - 2)))
                    named_ports_ = *n;
            }
        }
    }

    TouchstoneRead Read(std::string_view text);

private:
    bool Fail(TouchstoneProblem problem, std::size_t line, const char *pattern,
              const std::vector<std::string> &values = {}) {
        error_.problem = problem;
        error_.line = line;
        const std::string what = Say(tr_, pattern, values);
        error_.message = line ? Say(tr_, "line %1: %2", {Count(line), what}) : what;
        return false;
    }

    bool Line(std::size_t n, std::string_view content);
    bool Keyword(std::size_t n, std::string_view content);
    bool OptionLine(std::size_t n, std::string_view content);
    bool Numbers(std::size_t n, std::string_view content);
    bool ReferenceValues(std::size_t n, const std::vector<std::string_view> &words);
    bool Row();
    bool EndOfRows();
    bool Finish();
    bool DecideVersionOne(std::size_t n);

    const Translate &tr_;
    TouchstoneError error_;
    Network net_;
    long long named_ports_ = 0;

    // Set by the first [Version], option line or number line; Keyword, OptionLine and Numbers all
    // branch on it.
    int version_ = 0; // 0 until the first line that says
    // Lines count from 1, so 0 here and in the other *_line_ fields means not yet seen.
    std::size_t option_line_ = 0;
    // Without a unit on the option line, frequencies are read as GHz.
    double unit_ = 1e9;
    std::vector<double> option_refs_;
    // Version 2's header.
    std::optional<long long> ports_;
    std::optional<bool> order_21_12_;
    std::optional<long long> frequencies_;
    std::size_t frequencies_line_ = 0;
    std::vector<double> refs_;
    std::size_t refs_line_ = 0;
    // True from a [Reference] keyword until both port values have arrived, possibly on the
    // following lines.
    bool refs_pending_ = false;
    MatrixFormat matrix_ = MatrixFormat::Full;
    bool matrix_given_ = false;
    std::size_t network_line_ = 0; // of [Network Data]
    bool in_network_ = false;
    bool in_noise_ = false;
    std::size_t info_line_ = 0; // of an open [Begin Information]
    // After [End], Line ignores every remaining line.
    bool ended_ = false;
    // The row being read.
    std::vector<double> row_;
    // Errors about a row point to the line where the row began, even if the row spans several
    // lines.
    std::size_t row_line_ = 0;
    int row_lines_ = 0;
    // Stays true while every line of the current row has had exactly three numbers; Row and Finish
    // use it to recognise a one-port file.
    bool row_of_threes_ = true;
    bool noise_ = false; // version 1's noise parameters follow the network's
};

// Called on the first option or number line when no [Version] came before it. A name without an
// .sNp ending, or with .s2p, passes.
bool Parser::DecideVersionOne(std::size_t n) {
    version_ = 1;
    if (named_ports_ != 0 && named_ports_ != 2)
        return Fail(TouchstoneProblem::NotTwoPort, n,
                    "the file's name ends in .s%1p, a file of %1 ports; padcalc reads two-ports "
                    "(.s2p)",
                    {std::to_string(named_ports_)});
    return true;
}

TouchstoneRead Parser::Read(std::string_view text) {
    // A control character other than the white space of text: not a text file.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') ||
            c == 0x7f) {
            const auto line = std::size_t(std::count(text.begin(), text.begin() + long(i), '\n'));
            Fail(TouchstoneProblem::Binary, line + 1,
                 "binary data (a byte of value %1): this is not a Touchstone text file",
                 {std::to_string(c)});
            return {std::nullopt, error_};
        }
    }
    std::size_t n = 0, at = 0;
    bool ok = true;
    // A last line without '\n' runs to the end of the text, and a final '\n' adds no empty line
    // because at then equals the size.
    while (ok && at < text.size()) {
        ++n;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // '!' starts a comment anywhere in a line; when there is none, find gives npos and the
        // whole line is kept.
        line = line.substr(0, line.find('!'));
        ok = Line(n, Trim(line));
    }
    // Finish runs only when every line was accepted.
    if (ok)
        ok = Finish();
    if (!ok)
        return {std::nullopt, error_};
    return {std::move(net_), error_};
}

bool Parser::Line(std::size_t n, std::string_view content) {
    // The order matters: blank lines and lines after [End] are skipped first, inside an
    // information block only its end matters, and a pending [Reference] claims the next plain line
    // as its values.
    if (content.empty() || ended_)
        return true;
    if (info_line_) {
        // [Begin Information] .. [End Information]: free text for other programs.
        if (content.front() == '[' && Lower(content).rfind("[end information]", 0) == 0)
            info_line_ = 0;
        return true;
    }
    if (refs_pending_ && content.front() != '[' && content.front() != '#')
        return ReferenceValues(n, Words(content));
    // A keyword or option line arriving while [Reference] still lacks a value is reported at the
    // [Reference] line.
    if (refs_pending_)
        return Fail(TouchstoneProblem::BadKeyword, refs_line_,
                    "[Reference] needs one value for each of the 2 ports");
    if (content.front() == '[')
        return Keyword(n, content);
    if (content.front() == '#')
        return OptionLine(n, content);
    return Numbers(n, content);
}

bool Parser::Keyword(std::size_t n, std::string_view content) {
    // The keyword's words are lowercased and joined by single spaces, so "[Number   of  PORTS]"
    // matches, while shown keeps the file's spelling for messages.
    const std::size_t close = content.find(']');
    if (close == std::string_view::npos)
        return Fail(TouchstoneProblem::BadKeyword, n, "a keyword without its closing ]");
    std::string key;
    for (std::string_view w : Words(content.substr(1, close - 1)))
        key += (key.empty() ? "" : " ") + Lower(w);
    const std::string shown = "[" + std::string(content.substr(1, close - 1)) + "]";
    const std::vector<std::string_view> args = Words(content.substr(close + 1));
    const std::string arg = args.empty() ? std::string() : Lower(args.front());

    if (key == "version") {
        // [Version] must be the first keyword; version_ 1 means an option or number line has
        // already made this a version 1 file.
        if (version_ == 2)
            return Fail(TouchstoneProblem::BadKeyword, n, "a second [Version]");
        if (version_ == 1)
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "[Version] must come first, before the option line and the data");
        if (arg != "2.0" && arg != "2.1")
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "[Version] %1: padcalc reads versions 1, 2.0 and 2.1",
                        {args.empty() ? std::string() : std::string(args.front())});
        version_ = 2;
        net_.version = arg;
        return true;
    }
    if (version_ == 0)
        return Fail(TouchstoneProblem::BadKeyword, n,
                    "%1 before [Version]: a version 2 file begins with [Version], a version 1 "
                    "file has no keywords",
                    {shown});
    // Past this point only version 2 files remain.
    if (version_ == 1)
        return Fail(TouchstoneProblem::BadKeyword, n,
                    "%1 in a version 1 file (one without [Version] on its first line)", {shown});

    const bool header = key == "number of ports" || key == "two-port data order" ||
                        key == "number of frequencies" || key == "number of noise frequencies" ||
                        key == "reference" || key == "matrix format";
    // The header keywords are allowed only before [Network Data].
    if (header && network_line_)
        return Fail(TouchstoneProblem::BadKeyword, n, "%1 after [Network Data]", {shown});
    // Requires exactly one argument, a whole number no less than least; otherwise it records the
    // problem and gives nothing.
    const auto whole = [&](long long least) -> std::optional<long long> {
        const auto k = args.size() == 1 ? WholeNumber(args.front()) : std::nullopt;
        if (!k || *k < least) {
            Fail(TouchstoneProblem::BadKeyword, n, "%1 takes a whole number of at least %2",
                 {shown, std::to_string(least)});
            return std::nullopt;
        }
        return k;
    };
    // Records a duplicate and returns false for it, true for a first occurrence.
    const auto once = [&](bool given) {
        if (given)
            Fail(TouchstoneProblem::BadKeyword, n, "a second %1", {shown});
        return !given;
    };

    if (key == "number of ports") {
        if (!once(ports_.has_value()))
            return false;
        ports_ = whole(1);
        if (!ports_)
            return false;
        if (*ports_ != 2)
            return Fail(TouchstoneProblem::NotTwoPort, n,
                        "a file of %1 ports; padcalc reads two-ports", {std::to_string(*ports_)});
        return true;
    }
    if (key == "two-port data order") {
        if (!once(order_21_12_.has_value()))
            return false;
        if (arg != "12_21" && arg != "21_12")
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "[Two-Port Data Order] is 12_21 or 21_12, not %1",
                        {args.empty() ? "\"\"" : Quoted(args.front())});
        order_21_12_ = arg == "21_12";
        return true;
    }
    if (key == "number of frequencies") {
        if (!once(frequencies_.has_value()))
            return false;
        frequencies_ = whole(1);
        frequencies_line_ = n;
        return frequencies_.has_value();
    }
    // The count is only checked; noise rows are skipped in Numbers.
    if (key == "number of noise frequencies")
        return whole(0).has_value();
    if (key == "reference") {
        if (!once(refs_line_ != 0))
            return false;
        refs_line_ = n;
        refs_pending_ = true;
        // Values may follow on the same line or on later ones; ReferenceValues clears
        // refs_pending_ once it has two.
        return args.empty() || ReferenceValues(n, args);
    }
    if (key == "matrix format") {
        if (!once(matrix_given_))
            return false;
        matrix_given_ = true;
        if (arg == "full")
            matrix_ = MatrixFormat::Full;
        else if (arg == "lower")
            matrix_ = MatrixFormat::Lower;
        else if (arg == "upper")
            matrix_ = MatrixFormat::Upper;
        else
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "[Matrix Format] is Full, Lower or Upper, not %1",
                        {args.empty() ? "\"\"" : Quoted(args.front())});
        return true;
    }
    if (key == "mixed-mode order")
        return Fail(TouchstoneProblem::BadKeyword, n,
                    "mixed-mode data: padcalc reads single-ended two-ports");
    if (key == "begin information") {
        info_line_ = n;
        return true;
    }
    if (key == "network data") {
        if (!once(network_line_ != 0))
            return false;
        network_line_ = n;
        if (!option_line_)
            return Fail(TouchstoneProblem::NoOptionLine, n,
                        "[Network Data] before the option line (such as # GHz S MA R 50)");
        for (const auto &[missing, name] :
             {std::pair{!ports_, "[Number of Ports]"},
              std::pair{!order_21_12_ && matrix_ == MatrixFormat::Full, "[Two-Port Data Order]"},
              std::pair{!frequencies_, "[Number of Frequencies]"}}) {
            if (missing)
                return Fail(TouchstoneProblem::MissingKeyword, n,
                            "[Network Data] without %1, which a version 2 file must give before "
                            "it",
                            {name});
        }
        // refs_ holds either no value or both here, since a [Reference] still pending fails at
        // this keyword line; without it the option line's references stay.
        if (refs_.size() == 2)
            net_.reference_ohms = {refs_[0], refs_[1]};
        in_network_ = true;
        return true;
    }
    if (key == "noise data" || key == "end") {
        if (!network_line_)
            return Fail(TouchstoneProblem::MissingKeyword, n, "%1 without [Network Data] before it",
                        {shown});
        // Closes the network rows: a part-filled row or a wrong frequency count fails here.
        if (!EndOfRows())
            return false;
        in_network_ = false;
        in_noise_ = key == "noise data";
        ended_ = key == "end";
        return true;
    }
    return Fail(TouchstoneProblem::BadKeyword, n, "%1 is not a Touchstone keyword", {shown});
}

// "[Reference] 50" leaves one value pending, and a following line "75" completes it. A third value
// on any line is refused.
bool Parser::ReferenceValues(std::size_t n, const std::vector<std::string_view> &words) {
    for (std::string_view w : words) {
        const auto r = PlainNumber(w);
        if (!r || *r <= 0.0)
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "a reference of %1: it must be a number of ohms above 0", {Quoted(w)});
        if (refs_.size() == 2)
            return Fail(TouchstoneProblem::BadKeyword, n,
                        "[Reference] gives more than one value for each of the 2 ports");
        refs_.push_back(*r);
    }
    refs_pending_ = refs_.size() < 2;
    return true;
}

bool Parser::OptionLine(std::size_t n, std::string_view content) {
    // In a file without [Version], this first option line makes it version 1.
    if (version_ == 0 && !DecideVersionOne(n))
        return false;
    if (option_line_) {
        // Version 1 ignores every option line after the first; version 2 allows one.
        if (version_ == 2)
            return Fail(TouchstoneProblem::BadOptionLine, n,
                        "a second option line (the first: line %1)", {Count(option_line_)});
        // Later version 1 option lines are skipped unread, even when they would not parse.
        return true;
    }
    if (network_line_)
        return Fail(TouchstoneProblem::BadOptionLine, n, "the option line after [Network Data]");
    option_line_ = n;
    const std::vector<std::string_view> words = Words(content.substr(1));
    bool unit = false, parameter = false, format = false, reference = false;
    // exchange marks the option as given and returns whether it already was.
    const auto twice = [&](bool &given, std::string_view w) {
        if (given)
            Fail(TouchstoneProblem::BadOptionLine, n, "the option line gives %1 twice",
                 {Quoted(w)});
        return !std::exchange(given, true);
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string w = Lower(words[i]);
        if (w == "hz" || w == "khz" || w == "mhz" || w == "ghz") {
            if (!twice(unit, words[i]))
                return false;
            unit_ = w == "hz" ? 1.0 : w == "khz" ? 1e3 : w == "mhz" ? 1e6 : 1e9;
        } else if (w == "s" || w == "y" || w == "z") {
            if (!twice(parameter, words[i]))
                return false;
            net_.parameter = w == "s"   ? TouchstoneParameter::S
                             : w == "y" ? TouchstoneParameter::Y
                                        : TouchstoneParameter::Z;
        } else if (w == "g" || w == "h") {
            return Fail(TouchstoneProblem::BadOptionLine, n,
                        "%1-parameters: padcalc reads S, Y and Z", {std::string(words[i])});
        } else if (w == "ri" || w == "ma" || w == "db") {
            if (!twice(format, words[i]))
                return false;
            net_.format = w == "ri"   ? TouchstoneFormat::RI
                          : w == "ma" ? TouchstoneFormat::MA
                                      : TouchstoneFormat::DB;
        } else if (w == "r") {
            if (!twice(reference, words[i]))
                return false;
            // One reference, or (version 1.1) one for each port.
            while (i + 1 < words.size() && option_refs_.size() < 3) {
                const auto r = PlainNumber(words[i + 1]);
                if (!r)
                    break;
                if (*r <= 0.0)
                    return Fail(TouchstoneProblem::BadOptionLine, n,
                                "a reference of %1 Ohm: it must be above 0",
                                {std::string(words[i + 1])});
                option_refs_.push_back(*r);
                ++i;
            }
            if (option_refs_.empty())
                return Fail(TouchstoneProblem::BadOptionLine, n,
                            "R on the option line without the reference in ohms");
            if (option_refs_.size() > 2)
                return Fail(TouchstoneProblem::BadOptionLine, n,
                            "more references on the option line than a two-port has ports");
            net_.reference_ohms = {option_refs_.front(), option_refs_.back()};
        } else {
            return Fail(TouchstoneProblem::BadOptionLine, n,
                        "%1 is not an option: the option line takes a frequency unit (Hz, kHz, "
                        "MHz or GHz), S, Y or Z, RI, MA or DB, and R with the reference",
                        {Quoted(words[i])});
        }
    }
    return true;
}

bool Parser::Numbers(std::size_t n, std::string_view content) {
    if (version_ == 0 && !DecideVersionOne(n))
        return false;
    if (!option_line_)
        return Fail(TouchstoneProblem::NoOptionLine, n,
                    "numbers before the option line (such as # GHz S MA R 50)");
    // Version 2 noise rows are skipped before they are even parsed; version 1 noise rows are
    // parsed and then ignored once noise_ is set.
    if (version_ == 2 && in_noise_)
        return true;
    if (version_ == 2 && !in_network_)
        return Fail(TouchstoneProblem::MissingKeyword, n,
                    "numbers before [Network Data], which a version 2 file must give first");
    const std::vector<std::string_view> words = Words(content);
    std::vector<double> values;
    values.reserve(words.size());
    for (std::string_view w : words) {
        const auto x = PlainNumber(w);
        if (!x)
            return Fail(TouchstoneProblem::NotANumber, n, "%1 where a number belongs", {Quoted(w)});
        values.push_back(*x);
    }
    if (noise_)
        return true;
    // A frequency plus four pairs makes 9 numbers, a frequency plus three pairs 7. Version 1 is
    // always Full, since only a version 2 keyword changes matrix_.
    const std::size_t length = matrix_ == MatrixFormat::Full ? 9 : 7;
    if (row_.empty()) {
        // Version 1 follows the network's rows with noise parameters, five numbers a row, from
        // a frequency again at or below the last.
        if (version_ == 1 && values.size() == 5 && !net_.data.empty() &&
            values[0] * unit_ <= net_.data.back().f_hz) {
            noise_ = true;
            return true;
        }
        row_line_ = n;
        row_lines_ = 0;
        row_of_threes_ = true;
    }
    // A row may span lines. An overflow on a fresh row means a line too long; otherwise the
    // previous row was short and this line starts the next, so 7 numbers followed by a line of 9
    // fail as a short row at the first line.
    if (row_.size() + values.size() > length) {
        if (row_.empty())
            return Fail(TouchstoneProblem::LongRow, n,
                        "%1 numbers on a line, where a frequency's row has %2 (the frequency and "
                        "the real and imaginary parts, or magnitudes and angles, of the 2-port's "
                        "parameters)",
                        {Count(values.size()), Count(length)});
        return Fail(TouchstoneProblem::ShortRow, row_line_,
                    "a short row: %1 numbers where %2 belong (the frequency and the pairs of "
                    "the 2-port's parameters); line %3 begins the next",
                    {Count(row_.size()), Count(length), Count(n)});
    }
    row_.insert(row_.end(), values.begin(), values.end());
    ++row_lines_;
    row_of_threes_ = row_of_threes_ && values.size() == 3;
    if (row_.size() < length)
        return true;
    // Row runs exactly when the row reaches its length, since overflows were refused above.
    return Row();
}

bool Parser::Row() {
    // Three lines of three numbers: the rows of a one-port file, not one row of a two-port.
    if (version_ == 1 && row_of_threes_ && row_lines_ == 3)
        return Fail(TouchstoneProblem::NotTwoPort, row_line_,
                    "three numbers a line, as a one-port file has them; padcalc reads two-ports "
                    "(9 numbers a frequency)");
    const double f = row_[0] * unit_;
    // Written as a negation so that a NaN frequency fails too.
    if (!(f >= 0.0 && f <= kMaxFrequencyHz))
        return Fail(TouchstoneProblem::BadFrequency, row_line_,
                    "a frequency of %1 Hz: padcalc reads 0 Hz to %2",
                    {SignificantText(f, 6), FormatHertz(kMaxFrequencyHz)});
    if (!net_.data.empty() && !(f > net_.data.back().f_hz))
        return Fail(TouchstoneProblem::FrequencyNotRising, row_line_,
                    "the frequency %1 is not above the one before it, %2",
                    {FormatHertz(f, 9), FormatHertz(net_.data.back().f_hz, 9)});
    std::vector<Complex> pairs;
    // Starting after the frequency, this gives 4 pairs for Full rows and 3 for Lower or Upper.
    for (std::size_t k = 1; k + 1 < row_.size(); k += 2) {
        const double a = row_[k], b = row_[k + 1];
        Complex x;
        switch (net_.format) {
        case TouchstoneFormat::RI:
            x = {a, b};
            break;
        case TouchstoneFormat::MA:
            x = std::polar(a, b * kPi / 180.0);
            break;
        case TouchstoneFormat::DB:
            // DB gives the magnitude as 20 log10, so 10^(a/20) recovers it; in both polar formats
            // the angle is in degrees.
            x = std::polar(std::pow(10.0, a / 20.0), b * kPi / 180.0);
            break;
        }
        if (!std::isfinite(x.real()) || !std::isfinite(x.imag()))
            return Fail(TouchstoneProblem::BadValue, row_line_,
                        "a value too large to compute with (%1 %2)",
                        {SignificantText(a, 6), SignificantText(b, 6)});
        pairs.push_back(x);
    }
    Matrix m; // 11, 12, 21, 22
    switch (matrix_) {
    case MatrixFormat::Full:
        // Version 1 and 21_12 write S11 S21 S12 S22.
        if (version_ == 1 || *order_21_12_)
            m = {pairs[0], pairs[2], pairs[1], pairs[3]};
        else
            m = {pairs[0], pairs[1], pairs[2], pairs[3]};
        break;
    case MatrixFormat::Lower: // 11, 21, 22
    case MatrixFormat::Upper: // 11, 12, 22
        // The matrix is symmetric, so the one off-diagonal pair fills both 12 and 21.
        m = {pairs[0], pairs[1], pairs[1], pairs[2]};
        break;
    }
    if (net_.parameter != TouchstoneParameter::S) {
        // Version 1 writes Z and Y normalised to the references, version 2 in ohms and siemens.
        if (version_ == 2) {
            const double r1 = net_.reference_ohms[0], r2 = net_.reference_ohms[1];
            const double r12 = std::sqrt(r1 * r2);
            const bool y = net_.parameter == TouchstoneParameter::Y;
            // Normalising by the references: at 50 Ω on both ports, Z11 = 100 Ω becomes 2 and Y11
            // = 0.04 S becomes 2.
            m = y ? Matrix{m[0] * r1, m[1] * r12, m[2] * r12, m[3] * r2}
                  : Matrix{m[0] / r1, m[1] / r12, m[2] / r12, m[3] / r2};
        }
        const auto s = SFromNormalised(m, net_.parameter == TouchstoneParameter::Y);
        if (!s)
            return Fail(TouchstoneProblem::NoSParameters, row_line_,
                        "these %1-parameters have no S-parameters on the references",
                        {net_.parameter == TouchstoneParameter::Y ? "Y" : "Z"});
        m = *s;
    }
    // Stored as f, m11, m21, m12, m22.
    net_.data.push_back({f, m[0], m[2], m[1], m[3]});
    row_.clear();
    return true;
}

// Runs at [Noise Data], at [End] and from Finish. The count is checked only while network rows are
// still open, so after [End] Finish does not check it again.
bool Parser::EndOfRows() {
    if (!row_.empty())
        return Fail(TouchstoneProblem::ShortRow, row_line_,
                    "a short row: %1 numbers where %2 belong (the frequency and the pairs of the "
                    "2-port's parameters)",
                    {Count(row_.size()), Count(matrix_ == MatrixFormat::Full ? 9 : 7)});
    if (version_ == 2 && in_network_ && net_.data.size() != std::size_t(*frequencies_))
        return Fail(TouchstoneProblem::WrongCount, frequencies_line_,
                    "[Number of Frequencies] says %1, the file holds %2",
                    {std::to_string(*frequencies_), Count(net_.data.size())});
    return true;
}

bool Parser::Finish() {
    if (refs_pending_)
        return Fail(TouchstoneProblem::BadKeyword, refs_line_,
                    "[Reference] needs one value for each of the 2 ports");
    if (info_line_)
        return Fail(TouchstoneProblem::BadKeyword, info_line_,
                    "[Begin Information] without its [End Information]");
    // Checked before EndOfRows so that one or two lines of three numbers, with no rows stored, are
    // reported as a one-port file rather than as a short row.
    if (version_ == 1 && row_of_threes_ && !row_.empty() && row_lines_ < 3 && net_.data.empty() &&
        row_.size() % 3 == 0)
        return Fail(TouchstoneProblem::NotTwoPort, row_line_,
                    "three numbers a line, as a one-port file has them; padcalc reads two-ports "
                    "(9 numbers a frequency)");
    if (!EndOfRows())
        return false;
    if (version_ == 2 && !network_line_ && option_line_)
        return Fail(TouchstoneProblem::MissingKeyword, 0, "no [Network Data] in the file");
    if (!option_line_)
        return Fail(TouchstoneProblem::NoOptionLine, 0,
                    "no option line (such as # GHz S MA R 50) and no data");
    if (net_.data.empty())
        return Fail(TouchstoneProblem::NoData, 0, "no frequencies in the file");
    return true;
}

} // namespace

const char *ParameterName(TouchstoneParameter parameter) {
    switch (parameter) {
    case TouchstoneParameter::S:
        return "S";
    case TouchstoneParameter::Y:
        return "Y";
    case TouchstoneParameter::Z:
        return "Z";
    }
    // Reached only for a value outside the enumerators.
    return "S";
}

const char *FormatName(TouchstoneFormat format) {
    switch (format) {
    case TouchstoneFormat::RI:
        return "RI";
    case TouchstoneFormat::MA:
        return "MA";
    case TouchstoneFormat::DB:
        return "DB";
    }
    return "RI";
}

std::string DescribeNetwork(const Network &net, const Translate &tr) {
    const auto &r = net.reference_ohms;
    // Equal references are shown once.
    const std::string refs = r[0] == r[1]
                                 ? FormatOhms(r[0], 6)
                                 : Say(tr, "%1 and %2", {FormatOhms(r[0], 6), FormatOhms(r[1], 6)});
    const std::string file =
        Say(tr, "Touchstone %1, %2-parameters in %3",
            {net.version, ParameterName(net.parameter), FormatName(net.format)});
    if (net.data.size() == 1)
        return Say(tr, "1 frequency, %1, on %2 (%3)", {FormatHertz(net.data[0].f_hz), refs, file});
    return Say(tr, "%1 frequencies from %2 to %3 on %4 (%5)",
               {std::to_string(net.data.size()),
                FormatHertz(net.data.empty() ? 0.0 : net.data.front().f_hz),
                FormatHertz(net.data.empty() ? 0.0 : net.data.back().f_hz), refs, file});
}

TouchstoneRead ReadTouchstone(std::string_view text, const Translate &translate,
                              std::string_view name) {
    return Parser(translate, name).Read(text);
}

namespace {

// The whole stream into `text`, up to max_bytes; what went wrong, where anything did.
std::optional<TouchstoneError> ReadAll(std::istream &in, std::string &text,
                                       std::uintmax_t max_bytes, const Translate &tr) {
    char buffer[65536];
    // The final partial chunk makes read return false but leaves gcount above 0, so it is still
    // appended; the loop ends when nothing more comes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, std::size_t(in.gcount()));
        // The check follows each append, so reading stops within one buffer of passing the limit.
        if (text.size() > max_bytes) {
            return TouchstoneError{TouchstoneProblem::TooLarge, 0,
                                   Say(tr,
                                       "the file is larger than %1 MB, too large for a "
                                       "Touchstone file padcalc reads",
                                       {SignificantText(double(max_bytes) / 1e6, 6)})};
        }
    }
    // End of file also sets failbit, so only bad() counts as a read error.
    if (in.bad())
        return TouchstoneError{TouchstoneProblem::CannotRead, 0,
                               Say(tr, "the file could not be read")};
    return std::nullopt;
}

} // namespace

TouchstoneRead ReadTouchstoneStream(std::istream &in, const Translate &translate,
                                    std::string_view name, std::uintmax_t max_bytes) {
    std::string text;
    if (auto e = ReadAll(in, text, max_bytes, translate))
        return {std::nullopt, *e};
    // The name passed through lets the Parser apply its .sNp ending check.
    return ReadTouchstone(text, translate, name);
}

TouchstoneRead ReadTouchstoneFile(const std::string &path, const Translate &translate) {
    TouchstoneError e;
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    // When the size is unknown (code set), this early check is skipped and ReadAll's cap still
    // applies.
    if (!code && size > kMaxTouchstoneBytes) {
        e.problem = TouchstoneProblem::TooLarge;
        e.message = Say(translate,
                        "%1 is %2 MB, larger than the %3 MB padcalc reads as a Touchstone "
                        "file",
                        {path, SignificantText(double(size) / 1e6, 4),
                         SignificantText(double(kMaxTouchstoneBytes) / 1e6, 6)});
        return {std::nullopt, e};
    }
    std::ifstream in(path, std::ios::binary);
    // The message prefers the filesystem error code and otherwise falls back to errno from the
    // failed open.
    if (!in || std::filesystem::is_directory(path, code)) {
        e.problem = TouchstoneProblem::CannotRead;
        e.message = Say(translate, "%1 cannot be read: %2",
                        {path, code ? code.message() : std::string(std::strerror(errno))});
        return {std::nullopt, e};
    }
    std::string text;
    // Reserving the known size avoids growing the string while reading; nothing is reserved when
    // the size is unknown.
    text.reserve(code ? 0 : std::size_t(size));
    if (auto problem = ReadAll(in, text, kMaxTouchstoneBytes, translate))
        return {std::nullopt, *problem};
    return ReadTouchstone(text, translate, path);
}
