/*
 * Times the per-frame rectangle geometry of every transition kind over a 313×200 picture in ten
 * steps. One run takes only the foreground rectangle; the other also takes the background
 * rectangle derived from it.
 */
#include "controls/transitgeometry.h"

#include <benchmark/benchmark.h>

namespace {

// A whole run of one kind: every frame's rectangles, as the timer asks for them.
template <bool WithBackground> void BM_Run(benchmark::State &state) {
    const auto kind = static_cast<TTETransition>(state.range(0));
    const int32_t W = 313, H = 200, steps = 10;
    const StepGeometry base{W, H, StepIncrement(W, steps), StepIncrement(H, steps), 0};
    for (auto _ : state) {
        for (int32_t r = 1; r <= steps; ++r) {
            StepGeometry g = base;
            g.r = r;
            const TERect fg = ForegroundRect(kind, g);
            benchmark::DoNotOptimize(fg);
            if (WithBackground)
                benchmark::DoNotOptimize(BackgroundRect(kind, g, fg));
        }
    }
    // Every iteration counts its ten frames as items.
    state.SetItemsProcessed(state.iterations() * steps);
}

void BM_ForegroundRect(benchmark::State &state) {
    BM_Run<false>(state);
}
// DenseRange passes each ordinal from 0 to TransitionCount − 1 as range(0), one run per kind.
BENCHMARK(BM_ForegroundRect)->DenseRange(0, TransitionCount - 1);

void BM_BackgroundRect(benchmark::State &state) {
    BM_Run<true>(state);
}
BENCHMARK(BM_BackgroundRect)->DenseRange(0, TransitionCount - 1);

} // namespace
