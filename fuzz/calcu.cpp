// The pad arithmetic on arbitrary finite doubles. Every operation returns finite numbers or
// throws one of the program's floating-point errors. A throw leaves the status flags and the
// rounding mode exactly as they were; a return adds no invalid, division-by-zero or overflow
// flag. The first byte picks the operation and the flags already raised beforehand; then come
// the arguments, eight bytes each.
#include "calc/calcu.h"
#include "calc/errors.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kAlarms = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Results of one operation, all of which must be finite.
std::vector<double> Run(unsigned operation, const double (&x)[4]) {
    switch (operation) {
    case 0:
        return {Parallel(x[0], x[1])};
    case 1:
        return {DbToRatio(x[0])};
    case 2: {
        const PiPad pad = PiPadResistors(x[0], x[1]);
        return {pad.shunt, pad.series};
    }
    case 3: {
        const TPad pad = TPadResistors(x[0], x[1]);
        return {pad.series, pad.shunt};
    }
    case 4:
        return {PiPadAttenuation(x[0], x[1], x[2])};
    default:
        return {TPadAttenuation(x[0], x[1], x[2], x[3])};
    }
}

// Some of the flags the operation may meet already raised, from the byte's upper bits; the
// lower three pick the operation.
int FlagsFrom(unsigned byte) {
    const int flags[] = {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW, FE_UNDERFLOW, FE_INEXACT};
    int raised = 0;
    for (int i = 0; i < 5; ++i)
        if (byte & (8u << i))
            raised |= flags[i];
    return raised;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    double x[4] = {};
    for (std::size_t i = 0; i < 4 && 1 + 8 * i < size; ++i) {
        std::uint8_t bytes[8] = {};
        std::memcpy(bytes, data + 1 + 8 * i, std::min<std::size_t>(8, size - 1 - 8 * i));
        std::memcpy(&x[i], bytes, sizeof x[i]);
        // The calculators only ever see what ParseNumber returned: finite numbers.
        if (!std::isfinite(x[i]))
            return 0;
    }

    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FlagsFrom(data[0]));
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    const int roundBefore = std::fegetround();
    const unsigned operation = (data[0] & 7u) % 6u;
    bool threw = true;
    try {
        for (double r : Run(operation, x))
            FUZZ_CHECK(std::isfinite(r), "operation %u gave %g", operation, r);
        threw = false;
    } catch (const EZeroDivide &) {
    } catch (const EInvalidOp &) {
    } catch (const EOverflow &) {
    } catch (const std::exception &e) {
        FUZZ_CHECK(false, "operation %u threw %s", operation, e.what());
    }
    const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
    if (threw)
        FUZZ_CHECK(flagsAfter == flagsBefore, "operation %u threw; flags %#x, before %#x",
                   operation, flagsAfter, flagsBefore);
    else
        FUZZ_CHECK((flagsAfter & ~flagsBefore & kAlarms) == 0, "operation %u left flags %#x",
                   operation, flagsAfter & ~flagsBefore);
    FUZZ_CHECK(std::fegetround() == roundBefore, "operation %u changed the rounding", operation);
    std::feclearexcept(FE_ALL_EXCEPT);
    return 0;
}
