// A canvas on a bitmap of a device scale above 1 rasterises at device resolution: logical
// edges land on rounded device edges (boxes tile without gaps at 1.5), a one-pixel pen
// is `scale` pixels wide, pixels read and written are blocks, bitmaps of scale 1 are
// enlarged and bitmaps of the surface's scale copied, and a control's origin and clip
// are mapped on the surface. Pictures are device pixels: '.' white, '#' pen, 'o' brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

struct TScaledCase {
    const char* Name;
    double Scale;
    int Width, Height;  // logical
    std::function<void(TCanvas&)> Draw;
    std::string Expected;
};

void PrintTo(const TScaledCase& c, std::ostream* os)
{
    *os << c.Name << " at scale " << c.Scale << " on " << c.Width << " x " << c.Height << " logical pixels";
}

class CanvasAtScale : public ::testing::TestWithParam<TScaledCase> {};

TEST_P(CanvasAtScale, DrawsTheDevicePixels)
{
    const TScaledCase& c = GetParam();
    TPictureCanvas p(c.Width, c.Height, c.Scale);
    c.Draw(p.Canvas);
    EXPECT_EQ(p.Picture(), c.Expected);
}

void DrawBitmapOfScale(TCanvas& canvas, double scale, int width, int height)
{
    TBitmap source;
    source.SetScale(scale);
    source.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<std::uint32_t*>(source.ScanLine(y))[x] =
                ColorToPixel((x + y) % 2 ? kPenColor : kBrushColor);
    canvas.Draw(1, 0, source);
}

const TScaledCase kCases[] = {
    {"RectangleOutlineIsTwoPixelsWide", 2, 4, 3, [](TCanvas& k) { k.Rectangle(0, 0, 4, 3); },
     Rows({"########", "########", "##oooo##", "##oooo##", "########", "########"})},
    {"RectangleAtOneAndAHalf", 1.5, 4, 4, [](TCanvas& k) { k.Rectangle(0, 0, 4, 4); },
     // Edges 0, 1, 3, 4, 6: the outline's blocks are 1 and 2 pixels wide.
     Rows({"######", "#ooo##", "#ooo##", "#ooo##", "######", "######"})},
    {"HorizontalLineCoversTheBlocksUpToItsEnd", 2, 4, 3,
     [](TCanvas& k) {
         k.MoveTo(0, 1);
         k.LineTo(3, 1);
     },
     Rows({"........", "........", "######..", "######..", "........", "........"})},
    {"VerticalLineUpwards", 2, 3, 3,
     [](TCanvas& k) {
         k.MoveTo(1, 2);
         k.LineTo(1, 0);
     },
     Rows({"......", "......", "..##..", "..##..", "..##..", "..##.."})},
    {"DiagonalLineStepsByDevicePixels", 2, 4, 4,
     [](TCanvas& k) {
         k.MoveTo(0, 0);
         k.LineTo(4, 2);
     },
     // Each column holds the two pixels within one of the line through the centres
     // (1, 1) and (9, 5); the end block's columns 8 and 9 are left out.
     Rows({"##......", "####....", "..####..", "....####", "......##", "........", "........", "........"})},
    {"BoxesMeetWithoutGapAtOneAndAHalf", 1.5, 3, 2,
     [](TCanvas& k) {
         k.FillRect(Rect(0, 0, 1, 2));
         k.Brush().SetColor(kPenColor);
         k.FillRect(Rect(1, 0, 3, 2));
     },
     Rows({"o###", "o###", "o###"})},
    {"SetPixelFillsTheBlock", 2, 3, 2, [](TCanvas& k) { k.SetPixel(1, 1, kPenColor); },
     Rows({"......", "......", "..##..", "..##.."})},
    {"BitmapOfScale1IsEnlarged", 2, 4, 2, [](TCanvas& k) { DrawBitmapOfScale(k, 1, 2, 1); },
     Rows({"..oo##..", "..oo##..", "........", "........"})},
    {"BitmapOfTheSurfaceScaleIsCopied", 2, 4, 2, [](TCanvas& k) { DrawBitmapOfScale(k, 2, 4, 2); },
     Rows({"..o#o#..", "..#o#o..", "........", "........"})},
    {"ControlOriginAndClipAreMappedOnTheSurface", 1.5, 4, 2,
     [](TCanvas& k) {
         k.SetSurface(k.Surface(), {1, 0}, Rect(0, 0, 2, 1));
         k.FillRect(Rect(-5, -5, 50, 50));
     },
     // Surface edges 0, 1, 3, 4, 6: the control covers logical columns 1 and 2, row 0.
     Rows({".ooo..", "......", "......"})},
};

INSTANTIATE_TEST_SUITE_P(Operations, CanvasAtScale, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TScaledCase>& info) {
                             return std::string(info.param.Name);
                         });

