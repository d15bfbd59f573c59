// Transparent bitmaps: every operation composites premultiplied source over, clNone draws
// nothing, and a picture drawn over nothing and then laid over a colour is the picture
// drawn on that colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <png.h>
#include <string>
#include <vector>

#include "tests/host_graphics/canvas_fixture.h"
#include "torvane/host/graphics/alpha_pixels.h"

namespace torvane {

namespace {

// How the surface draws: classic, at a device scale with whole pixels, or by coverage.
struct TSurfaceMode {
    // Ends up in test names, where a dot is not allowed, hence Smooth1_5 for a scale of 1.5.
    const char* Name;
    // Device pixels per drawing unit; the drawings below use the same coordinates at any scale.
    double Scale;
    bool Antialiased;
};

// At a scale of 1.5 odd coordinates fall between device pixels, for instance 1 at 1.5, which
// whole-number scales cannot show.
constexpr TSurfaceMode kModes[] = {{"Classic", 1, false},
                                   {"Scale2", 2, false},
                                   {"Smooth", 1, true},
                                   {"Smooth1_5", 1.5, true}};

struct TDrawCase {
    const char* Name;
    void (*Draw)(TCanvas& canvas);
    bool Soft;  // has edges that coverage smooths (boxes have device edges and stay sharp)
};

// Colours carry over from call to call: the pie and the triangle are drawn with the red pen of the
// line and the lime brush. The shapes overlap on purpose of the checks below, so smoothed edges
// land on pixels that are already painted as well as on empty ones.
void Shapes(TCanvas& c)
{
    c.Pen().SetColor(clNavy);
    c.Brush().SetColor(clYellow);
    c.Ellipse(2, 2, 17, 13);
    c.Pen().SetColor(clRed);
    c.MoveTo(1, 14);
    c.LineTo(19, 3);
    c.Brush().SetColor(clLime);
    c.Pie(8, 1, 19, 12, 19, 6, 8, 1);
    const TPoint triangle[] = {{3, 13}, {10, 8}, {6, 14}};
    c.Polygon(triangle);
}

// The clear brush keeps the text from filling the box behind it, so the glyph edges meet whatever
// lay there before.
void Text(TCanvas& c)
{
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clMaroon);
    c.Font().SetHeight(-13);
    c.TextOut(1, 1, "Wg8");
}

// Sets no pen colour, so the outline of the rectangle uses the pen the canvas starts with. The
// surfaces being compared must therefore start from the same canvas state.
void BoxesAndPixels(TCanvas& c)
{
    c.Brush().SetColor(clTeal);
    c.Rectangle(1, 1, 9, 7);
    c.FillRect({11, 2, 18, 12});
    c.SetPixel(3, 12, clPurple);
}

constexpr TDrawCase kDrawings[] = {{"Shapes", Shapes, true},
                                   {"Text", Text, true},
                                   {"BoxesAndPixels", BoxesAndPixels, false}};

struct TAlphaCase {
    TSurfaceMode Mode;
    TDrawCase Drawing;
};

void PrintTo(const TAlphaCase& c, std::ostream* os) { *os << c.Drawing.Name << " on " << c.Mode.Name; }

// Pairs the four modes with the three drawings, twelve cases in all.
std::vector<TAlphaCase> AlphaCases()
{
    std::vector<TAlphaCase> cases;
    for (const TSurfaceMode& mode : kModes)
        for (const TDrawCase& drawing : kDrawings)
            cases.push_back({mode, drawing});
    return cases;
}

// A 20 x 15 surface in the mode, cleared to `background` (transparent: nothing at all).
struct TModeSurface {
    TBitmap Bitmap;

