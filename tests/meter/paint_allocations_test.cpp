// A value write's repaint in steady state allocates nothing, at every device scale and
// antialiased too: a meter moving with a pointer or a data feed repaints many times a
// second. Counted by this test program's own operator new.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include "torvane/host/controls/forms.h"
#include "torvane/meter/meter.h"
#include "tests/meter/demo_meter.h"

namespace {

bool Counting = false;
std::int64_t Allocations = 0;

}  // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (Counting)
        ++Allocations;
    return p;
}

// The blocks come from malloc above; the release goes through a function of its own, so
// that the compiler does not take the replaced pair for a mismatched one.
namespace {
[[gnu::noinline]] void ReleaseBlock(void* p) noexcept { std::free(p); }
}  // namespace
void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseBlock(p); }

namespace torvane {

namespace {

struct TAllocationCase {
    double Scale;
    bool Antialiased;
};

void PrintTo(const TAllocationCase& c, std::ostream* out)
{
    *out << "scale " << c.Scale << (c.Antialiased ? ", antialiased" : ", aliased");
}

class PaintAllocationsTest : public ::testing::TestWithParam<TAllocationCase> {};

// Both needles and the readout shown, values crossing both thresholds, so that the
// lamps and the readout's text change too. The writes are made once before counting, so
// that every glyph of the readout is in the font's cache.
TEST_P(PaintAllocationsTest, ValueWritesRepaintWithoutAllocating)
{
    const TAllocationCase c = GetParam();
    TForm form(nullptr);
    form.SetScale(c.Scale);
    form.SetBounds(0, 0, 320, 240);
    std::unique_ptr<TMeter> meter = MakeDemoMeter();
    meter->SetAntialiased(c.Antialiased);
    meter->NeedleLayoutSec().SetVisible(true);
    meter->Readout().SetVisible(true);
    meter->SetParent(&form);
    meter->SetBounds(0, 0, 305, 217);
    const auto write = [&meter](int i) {
        meter->SetValue(-110.0 + (i * 37 % 220));
        meter->SetValueSec(-100.0 + (i * 53 % 200));
    };
    for (int i = 0; i < 40; ++i)
        write(i);
    Allocations = 0;
    Counting = true;
    for (int i = 0; i < 40; ++i)
        write(i);
    Counting = false;
    meter->SetParent(nullptr);
    EXPECT_EQ(Allocations, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, PaintAllocationsTest,
                         ::testing::Values(TAllocationCase{1, false}, TAllocationCase{2, false},
                                           TAllocationCase{1, true}, TAllocationCase{2, true}),
                         [](const ::testing::TestParamInfo<TAllocationCase>& info) {
                             return "Scale" + std::to_string(static_cast<int>(info.param.Scale)) +
                                    (info.param.Antialiased ? "Antialiased" : "Aliased");
                         });
// clang-format on

}  // namespace

}  // namespace torvane