// Antialiased, a picture enlarged with SRCCOPY blends between its pixels; aliased, or
// combined by AND, it keeps them whole.
TEST(CanvasAtScale, EnlargedBitmapsAreFilteredWhenAntialiased)
{
    TBitmap source;
    source.SetSize(2, 1);
    reinterpret_cast<std::uint32_t*>(source.ScanLine(0))[0] = ColorToPixel(kPenColor);
    reinterpret_cast<std::uint32_t*>(source.ScanLine(0))[1] = ColorToPixel(kBrushColor);
    auto draw = [&](bool antialiased, TCopyMode mode) {
        TPictureCanvas p(4, 1, 2);
        p.Bitmap.SetAntialiased(antialiased);
        p.Canvas.SetCopyMode(mode);
        p.Canvas.StretchDraw(Rect(0, 0, 4, 1), source);
        return p.Picture();
    };
    EXPECT_EQ(draw(false, SRCCOPY), Rows({"####oooo", "####oooo"}));
    EXPECT_EQ(draw(true, SRCCOPY), Rows({"##????oo", "##????oo"}));
    EXPECT_EQ(draw(true, SRCAND), Rows({"####oooo", "####oooo"}));
}

// Where a pointer on a device pixel lands: the logical pixel whose block holds it, also
// left of and above the surface (a captured drag).
TEST(CanvasAtScale, EveryDevicePixelBelongsToTheBlockOfItsLogicalPixel)
{
    for (double scale = 1; scale <= 4; scale += 0.25)
        for (std::int64_t d = -40; d < 400; ++d) {
            const std::int64_t x = LogicalPixelOf(d, scale);
            ASSERT_LE(DeviceEdge(x, scale), d) << "device " << d << " at scale " << scale;
            ASSERT_LT(d, DeviceEdge(x + 1, scale)) << "device " << d << " at scale " << scale;
        }
}

TEST(CanvasAtScale, PixelsReadsTheBlockUnderTheLogicalPixel)
{
    TPictureCanvas p(3, 2, 2);
    p.Canvas.SetPixel(2, 1, kPenColor);
    EXPECT_EQ(p.Canvas.Pixel(2, 1), kPenColor);
    EXPECT_EQ(p.Canvas.Pixel(1, 1), kBackground);
    EXPECT_EQ(p.Canvas.Pixel(3, 1), -1);
}

// The recorder speaks in logical coordinates at every scale.
TEST(CanvasAtScale, RecordsTheLogicalCalls)
{
    auto record = [](double scale) {
        TPictureCanvas p(10, 10, scale);
        std::string lines;
        p.Canvas.SetRecorder([&](std::string_view line) { (lines += line) += '\n'; });
        p.Canvas.Rectangle(1, 2, 8, 9);
        p.Canvas.TextOut(1, 1, "Ag");
        p.Canvas.TextWidth("Ag");
        return lines;
    };
    EXPECT_EQ(record(2.5), record(1));
}

}  // namespace

}  // namespace torvane

namespace torvane {

namespace {

struct TInkBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;  // half-open
    int Height() const { return Bottom - Top; }
    int Width() const { return Right - Left; }
};

TInkBox InkOf(const TPictureCanvas& p)
{
    TInkBox box;
    for (int y = 0; y < p.Bitmap.Height(); ++y)
        for (int x = 0; x < p.Bitmap.Width(); ++x)
            if (p.At(x, y) != kBackground) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

TPictureCanvas& WriteText(TPictureCanvas& p, const std::string& text)
{
    p.Canvas.Font().SetName("MS Sans Serif");
    p.Canvas.Font().SetHeight(-13);
    p.Canvas.Font().SetColor(clBlack);
    p.Canvas.Brush().SetStyle(bsClear);
    p.Canvas.TextOut(3, 2, text);
    return p;
}

// 2 x 2 blocks of the picture that are neither all ink nor all background: a glyph merely
// enlarged has none.
int MixedBlocks(const TPictureCanvas& p)
{
    int mixed = 0;
    for (int y = 0; y + 1 < p.Bitmap.Height(); y += 2)
        for (int x = 0; x + 1 < p.Bitmap.Width(); x += 2) {
            const int ink = (p.At(x, y) != kBackground) + (p.At(x + 1, y) != kBackground) +
                            (p.At(x, y + 1) != kBackground) + (p.At(x + 1, y + 1) != kBackground);
            mixed += ink > 0 && ink < 4;
        }
    return mixed;
}

TEST(CanvasTextAtScale, GlyphsAreTwiceAsTallAtScale2AndRenderedAtThatSize)
{
    for (const char* text : {"0.0", "-100.0", "kPa", "Hg", "W"}) {
        SCOPED_TRACE(text);
        TPictureCanvas classic(60, 20), native(60, 20, 2);
        const TInkBox one = InkOf(WriteText(classic, text));
        const TInkBox two = InkOf(WriteText(native, text));
        ASSERT_GT(one.Height(), 0);
        // Within one logical pixel (two device pixels): hinting rounds each size apart.
        EXPECT_NEAR(two.Height(), 2 * one.Height(), 2);
        EXPECT_NEAR(two.Top, 2 * one.Top, 2);
        EXPECT_NEAR(two.Left, 2 * one.Left, 2);
        EXPECT_GT(MixedBlocks(native), 0);
    }
}

}  // namespace

}  // namespace torvane