    // A transparent surface gets no fill and relies on a newly sized bitmap holding zero words.
    // The bitmap is sized in device pixels, 40 x 30 at scale 2, while the fill below stays in
    // drawing units.
    TModeSurface(const TSurfaceMode& mode, bool transparent, TColor background = clWhite)
    {
        Bitmap.SetScale(mode.Scale);
        Bitmap.SetAntialiased(mode.Antialiased);
        Bitmap.SetAlphaFormat(transparent ? afPremultiplied : afIgnored);
        Bitmap.SetSize(DeviceLength(20, mode.Scale), DeviceLength(15, mode.Scale));
        if (!transparent) {
            Bitmap.Canvas().Brush().SetColor(background);
            Bitmap.Canvas().FillRect({0, 0, 20, 15});
            // Takes the background colour out of the brush again, so that a drawing starts with
            // the same tools on an opaque surface as on a transparent one.
            Bitmap.Canvas().RestoreDefaults(&Bitmap);
        }
    }
    // Takes device pixels, not drawing units, and does not check them. Alpha is in the top byte.
    std::uint32_t Word(int x, int y) const { return reinterpret_cast<const std::uint32_t*>(Bitmap.ScanLine(y))[x]; }
};

class TransparentSurface : public ::testing::TestWithParam<TAlphaCase> {};

// Pixels stay valid premultiplied words (no colour byte above alpha), untouched pixels
// stay transparent, aliased drawing writes only opaque pixels and coverage leaves
// partial alpha along edges.
TEST_P(TransparentSurface, KeepsPremultipliedPixels)
{
    TModeSurface s(GetParam().Mode, true);
    GetParam().Drawing.Draw(s.Bitmap.Canvas());
    int transparent = 0, opaque = 0, partial = 0;
    for (int y = 0; y < s.Bitmap.Height(); ++y)
        for (int x = 0; x < s.Bitmap.Width(); ++x) {
            const std::uint32_t w = s.Word(x, y), a = w >> 24;
            // A premultiplied channel is colour times alpha, so it cannot exceed alpha: 0x80800000
            // is valid, 0x80FF0000 is not.
            ASSERT_LE(std::max({(w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF}), a)
                << std::hex << w << " at (" << std::dec << x << ", " << y << ")";
            // Counts whole words of zero, so a pixel with no alpha but some colour would not pass
            // as untouched.
            transparent += w == 0;
            opaque += a == 255;
            partial += a > 0 && a < 255;
        }
    // Lower bounds that show the drawing painted something and left part of the surface free;
    // without them an empty or flooded surface could pass.
    EXPECT_GT(transparent, 20);
    EXPECT_GT(opaque, 10);
    // Boxes on a smoothed surface meet neither branch, so their number of partial pixels is left
    // open. Whole-pixel modes must have none, whatever the drawing.
    if (GetParam().Mode.Antialiased && GetParam().Drawing.Soft) {
        EXPECT_GT(partial, 4);
    } else if (!GetParam().Mode.Antialiased) {
        EXPECT_EQ(partial, 0);
    }
}

// The picture drawn over nothing and laid over a colour by the "over" formula is the
// picture drawn on that colour, within one level a channel: no fringe of any colour.
TEST_P(TransparentSurface, LaidOverAColourGivesThePictureDrawnOnIt)
{
    // The last colour has three different channel values, so channels in the wrong order would
    // show, which white and black cannot reveal.
    for (const TColor background : {clWhite, clBlue, clBlack, TColor{0x3080C0}}) {
        TModeSurface over(GetParam().Mode, true), on(GetParam().Mode, false, background);
        GetParam().Drawing.Draw(over.Bitmap.Canvas());
        GetParam().Drawing.Draw(on.Bitmap.Canvas());
        const std::uint32_t b = ColorToPixel(background);
        for (int y = 0; y < on.Bitmap.Height(); ++y)
            for (int x = 0; x < on.Bitmap.Width(); ++x) {
                // The formula below multiplies by alpha itself, so the premultiplied word is first
                // turned back into straight colour. Using it as it is would apply alpha twice and
                // darken the edges.
                const std::uint32_t s = StraightWord(over.Word(x, y)), a = s >> 24, d = on.Word(x, y);
                // Goes through the three colour bytes and leaves out alpha, which the opaque
                // surface does not need to keep.
                for (int shift = 0; shift <= 16; shift += 8) {
                    // Adding 127 rounds the division by 255 to the nearest level. Channel 255 at
                    // alpha 128 over 0 gives (32640 + 127) / 255 = 128.
                    const int laid =
                        static_cast<int>(((s >> shift) & 0xFF) * a + ((b >> shift) & 0xFF) * (255 - a) + 127) / 255;
                    // One level of difference is allowed because premultiplying, dividing by alpha
                    // and blending each round on their own.
                    ASSERT_LE(std::abs(laid - static_cast<int>((d >> shift) & 0xFF)), 1)
                        << "(" << x << ", " << y << ") over " << std::hex << b << ": " << over.Word(x, y)
                        << " laid gives " << laid << " at shift " << std::dec << shift << ", drawn on it " << std::hex
                        << d;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, TransparentSurface, ::testing::ValuesIn(AlphaCases()), [](const auto& info) {
    return std::string(info.param.Drawing.Name) + "_" + info.param.Mode.Name;
});

// The lambdas in the table capture nothing, so they convert to this plain function pointer.
struct TNoneCase {
    const char* Name;
    void (*Draw)(TCanvas& canvas);
};

void PrintTo(const TNoneCase& c, std::ostream* os) { *os << c.Name; }

constexpr TNoneCase kNoneCases[] = {
    {"ShapesOfNoColour",
     [](TCanvas& c) {
         c.Pen().SetColor(clNone);
         c.Brush().SetColor(clNone);
         c.Rectangle(1, 1, 9, 7);
         c.Ellipse(2, 2, 17, 13);
         c.Pie(2, 2, 17, 13, 17, 7, 2, 2);
         const TPoint triangle[] = {{3, 13}, {10, 8}, {6, 14}};
         c.Polygon(triangle);
         // Covers the whole surface, so a fill that took clNone for a real colour would change it
         // everywhere.
         c.FillRect({0, 0, 20, 15});
     }},
    {"LinesAndArcsOfNoColour",
     [](TCanvas& c) {
         c.Pen().SetColor(clNone);
         c.MoveTo(1, 14);
         c.LineTo(19, 3);
         c.Arc(2, 2, 17, 13, 17, 7, 2, 2);
     }},
    {"ClearShapesOfNoColour",
     [](TCanvas& c) {
         c.Pen().SetColor(clNone);
         c.Brush().SetStyle(bsClear);
         c.Ellipse(2, 2, 17, 13);
         c.Rectangle(1, 1, 9, 7);
     }},
    {"TextAndPixelsOfNoColour",
     [](TCanvas& c) {
         c.Brush().SetStyle(bsClear);
         c.Font().SetColor(clNone);
         c.TextOut(1, 1, "Wg8");
         // The colour comes as an argument here, not from pen, brush or font, so it is a separate
         // way for clNone to get in.
         c.SetPixel(3, 3, clNone);
     }},
};

class NoColour : public ::testing::TestWithParam<TNoneCase> {};

TEST_P(NoColour, DrawsNothing)
{
    // Eight surfaces per case. The opaque ones start white and the transparent ones at zero, so
    // that paint in either of these values is noticed on the other kind.
    for (const TSurfaceMode& mode : kModes)
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(std::string(mode.Name) + (transparent ? ", transparent" : ", opaque"));
            TModeSurface s(mode, transparent);
            // Has to be a copy, because drawing changes the bitmap's own buffer. It spans stride
            // times height and so takes in any row padding.
            const std::vector<std::uint8_t> before(s.Bitmap.Bits(),
                                                   s.Bitmap.Bits() + s.Bitmap.RowStride() * s.Bitmap.Height());
            GetParam().Draw(s.Bitmap.Canvas());
            EXPECT_TRUE(std::equal(before.begin(), before.end(), std::as_const(s.Bitmap).Bits()));
        }
}

INSTANTIATE_TEST_SUITE_P(Operations, NoColour, ::testing::ValuesIn(kNoneCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A pen of no colour leaves a filled shape its fill alone; a brush of no colour leaves the
// outline, as a clear brush does.
TEST(NoColourPen, LeavesTheFillAndNoColourBrushTheOutline)
{
    TPictureCanvas fill(8, 6), expected(8, 6);
    fill.Canvas.Pen().SetColor(clNone);
    fill.Canvas.Rectangle(1, 1, 7, 5);
    // A rectangle outlined in its brush colour looks like plain fill. The two pictures match if
    // the fill also takes the edge that the missing pen would have covered.
    expected.Canvas.Pen().SetColor(kBrushColor);
    expected.Canvas.Rectangle(1, 1, 7, 5);
    EXPECT_EQ(fill.Picture(), expected.Picture());

    TPictureCanvas outline(8, 6), clear(8, 6);
    outline.Canvas.Brush().SetColor(clNone);
    outline.Canvas.Ellipse(0, 0, 8, 6);
    clear.Canvas.Brush().SetStyle(bsClear);
    clear.Canvas.Ellipse(0, 0, 8, 6);
    EXPECT_EQ(outline.Picture(), clear.Picture());
}

// One 4 x 1 bitmap of each kind, drawn onto one of each kind.
std::unique_ptr<TBitmap> Strip(TAlphaFormat alpha, std::initializer_list<std::uint32_t> words)
{
    auto b = std::make_unique<TBitmap>();
    b->SetAlphaFormat(alpha);
    b->SetSize(static_cast<int>(words.size()), 1);
    // The words are stored as given, without conversion, so a premultiplied strip needs
    // premultiplied values. The bitmap must have 32-bit pixels, as one word is written per pixel.
    std::copy(words.begin(), words.end(), reinterpret_cast<std::uint32_t*>(b->ScanLine(0)));
    return b;
}

// Returns the top byte too, so comparisons also cover alpha, and on afIgnored strips the byte that
// is expected to stay 0.
std::vector<std::uint32_t> Words(const TBitmap& b)
{
    const auto* row = reinterpret_cast<const std::uint32_t*>(b.ScanLine(0));
    return {row, row + b.Width()};
}

TEST(TransparentBlit, CopiesLaysOverAndCutsOutByTheCopyMode)
{
    using W = std::vector<std::uint32_t>;
    // Transparent, half-transparent red, opaque green and a quarter of white.
    const std::unique_ptr<TBitmap> layer = Strip(afPremultiplied, {0x00000000, 0x80800000, 0xFF00FF00, 0x40404040});
    {
        const std::unique_ptr<TBitmap> target = Strip(afPremultiplied, {0xFF0000FF, 0xFF0000FF, 0, 0x80000080});
        target->Canvas().Draw(0, 0, *layer);
        EXPECT_EQ(Words(*target), Words(*layer)) << "SRCCOPY replaces, alpha included";
    }
    {
        const std::unique_ptr<TBitmap> target = Strip(afPremultiplied, {0xFF0000FF, 0xFF0000FF, 0, 0x80000080});
        target->Canvas().SetCopyMode(SRCOVER);
        target->Canvas().Draw(0, 0, *layer);
        // Result = source + target * (255 - source alpha) / 255. For the second pixel, 255 * 127 /
        // 255 leaves blue 7F, and alpha is 80 + 7F = FF. For the fourth, 0x80 * 191 / 255 rounds
        // to 0x60, so alpha and blue become 40 + 60 = A0.
        EXPECT_EQ(Words(*target), (W{0xFF0000FF, 0xFF80007F, 0xFF00FF00, 0xA04040A0})) << "SRCOVER";
    }
    {
        const std::unique_ptr<TBitmap> target = Strip(afIgnored, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF});
        target->Canvas().Draw(0, 0, *layer);
        // With no alpha to store, the default copy mode blends here instead of replacing. In the
        // fourth pixel blue keeps 191 of 255 and gains 64, which makes FF again.
        EXPECT_EQ(Words(*target), (W{0x0000FF, 0x80007F, 0x00FF00, 0x4040FF})) << "over an opaque surface";
    }
    {
        const std::unique_ptr<TBitmap> target = Strip(afPremultiplied, {0, 0x80800000, 0, 0});
        target->Canvas().Draw(0, 0, *Strip(afIgnored, {0x123456, 0x000000, 0xFFFFFF, 0x010203}));
        // The source has 0 in its top bytes, yet its pixels arrive with alpha FF, black included,
        // and the half-transparent red below is replaced.
        EXPECT_EQ(Words(*target), (W{0xFF123456, 0xFF000000, 0xFFFFFFFF, 0xFF010203})) << "an opaque bitmap";
    }
    {
        // Cut out by the layer's alpha: kept, halved, cleared, three quarters kept.
        const std::unique_ptr<TBitmap> target =
            Strip(afPremultiplied, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0x80000080});
        target->Canvas().SetCopyMode(DSTOUT);
        target->Canvas().Draw(0, 0, *layer);
        // The target is scaled by 255 - source alpha, and the source colour plays no part: FF *
        // 127 / 255 = 7F, and 80 * 191 / 255 gives 60 in hexadecimal, for alpha and colour alike.
        EXPECT_EQ(Words(*target), (W{0xFF0000FF, 0x7F00007F, 0, 0x60000060})) << "DSTOUT";
    }
    {
        const std::unique_ptr<TBitmap> target = Strip(afIgnored, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF});
        target->Canvas().SetCopyMode(DSTOUT);
        target->Canvas().Draw(0, 0, *layer);
        // There is no alpha to cut away, so the surface is expected to stay as it was.
        EXPECT_EQ(Words(*target), (W{0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF})) << "DSTOUT on an opaque surface";
    }
    {
        // A mask (white keeps, black cuts) ANDed, then an image (black outside) ORed: the
        // cut-out is opaque, the rest keeps what lay below, transparent included.
        const std::unique_ptr<TBitmap> target = Strip(afPremultiplied, {0, 0x80800000, 0, 0x80800000});
        // The mask has to come before the image. It clears the fourth pixel's red first, so that
        // ORing blue gives pure blue and not a mix.
        target->Canvas().SetCopyMode(SRCAND);
        target->Canvas().Draw(0, 0, *Strip(afIgnored, {0xFFFFFF, 0xFFFFFF, 0, 0}));
        target->Canvas().SetCopyMode(SRCPAINT);
        target->Canvas().Draw(0, 0, *Strip(afIgnored, {0, 0, 0x00FF00, 0x0000FF}));
        EXPECT_EQ(Words(*target), (W{0, 0x80800000, 0xFF00FF00, 0xFF0000FF}));
    }
    {
        const std::unique_ptr<TBitmap> target = Strip(afPremultiplied, {0, 0});
        target->Canvas().SetCopyMode(SRCPAINT);
        target->Canvas().Draw(0, 0, *Strip(afIgnored, {0x00FF00, 0}));
        EXPECT_EQ(Words(*target), (W{0xFF00FF00, 0})) << "ORed alone: what it paints is opaque";
    }
}

// Files take straight alpha: colour / alpha, as image tools read RGBA.
TEST(TransparentPng, IsWrittenAsRgbaWithStraightAlpha)
{
    const std::unique_ptr<TBitmap> picture = Strip(afPremultiplied, {0, 0x80400000, 0xFF00FF00, 0x33331100});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "torvane-alpha-test.png";
    picture->SaveToPngFile(path.string());
    png_image png{};
    // libpng's simplified interface needs a zeroed structure with the version set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    // Must be read before the next assignment, which replaces the format found in the file by the
    // one wanted for output.
    EXPECT_TRUE(png.format & PNG_FORMAT_FLAG_ALPHA);
    png.format = PNG_FORMAT_RGBA;
    // The buffer size follows from the chosen format, so it is computed after that is set.
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr));
    std::filesystem::remove(path);
    // Colour is divided by alpha: 0x40 at alpha 0x80 is 64 * 255 / 128 = 127.5, rounded to 128. At
    // alpha 0x33, red 0x33 becomes 255 and green 0x11 becomes 17 * 255 / 51 = 85.
    EXPECT_EQ(rgba, (std::vector<png_byte>{0, 0, 0, 0, 128, 0, 0, 128, 0, 255, 0, 255, 255, 85, 0, 51}));
}

}  // namespace

}  // namespace torvane
