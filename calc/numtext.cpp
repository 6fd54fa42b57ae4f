#include "calc/numtext.h"

#include "calc/checkedfp.h"
#include "calc/errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace {

std::string &Separator() {
    static std::string separator = ".";
    return separator;
}

// Length of the UTF-8 sequence starting at text[pos], or 0 when it is malformed (overlong
// forms, surrogates and code points above U+10FFFF included).
std::size_t Utf8SequenceLength(const std::string &text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length;
    unsigned lowest; // smallest code point this length may encode
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    unsigned code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowConvertError(const std::string &text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

// Decimal digits of the smallest value that overflows the 80-bit extended format when rounded
// to nearest: halfway between its largest finite value (2^64 - 1) * 2^16320 and 2^16384, that
// is (2^65 - 1) * 2^16319. Only needed for inputs of exactly its decimal magnitude, so it is
// worked out on first use.
const std::string &ExtendedOverflowDigits() {
    static const std::string digits = [] {
        constexpr std::uint32_t base = 1000000000;
        // (2^65 - 1) = 36893488147419103231, little-endian in base 10^9.
        std::vector<std::uint32_t> limbs = {419103231, 893488147, 36};
        const auto shiftLeft = [&](unsigned bits) {
            std::uint64_t carry = 0;
            for (auto &limb : limbs) {
                const std::uint64_t v = (static_cast<std::uint64_t>(limb) << bits) + carry;
                limb = static_cast<std::uint32_t>(v % base);
                carry = v / base;
            }
            while (carry != 0) {
                limbs.push_back(static_cast<std::uint32_t>(carry % base));
                carry /= base;
            }
        };
        unsigned remaining = 16319;
        while (remaining > 0) {
            const unsigned bits = remaining < 29 ? remaining : 29;
            shiftLeft(bits);
            remaining -= bits;
        }
        std::string text = std::to_string(limbs.back());
        for (std::size_t i = limbs.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(limbs[i]);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }();
    return digits;
}

// Significant digits (no leading or trailing zeros) times 10^exponent, the exponent being
// that of the first digit.
bool BeyondExtendedRange(const std::string &digits, long long exponent) {
    const std::string &limit = ExtendedOverflowDigits();
    const long long limitExponent = static_cast<long long>(limit.size()) - 1;
    if (exponent != limitExponent)
        return exponent > limitExponent;
    const int order = digits.compare(0, limit.size(), limit);
    if (order != 0)
        return order > 0;
    // The limit's digits are all there: the value is at least the limit.
    return true;
}

} // namespace

void SetDecimalSeparator(const std::string &symbol) {
    std::size_t pos = 0;
    while (pos < symbol.size()) {
        const std::size_t length = Utf8SequenceLength(symbol, pos);
        if (length == 0) {
            Separator() = ".";
            return;
        }
        pos += length;
    }
    if (symbol.empty())
        Separator() = ".";
    else
        Separator() = symbol.substr(0, Utf8SequenceLength(symbol, 0));
}

const std::string &DecimalSeparator() {
    return Separator();
}

namespace {

// A number's text taken apart, nothing converted yet.
struct ScannedNumber {
    bool negative = false;
    std::string digits;            // every digit of the mantissa, the separator left out
    std::size_t integerDigits = 0; // how many of them stand before the separator
    long long exponent = 0;        // as written
};

// The grammar of StrToFloat; nothing when the text does not follow it.
std::optional<ScannedNumber> ScanNumber(const std::string &text, const std::string &sep) {
    const char *p = text.data();
    const char *const end = p + text.size();
    const auto skipSpaces = [&] {
        while (p != end && *p == ' ')
            ++p;
    };
    // True for a minus.
    const auto takeSign = [&] {
        if (p != end && (*p == '+' || *p == '-'))
            return *p++ == '-';
        return false;
    };
    const auto atDigit = [&] { return p != end && IsDigit(*p); };

    ScannedNumber n;
    n.digits.reserve(text.size());
    skipSpaces();
    n.negative = takeSign();
    while (atDigit())
        n.digits += *p++;
    n.integerDigits = n.digits.size();
    bool sawMantissa = !n.digits.empty();
    if (!sep.empty() && static_cast<std::size_t>(end - p) >= sep.size() &&
        std::memcmp(p, sep.data(), sep.size()) == 0) {
        p += sep.size();
        sawMantissa = true;
        while (atDigit())
            n.digits += *p++;
    }
    if (!sawMantissa)
        return std::nullopt;

    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        const bool negativeExponent = takeSign();
        // A longer exponent leaves its last digits over, and the text is refused below.
        while (atDigit() && n.exponent < 500)
            n.exponent = n.exponent * 10 + (*p++ - '0');
        if (negativeExponent)
            n.exponent = -n.exponent;
    }

    skipSpaces();
    if (p != end)
        return std::nullopt;
    return n;
}

// The scanned number, rounded to a double. Beyond the extended range the text does not count
// as a number at all; beyond the double range it overflows; below it, it is zero.
double ToDouble(const ScannedNumber &n, const std::string &text) {
    const double zero = n.negative ? -0.0 : 0.0;
    const std::size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return zero;
    const std::size_t last = n.digits.find_last_not_of('0');
    const std::string significant = n.digits.substr(first, last - first + 1);
    // Exponent of the first significant digit.
    const long long leading =
        static_cast<long long>(n.integerDigits) - static_cast<long long>(first) - 1 + n.exponent;

    if (BeyondExtendedRange(significant, leading))
        ThrowConvertError(text);
    if (leading > std::numeric_limits<double>::max_exponent10)
        throw EOverflow();
    // Below half the smallest denormal (about 2.5e-324).
    if (leading < std::numeric_limits<double>::min_exponent10 - 18)
        return zero;

    std::string normal;
    normal.reserve(significant.size() + 24);
    if (n.negative)
        normal += '-';
    normal += significant[0];
    if (significant.size() > 1) {
        normal += '.';
        normal.append(significant, 1, std::string::npos);
    }
    normal += 'e';
    normal += std::to_string(leading);

    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (leading > 0)
            throw EOverflow();
        return zero;
    }
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size())
        ThrowConvertError(text); // cannot happen for the text built above
    if (std::isinf(value))
        throw EOverflow();
    return value;
}

} // namespace

