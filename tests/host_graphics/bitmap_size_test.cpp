// The size limit of a bitmap: a size beyond it is refused with a message naming it, the
// bitmap keeps what it had, and no size can leave a bitmap with a width but no storage.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/sysutils.h"
#include "tests/host_graphics/bmp_fixture.h"

namespace torvane {

namespace {

struct TSizeCase {
    const char* Name;
    int Width;
    int Height;
};

void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.Name << " (" << c.Width << " x " << c.Height << ")"; }

class BitmapSizeLimit : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(BitmapSizeLimit, RefusesTheSizeAndKeepsThePixels)
{
    const TSizeCase& c = GetParam();
    TBitmap bitmap;
    MakeDistinctBitmap(bitmap);
    const TBitmapSnapshot before(bitmap);
    try {
        bitmap.SetSize(c.Width, c.Height);
        FAIL() << "no exception";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "A bitmap of " + std::to_string(c.Width) + " x " + std::to_string(c.Height) +
                                   " pixels is too large (at most 268435456 pixels)");
    }
    EXPECT_EQ(TBitmapSnapshot(bitmap), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, BitmapSizeLimit,
    ::testing::Values(TSizeCase{"RowOfMoreThanTwoGigabytes", 536870912, 2},
                      TSizeCase{"OnePixelMoreThanTheLimit", 16385, 16384},
                      TSizeCase{"WidthBeyondTheLimitWithNoRows", 268435457, 0},
                      TSizeCase{"HeightBeyondTheLimitWithNoColumns", 0, 268435457},
                      TSizeCase{"LargestIntegers", INT_MAX, INT_MAX}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(BitmapSizeLimit, EachSideIsCheckedAsItIsSet)
{
    // The way a control's off-screen bitmap is made: the width first, then the height.
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetWidth(536870912), EOutOfResources);
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.SetWidth(20000);
    EXPECT_THROW(bitmap.SetHeight(20000), EOutOfResources);
    EXPECT_EQ(bitmap.Height(), 0);
    bitmap.SetHeight(2);
    EXPECT_EQ(bitmap.RowStride(), 80000);
    EXPECT_NO_THROW(bitmap.ScanLine(1)[79999] = 1);
}

}  // namespace

}  // namespace torvane
