// The number text on arbitrary bytes. The first byte picks the decimal separator, the rest is
// the field text. ParseNumber returns a finite double or throws one of its two errors, and
// leaves the status flags as they were when it throws; what it returns formats, and the text
// reads back within half a unit of the last decimal plus half an ulp, or exactly in the E form.
#include "calc/numtext.h"
#include "calc/errors.h"
#include "fuzz/fuzzcheck.h"

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const char *const kSeparators[] = {".", ",", "\xC2\xB7"}; // the last is U+00B7, two bytes

// Half the distance to the next double away from zero, at the larger magnitude of the two.
long double HalfUlp(double a, double b) {
    const double m = std::fmax(std::fabs(a), std::fabs(b));
    return (static_cast<long double>(std::nextafter(m, std::numeric_limits<double>::infinity())) -
            m) /
           2;
}

void CheckReadBack(double value) {
    const std::string text = FormatOneDecimal(value);
    double back = 0;
    try {
        back = ParseNumber(text);
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, "%.17g formats as '%s', which does not read back: %s", value,
                   text.c_str(), e.what());
    }
    if (text.find('E') != std::string::npos) {
        FUZZ_CHECK(back == value, "%.17g -> '%s' -> %.17g", value, text.c_str(), back);
        return;
    }
    const long double error = std::fabs(static_cast<long double>(back) - value);
    FUZZ_CHECK(error <= 0.05L + HalfUlp(value, back), "%.17g -> '%s' -> %.17g", value, text.c_str(),
               back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    SetDecimalSeparator(kSeparators[data[0] % 3]);
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);

    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT); // one flag already up, which must stay
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    double value = 0;
    try {
        value = ParseNumber(text);
    } catch (const EConvertError &) {
        FUZZ_CHECK(std::fetestexcept(FE_ALL_EXCEPT) == flagsBefore, "flags after a failed read");
        return 0;
    } catch (const EOverflow &) {
        FUZZ_CHECK(std::fetestexcept(FE_ALL_EXCEPT) == flagsBefore, "flags after an overflow");
        return 0;
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, "unexpected exception: %s", e.what());
    }
    FUZZ_CHECK(std::isfinite(value), "read %g", value);
    CheckReadBack(value);
    return 0;
}
