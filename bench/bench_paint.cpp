// The full repaint of the demonstration meter's model by a renderer onto a bitmap of its
// own, at the meter's size (305 x 217) and at four times that in each direction
// (1220 x 868), and one drag of 100 Value writes, each beside the floor of memset plus
// memcpy of the same bitmap in the same run. Every Paint benchmark also reports
// `x_floor`: its time per repaint over the floor's, measured just before it, both in CPU
// time of the thread, so that other load on the machine does not skew them.
// BM_PaintWithoutReuse is the same repaint without the kept bitmap and dial face.
// Goals: the 305 x 217 Paint within 10x of the floor; the 1220 x 868 Paint at most 16
// times the 305 x 217 one (cost growing no faster than the pixel count).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <time.h>

#include "bench/demo_model_host.h"
#include "torvane/host/graphics/bitmap.h"

using namespace torvane;

namespace {

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// memset of the bitmap's pixels, then memcpy of as many bytes from another buffer.
struct TFloor {
    TBitmap Bitmap;
    std::vector<std::uint8_t> Source;

    TFloor(int width, int height)
    {
        Bitmap.SetSize(width, height);
        Source.assign(Bytes(), 0x3C);
    }
    std::size_t Bytes() const { return static_cast<std::size_t>(Bitmap.RowStride()) * Bitmap.Height(); }
    void Run()
    {
        std::memset(Bitmap.Bits(), 0x5A, Bytes());
        std::memcpy(Bitmap.Bits(), Source.data(), Bytes());
        benchmark::ClobberMemory();
    }
    // CPU seconds per run, over enough runs to take about 50 ms.
    double Seconds()
    {
        int runs = 0;
        const double start = ThreadSeconds();
        double now = start;
        while (now - start < 0.05) {
            for (int i = 0; i < 16; ++i)
                Run();
            runs += 16;
            now = ThreadSeconds();
        }
        return (now - start) / runs;
    }
};

void BM_Floor(benchmark::State& state)
{
    TFloor floor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        floor.Run();
}
BENCHMARK(BM_Floor)->Args({305, 217})->Args({1220, 868})->Unit(benchmark::kMicrosecond);

void ReportAgainstFloor(benchmark::State& state, double floorSeconds, int paintsPerIteration, double spent)
{
    const double perPaint = spent / static_cast<double>(state.iterations() * paintsPerIteration);
    state.counters["x_floor"] = perPaint / floorSeconds;
    state.counters["floor_us"] = floorSeconds * 1e6;
}

// Repaints of the demonstration meter at the given size; with `reuse` false every stage
// draws on a new bitmap, as the meter does while a recorder or a label hook watches: the
// baseline of the reuse of the bitmap and the dial face.
void PaintRepeatedly(benchmark::State& state, bool reuse)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    TDemoModelHost host(width, height);
    host.Renderer().PaintShortcuts = reuse;
    const double floorSeconds = TFloor(width, height).Seconds();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        host.Paint();
        benchmark::ClobberMemory();
    }
    ReportAgainstFloor(state, floorSeconds, 1, ThreadSeconds() - start);
}

void BM_Paint(benchmark::State& state) { PaintRepeatedly(state, true); }
BENCHMARK(BM_Paint)->Args({305, 217})->Args({1220, 868})->Unit(benchmark::kMicrosecond);

void BM_PaintWithoutReuse(benchmark::State& state) { PaintRepeatedly(state, false); }
BENCHMARK(BM_PaintWithoutReuse)->Args({305, 217})->Args({1220, 868})->Unit(benchmark::kMicrosecond);

// One right-button drag across the scale: 100 Value writes, each with its repaint.
void BM_Drag100ValueWrites(benchmark::State& state)
{
    TDemoModelHost host(305, 217);
    const double floorSeconds = TFloor(305, 217).Seconds();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            host.Model().SetValue(-120 + 2.4 * i);
            host.Paint();
        }
        benchmark::ClobberMemory();
    }
    ReportAgainstFloor(state, floorSeconds, 100, ThreadSeconds() - start);
}
BENCHMARK(BM_Drag100ValueWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
