#include "calc/calcu.h"
#include "calc/errors.h"
#include "calc/numtext.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

// What the dialogs read: short field texts.
void BM_ParseNumber_Typical(benchmark::State &state) {
    const std::vector<std::string> texts = {"50", "-15.9", "150", "68", " 40.9 ", "-20", "10.1"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseNumber_Typical);

void BM_ParseNumber_LongMantissa(benchmark::State &state) {
    const std::string text =
        "0." + std::string(static_cast<std::size_t>(state.range(0)), '3') + "e5";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(text));
}
BENCHMARK(BM_ParseNumber_LongMantissa)->Arg(20)->Arg(800);

// Exactly halfway between two doubles: the reader has to look at every digit.
void BM_ParseNumber_Halfway(benchmark::State &state) {
    const std::string text = "9007199254740993";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(text));
}
BENCHMARK(BM_ParseNumber_Halfway);

// Decimal magnitude of the extended format's limit: compared digit by digit.
void BM_ParseNumber_ExtendedLimit(benchmark::State &state) {
    const std::string text = "1.1897314953572317650857593266280070162e4932";
    for (auto _ : state) {
        try {
            ParseNumber(text);
        } catch (const Exception &) {
        }
    }
}
BENCHMARK(BM_ParseNumber_ExtendedLimit);

void BM_ParseNumber_Invalid(benchmark::State &state) {
    const std::string text = "12a";
    for (auto _ : state) {
        try {
            ParseNumber(text);
        } catch (const EConvertError &) {
        }
    }
}
BENCHMARK(BM_ParseNumber_Invalid);

void BM_FormatOneDecimal(benchmark::State &state, std::vector<double> values) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatOneDecimal(values[i]));
        i = (i + 1) % values.size();
    }
}
// Resistor values and attenuations as the dialogs show them.
BENCHMARK_CAPTURE(BM_FormatOneDecimal, Typical,
                  {40.90909090909091, 10.101010101010102, 69.09, 151.92, -15.856, -19.998});
// Tiny magnitudes have no digit to show.
BENCHMARK_CAPTURE(BM_FormatOneDecimal, Small, {0.001, -1e-300, 5e-324});
// Many integer digits, up to 999999999999999872.
BENCHMARK_CAPTURE(BM_FormatOneDecimal, LargeFixed, {123456789012345.67, 999999999999999872.0});
// The exponent form from 2^64 on: the whole integer is written out to find its first digits.
BENCHMARK_CAPTURE(BM_FormatOneDecimal, ExponentForm, {2.5e21, 1e300, DBL_MAX});

void BM_PiPadResistors(benchmark::State &state) {
    double A = -15.9;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PiPadResistors(50, A));
        A = A < -60 ? -15.9 : A - 0.5;
    }
}
BENCHMARK(BM_PiPadResistors);

void BM_TPadResistors(benchmark::State &state) {
    double A = -20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TPadResistors(50, A));
        A = A < -60 ? -20 : A - 0.5;
    }
}
BENCHMARK(BM_TPadResistors);

void BM_PiPadAttenuation(benchmark::State &state) {
    double R2 = 150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PiPadAttenuation(50, R2, 68));
        R2 = R2 > 1000 ? 150 : R2 + 1;
    }
}
BENCHMARK(BM_PiPadAttenuation);

void BM_TPadAttenuation(benchmark::State &state) {
    double R2 = 10.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TPadAttenuation(50, 40.9, R2, 40.9));
        R2 = R2 > 100 ? 10.1 : R2 + 1;
    }
}
BENCHMARK(BM_TPadAttenuation);

// The failure path: the exception and the restored floating-point environment.
void BM_PiPadResistors_DivisionByZero(benchmark::State &state) {
    for (auto _ : state) {
        try {
            PiPadResistors(50, 0);
        } catch (const EZeroDivide &) {
        }
    }
}
BENCHMARK(BM_PiPadResistors_DivisionByZero);

} // namespace
