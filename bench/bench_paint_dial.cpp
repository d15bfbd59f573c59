// One repaint of the demonstration meter's model by a renderer (off-screen bitmap, every
// stage, the final copy onto the host's bitmap), beside the least any repaint of that size costs: filling a
// bitmap of the same size and copying it once. Compare the two at each size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/demo_model_host.h"
#include "torvane/host/graphics/bitmap.h"

using namespace torvane;

namespace {

void BM_PaintDemoMeter(benchmark::State& state)
{
    TDemoModelHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        host.Paint();
}
BENCHMARK(BM_PaintDemoMeter)->Args({305, 217})->Args({1220, 868})->Unit(benchmark::kMicrosecond);

void BM_BitmapFillAndCopy(benchmark::State& state)
{
    TBitmap source;
    TBitmap target;
    source.SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    target.SetSize(source.Width(), source.Height());
    const std::size_t bytes = static_cast<std::size_t>(source.RowStride()) * source.Height();
    for (auto _ : state) {
        std::memset(source.Bits(), 0xFF, bytes);
        std::memcpy(target.Bits(), source.Bits(), bytes);
        benchmark::DoNotOptimize(target.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitmapFillAndCopy)->Args({305, 217})->Args({1220, 868})->Unit(benchmark::kMicrosecond);

}  // namespace
