// Zooming a picture by a whole factor: every pixel becomes a sharp square of its colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

// A 3 x 2 picture whose six pixels all differ, so a pixel taken from a wrong neighbour shows.
void FillDistinct(TBitmap& bitmap)
{
    bitmap.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The factor runs from 1 at (0, 0) to 6 at (2, 1). The last word is 0x102030 * 6 =
            // 0x60C120: the blue byte overflows into green, yet the six words stay distinct and
            // the top byte stays zero.
            const std::uint32_t word = 0x102030u * (1 + x + 3 * y);
            // The offset of 4 bytes per pixel holds only while the bitmap is 32-bit, so a new
            // format must be set after filling, not before.
            std::memcpy(bitmap.ScanLine(y) + 4 * x, &word, 4);
        }
}

std::uint32_t Word(const TBitmap& bitmap, int x, int y) { return bitmap.PixelWord(x, y); }

struct ZoomCase {
    const char* name;
    TPixelFormat format;
    int factor;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name << " (factor " << c.factor << ")"; }

class ZoomedPicture : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomedPicture, EveryTargetPixelIsItsSourcePixel)
{
    const ZoomCase& c = GetParam();
    TBitmap source;
    FillDistinct(source);
    // Converting may alter colours, so the expected pixels below are read back from the converted
    // source and not from the words FillDistinct wrote.
    source.SetPixelFormat(c.format);
    TBitmap target;
    ZoomBitmap(source, c.factor, target);

    ASSERT_EQ(target.PixelFormat(), pf32bit);
    ASSERT_EQ(target.Width(), 3 * c.factor);
    ASSERT_EQ(target.Height(), 2 * c.factor);
    // Integer division maps each target square to one source pixel: with factor 3, columns 3 to 5
    // all give source column 1.
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            ASSERT_EQ(Word(target, x, y), Word(source, x / c.factor, y / c.factor)) << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Factors, ZoomedPicture,
                         ::testing::Values(ZoomCase{"OneIsACopy", pf32bit, 1}, ZoomCase{"Two", pf32bit, 2},
                                           ZoomCase{"Three", pf32bit, 3}, ZoomCase{"Four", pf32bit, 4},
                                           ZoomCase{"FiveBeyondTheUsualFactors", pf32bit, 5},
                                           ZoomCase{"PalettedSource", pf8bit, 2},
                                           ZoomCase{"TwentyFourBitSource", pf24bit, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomBitmap, ReplacesWhateverTheTargetHeld)
{
    TBitmap source;
    FillDistinct(source);
    TBitmap target;
    // The target starts with another format, a larger width and a smaller height, so anything kept
    // from it would show in the checks.
    target.SetPixelFormat(pf8bit);
    target.SetSize(50, 1);
    ZoomBitmap(source, 2, target);
    EXPECT_EQ(target.PixelFormat(), pf32bit);
    EXPECT_EQ(target.Width(), 6);
    EXPECT_EQ(target.Height(), 4);
    // The bottom-right target pixel: 5 / 2 = 2 and 3 / 2 = 1, the last source pixel.
    EXPECT_EQ(Word(target, 5, 3), Word(source, 2, 1));
}

TEST(ZoomBitmap, RefusesAFactorBelowOneAndAPictureTooLarge)
{
    TBitmap source;
    FillDistinct(source);
    TBitmap target;
    EXPECT_THROW(ZoomBitmap(source, 0, target), EInvalidGraphic);
    // Zoomed, this would be 600000000 x 20000. The width alone still fits an int, but the pixel
    // count is far beyond 32 bits.
    source.SetSize(30000, 1);
    EXPECT_THROW(ZoomBitmap(source, 20000, target), EInvalidGraphic);
}

// The zoomed picture may have as many pixels as any bitmap, not one more; the check
// needs no pixels, so a program can make it before drawing.
TEST(ZoomBitmap, FitsExactlyUpToTheBitmapLimit)
{
    // Both accepted sizes zoom to 16384 x 16384 = 268435456 pixels, exactly the limit. One more
    // source row or column, as in the two refusals, adds a whole strip of zoomed pixels and goes
    // over.
    EXPECT_NO_THROW(RequireZoomFits(8192, 8192, 2));
    EXPECT_NO_THROW(RequireZoomFits(4096, 4096, 4));
    EXPECT_THROW(RequireZoomFits(8192, 8193, 2), EInvalidGraphic);
    EXPECT_THROW(RequireZoomFits(4097, 4096, 4), EInvalidGraphic);
    try {
        // 65536 x 65536 is 2^32, which wraps to zero in 32-bit arithmetic, so a check that
        // multiplied in 32 bits would let it through.
        RequireZoomFits(16384, 16384, 4);
        ADD_FAILURE() << "a 65536 x 65536 picture was accepted";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "A picture of 16384 x 16384 pixels zoomed 4 times is too large");
    }
}

}  // namespace

}  // namespace torvane
