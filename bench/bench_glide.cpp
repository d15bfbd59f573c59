// What a glide adds to the frames it writes: BM_GlideFrame is one frame of a glide across
// the demonstration meter's scale (TNeedleGlide::ValueAt, then the Value write to the
// model and its repaint by a renderer onto a bitmap), BM_ValueWrite the same writes
// without the glide's arithmetic, BM_GlideValueAt the arithmetic alone (linear and logarithmic). Goal: a glide frame within 5 % of a
// plain write of the same values, that is the repaint, not the curve, sets a glide's cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/demo_model_host.h"
#include "torvane/meter/glide/needle_glide.h"

using namespace torvane;

namespace {

constexpr std::int64_t GlideMs = 300;
constexpr std::int64_t FrameMs = 16;

// The frames' values of glides back and forth between -100 and 100.
std::vector<double> GlideValues()
{
    std::vector<double> values;
    TNeedleGlide glide(GlideMs);
    for (const double target : {100.0, -100.0}) {
        glide.Start(values.empty() ? -100 : values.back(), target, 0);
        std::int64_t now = 0;
        do {
            now += FrameMs;
            values.push_back(glide.ValueAt(now));
        } while (!glide.Finished(now));
    }
    return values;
}

void BM_GlideFrame(benchmark::State& state)
{
    TDemoModelHost host(305, 217);
    TNeedleGlide glide(GlideMs);
    double target = 100;
    std::int64_t now = 0;
    glide.Start(-100, target, now);
    for (auto _ : state) {
        if (glide.Finished(now)) {
            target = -target;
            glide.Start(host.Model().Value(), target, now);
        }
        now += FrameMs;
        host.Model().SetValue(glide.ValueAt(now));
        host.Paint();
    }
}
BENCHMARK(BM_GlideFrame);

void BM_ValueWrite(benchmark::State& state)
{
    TDemoModelHost host(305, 217);
    const std::vector<double> values = GlideValues();
    std::size_t i = 0;
    for (auto _ : state) {
        host.Model().SetValue(values[i]);
        host.Paint();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ValueWrite);

void BM_GlideValueAt(benchmark::State& state)
{
    const bool logarithmic = state.range(0) != 0;
    TNeedleGlide glide(GlideMs);
    glide.Start(1, 1000, 0, logarithmic);
    std::int64_t now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(glide.ValueAt(now));
        now = (now + 7) % GlideMs;
    }
}
BENCHMARK(BM_GlideValueAt)->Arg(0)->Arg(1);

}  // namespace
