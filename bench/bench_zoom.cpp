// Cost of showing the torvane window zoomed: the form's surface is zoomed each time the
// window is updated. Baselines of the same run: a plain copy of a bitmap of the zoomed
// size (the least any zoom can cost: writing its output once) and a full repaint of the
// demonstration meter (what each step of a needle drag costs anyway). Goal: a zoom within
// twice the plain copy of its output, and of the order of one meter repaint.
#include <benchmark/benchmark.h>

#include <cstring>

#include "demo/mainfrm.h"
#include "torvane/host/app/application.h"
#include "torvane/host/graphics/bitmap_zoom.h"

using namespace torvane;

namespace {

TForm1& ShownForm()
{
    static TForm1* form = [] {
        TForm1* f = nullptr;
        Application.CreateForm(f);
        f->Show();
        f->UpdateSurface();
        return f;
    }();
    return *form;
}

void BM_BaselineCopyOfTheZoomedSize(benchmark::State& state)
{
    const TBitmap& surface = *ShownForm().Surface();
    const int factor = static_cast<int>(state.range(0));
    TBitmap large;
    large.SetSize(surface.Width() * factor, surface.Height() * factor);
    TBitmap copy;
    copy.Assign(large);
    for (auto _ : state) {
        std::memcpy(copy.Bits(), large.Bits(), static_cast<std::size_t>(large.RowStride()) * large.Height());
        benchmark::DoNotOptimize(copy.Bits());
    }
}
BENCHMARK(BM_BaselineCopyOfTheZoomedSize)->Arg(2)->Arg(3);

void BM_BaselineMeterRepaint(benchmark::State& state)
{
    TMeter& meter = *ShownForm().Meter1;
    for (auto _ : state)
        meter.Paint();
}
BENCHMARK(BM_BaselineMeterRepaint);

void BM_ZoomSurface(benchmark::State& state)
{
    const TBitmap& surface = *ShownForm().Surface();
    TBitmap zoomed;
    for (auto _ : state) {
        ZoomBitmap(surface, static_cast<int>(state.range(0)), zoomed);
        benchmark::DoNotOptimize(zoomed.Bits());
    }
}
BENCHMARK(BM_ZoomSurface)->Arg(2)->Arg(3);

}  // namespace
