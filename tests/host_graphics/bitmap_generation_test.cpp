// A bitmap's Generation tells a control whether anything touched the pixels since it
// last looked: every change takes a new number, reading takes none, and no two bitmaps
// share one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"

namespace torvane {

namespace {

struct TGenerationCase {
    std::string Name;
    bool Changes;  // the operation must take a new number
    std::function<void(TBitmap&)> Operation;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const TGenerationCase& c, std::ostream* out)
{
    *out << c.Name << (c.Changes ? " changes the generation" : " keeps the generation");
}

class BitmapGenerationTest : public ::testing::TestWithParam<TGenerationCase> {};

// Each case gets a fresh bitmap, so no case sees the pixels or the number left by another.
TEST_P(BitmapGenerationTest, ChangesTakeANewNumberAndReadsNone)
{
    const TGenerationCase& c = GetParam();
    TBitmap bitmap;
    // The table depends on this size: SameSize asks for 20 x 10 again and must keep the number,
    // while SetSize asks for 21 x 10 and must take a new one.
    bitmap.SetSize(20, 10);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 20, 10});
    // Read only after the set-up, whose own resize and fill take numbers too. From here on nothing
    // but the operation can move the number, so a difference can be blamed on it alone.
    const std::uint64_t before = bitmap.Generation();
    c.Operation(bitmap);
    if (c.Changes)
        EXPECT_NE(bitmap.Generation(), before);
    else
        EXPECT_EQ(bitmap.Generation(), before);
}

// clang-format off
const TGenerationCase kCases[] = {
    {"FillRect", true, [](TBitmap& b) { b.Canvas().FillRect({2, 2, 5, 5}); }},
    {"LineTo", true, [](TBitmap& b) { b.Canvas().LineTo(7, 3); }},
    {"SetPixel", true, [](TBitmap& b) { b.Canvas().SetPixel(1, 1, clBlue); }},
    {"DrawOntoIt", true, [](TBitmap& b) { TBitmap other; other.SetSize(3, 3); b.Canvas().Draw(0, 0, other); }},
    {"WritableBits", true, [](TBitmap& b) { b.Bits()[0] = 1; }},
    {"WritableScanLine", true, [](TBitmap& b) { b.ScanLine(2)[0] = 1; }},
    {"SetSize", true, [](TBitmap& b) { b.SetSize(21, 10); }},
    {"SetPixelFormat", true, [](TBitmap& b) { b.SetPixelFormat(pf24bit); }},
    {"SetScale", true, [](TBitmap& b) { b.SetScale(2); }},
    {"Assign", true, [](TBitmap& b) { TBitmap other; other.SetSize(4, 4); b.Assign(other); }},
    {"SameSize", false, [](TBitmap& b) { b.SetSize(20, 10); }},
    {"PixelRead", false, [](TBitmap& b) { (void)std::as_const(b).PixelWord(3, 3); (void)b.Canvas().Pixel(3, 3); }},
    {"ConstBitsAndScanLine", false, [](TBitmap& b) { (void)std::as_const(b).Bits(); (void)std::as_const(b).ScanLine(1); }},
    {"DrawnElsewhere", false, [](TBitmap& b) { TBitmap other; other.SetSize(30, 30); other.Canvas().Draw(0, 0, b); }},
    {"PenAndClip", false, [](TBitmap& b) { b.Canvas().Pen().SetColor(clBlue); b.Canvas().SetClipRect(TRect{1, 1, 4, 4}); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Operations, BitmapGenerationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TGenerationCase>& info) { return info.param.Name; });

// The numbers must differ both for new bitmaps and after each has gone through the same SetSize. A
// counter kept per bitmap and starting from a fixed value would give equal numbers at both points,
// and a control that swapped one bitmap for another could then miss the change.
TEST(BitmapGeneration, NoTwoBitmapsShareANumber)
{
    TBitmap a;
    TBitmap b;
    EXPECT_NE(a.Generation(), b.Generation());
    a.SetSize(5, 5);
    b.SetSize(5, 5);
    EXPECT_NE(a.Generation(), b.Generation());
}

}  // namespace

}  // namespace torvane