double ParseNumber(const std::string &text) {
    checkedfp::EnvGuard guard;
    const std::optional<ScannedNumber> scanned = ScanNumber(text, Separator());
    if (!scanned)
        ThrowConvertError(text);
    return ToDouble(*scanned, text);
}

namespace {

constexpr int kSignificant = 18;

// Formats sign * d0.d1d2...d17 * 10^exponent (digits[0] != 0).
std::string FormatDigits(bool negative, const char (&digits)[kSignificant], int exponent) {
    const std::string &sep = Separator();
    std::string out;
    if (exponent >= kSignificant) {
        int count = kSignificant;
        while (count > 1 && digits[count - 1] == 0)
            --count;
        if (negative)
            out += '-';
        out += static_cast<char>('0' + digits[0]);
        if (count > 1) {
            out += sep;
            for (int i = 1; i < count; ++i)
                out += static_cast<char>('0' + digits[i]);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }

    // Tenths of the 18-digit value, then rounded on its hundredths; digits before the first
    // significant one are zeros. At most 19 digits: fits 64 bits.
    const auto digit = [&](int i) { return i >= 0 && i < kSignificant ? digits[i] : 0; };
    std::uint64_t tenths = 0;
    for (int i = 0; i <= exponent + 1; ++i)
        tenths = tenths * 10 + static_cast<std::uint64_t>(digit(i));
    if (digit(exponent + 2) >= 5)
        ++tenths;
    if (tenths == 0)
        return "0" + sep + "0";

    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, tenths / 10);
    out.reserve(static_cast<std::size_t>(result.ptr - buffer) + sep.size() + 2);
    if (negative)
        out += '-';
    out.append(buffer, result.ptr);
    out += sep;
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

} // namespace

std::string FormatOneDecimal(double x) {
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";

    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    // Even rounded up at the 18th digit this stays below 0.05.
    if (magnitude < 0.04)
        return "0" + Separator() + "0";

    // The exact value rounded to 18 significant digits, "d.ddddddddddddddddde+XX". to_chars
    // breaks an exact tie toward an even digit, not away from zero, but no text shows it: the
    // two differ only in an even last digit, d against d + 1 with no carry, which counts only
    // as the hundredths of a number below 1E18 and then must be a 4 before a 5 in the
    // thousandths. A double of 16 integer digits with 3 decimals ends in .125, .375, .625 or
    // .875, and from 1E18 on no double ties at all.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, kSignificant - 1);
    char digits[kSignificant];
    digits[0] = static_cast<char>(text[0] - '0');
    for (int i = 1; i < kSignificant; ++i)
        digits[i] = static_cast<char>(text[i + 1] - '0');
    const char *e = text + kSignificant + 1;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), result.ptr, exponent);
    return FormatDigits(negative, digits, exponent);
}
