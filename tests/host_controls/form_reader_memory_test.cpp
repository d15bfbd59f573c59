// What reading a description costs in memory, counted by this test program's own
// operator new: a long description must not cost many times its own size.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "torvane/host/controls/form_reader.h"
#include "tests/host_controls/test_classes.h"

using namespace torvane;

namespace {

bool Counting = false;
std::int64_t Current = 0;  // bytes allocated since counting started, less those freed
std::int64_t Peak = 0;

// The most memory held at once while `f` runs, beyond what was held when it started.
template <class F>
std::int64_t PeakAllocation(F&& f)
{
    Current = Peak = 0;
    Counting = true;
    try {
        f();
    } catch (...) {
        Counting = false;
        throw;
    }
    Counting = false;
    return Peak;
}

}  // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (Counting) {
        Current += static_cast<std::int64_t>(malloc_usable_size(p));
        Peak = std::max(Peak, Current);
    }
    return p;
}

// The blocks come from malloc above; the release goes through a function of its own, so
// that the compiler does not take the replaced pair for a mismatched one.
namespace {
[[gnu::noinline]] void ReleaseBlock(void* p) noexcept
{
    if (p && Counting)
        Current -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseBlock(p); }

namespace {

TEST(FormReaderMemory, AManyLinedDescriptionCostsAboutItsOwnSize)
{
    PublishTestClasses();
    std::string text = "object Form1: TTestForm\n  object Probe1: TProbe\n";
    for (int i = 0; i < 100000; ++i)
        text += "    Tag = 1\n";
    text += "  end\nend\n";
    TTestForm form(nullptr);
    const std::int64_t peak = PeakAllocation([&] { ReadStoredDescription(text, form); });
    EXPECT_EQ(form.Probe1->Tag(), 1);
    EXPECT_LT(peak, static_cast<std::int64_t>(text.size()) / 4)
        << "peak " << peak << " bytes for a text of " << text.size();
}

}  // namespace
