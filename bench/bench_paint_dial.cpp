// One repaint of the demonstration meter on a form (off-screen bitmap, every stage, the
// final copy onto the form), beside the least any repaint of that size costs: filling a
// bitmap of the same size and copying it once. Compare the two at each size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "tests/meter/demo_meter.h"

using namespace torvane;

namespace {

// The meter on a form of its own size, in the form font of the program.
class TDemoOnForm {
public:
    TDemoOnForm(int width, int height) : FMeter(MakeDemoMeter())
    {
        FForm.SetBounds(0, 0, width, height);
        FMeter->SetParent(&FForm);
        FMeter->SetBounds(0, 0, width, height);
        FMeter->Font().SetName("MS Sans Serif");
        FMeter->Font().SetHeight(-13);
        FMeter->Paint();
    }
    ~TDemoOnForm() { FMeter->SetParent(nullptr); }
    TDemoOnForm(const TDemoOnForm&) = delete;
    TDemoOnForm& operator=(const TDemoOnForm&) = delete;

    TMeter& Meter() { return *FMeter; }

private:
    TForm FForm{nullptr};
    std::unique_ptr<TMeter> FMeter;
};

void BM_PaintDemoMeter(benchmark::State& state)
{
    TDemoOnForm demo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        demo.Meter().Paint();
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
