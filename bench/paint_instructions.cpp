// Repaints of the demonstration meter on a form of its size, counted one by one:
//   paint_instructions count ROW WIDTH HEIGHT REPAINTS
//       run under `valgrind --tool=callgrind --collect-atstart=no`: collection is switched
//       on around each write and its repaint only, so the totals divided by REPAINTS are
//       the instructions of one repaint.
//   paint_instructions allocs ROW WIDTH HEIGHT REPAINTS
//       run natively: prints the operator-new calls per repaint.
// ROW is `value` (a Value write, as in a drag), `valuesec` (a ValueSec write, with the
// secondary needle shown) or `full` (a
// write of another property, which recomposes the whole dial: the normal band colour and
// the caption in turn, each time to a value not used before).
#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "host/controls/forms.h"
#include "tests/meter/demo_meter.h"

namespace {

std::atomic<long> gNewCalls{0};

struct TScene {
    std::unique_ptr<TMeter> Meter = MakeDemoMeter();
    TForm Form{nullptr};

    TScene(const std::string& row, int width, int height)
    {
        if (row == "valuesec")
            Meter->NeedleLayoutSec().SetVisible(true);
        Form.SetBounds(0, 0, width, height);
        Meter->SetParent(&Form);
        Meter->Font().SetName("MS Sans Serif");
        Meter->Font().SetHeight(-13);
        Meter->SetBounds(0, 0, width, height);
        Meter->Paint();
    }
    ~TScene() { Meter->SetParent(nullptr); }

    // The i-th write of the row; every write differs from the one before it.
    void Write(const std::string& row, int i)
    {
        const double value = -110.0 + (i * 37 % 220);
        if (row == "value") {
            Meter->SetValue(value);
        } else if (row == "valuesec") {
            Meter->SetValueSec(value);
        } else if (i % 2 == 0) {
            Meter->SetColorSclBkNorm(static_cast<TColor>(0x0080FF ^ ((i + 1) << 4)));
        } else {
            Meter->SetCaption("Volt " + std::to_string(i));
        }
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: paint_instructions count|allocs value|valuesec|full WIDTH HEIGHT REPAINTS\n");
    return 2;
}

} // namespace

void* operator new(std::size_t size)
{
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv)
{
    if (argc != 6)
        return Usage();
    const std::string mode = argv[1];
    const std::string row = argv[2];
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const int repaints = std::atoi(argv[5]);
    if ((mode != "count" && mode != "allocs") || (row != "value" && row != "valuesec" && row != "full") ||
        width <= 0 || height <= 0 || repaints <= 0)
        return Usage();

    TScene scene(row, width, height);
    // Warm-up: glyphs cached, buffers grown, as in a program that has been running.
    for (int i = 0; i < 8; ++i)
        scene.Write(row, i);

    const long before = gNewCalls.load();
    for (int i = 8; i < 8 + repaints; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        scene.Write(row, i);
        CALLGRIND_TOGGLE_COLLECT;
    }
    const long calls = gNewCalls.load() - before;
    if (mode == "allocs")
        std::printf("%s %dx%d: %.1f allocations per repaint\n", row.c_str(), width, height,
                    static_cast<double>(calls) / repaints);
    return 0;
}
