// Text at a device scale is set by the device font's own advances and kerning: the
// picture of a string without kerning pairs is the string drawn by the font at the device
// size on a scale-1 canvas, glyph for glyph and gap for gap, with the string starting
// where the classic text starts; a kerned pair sits closer by the font's kerning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "tests/case_name.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

constexpr int kFontHeight = -13;
constexpr TPoint kAt{3, 2};

struct TTextCase {
    const char* Text;
    double Scale;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << '"' << c.Text << "\" at scale " << c.Scale; }

constexpr const char* kFormFont = "MS Sans Serif";

void UseFont(TCanvas& canvas, int height, const char* font = kFormFont)
{
    canvas.Font().SetName(font);
    canvas.Font().SetHeight(height);
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsClear);
}

using TInk = std::set<std::pair<int, int>>;

TInk InkOf(const TPictureCanvas& p)
{
    TInk ink;
    for (int y = 0; y < p.Bitmap.Height(); ++y)
        for (int x = 0; x < p.Bitmap.Width(); ++x)
            if (p.At(x, y) != kBackground)
                ink.insert({x, y});
    return ink;
}

// The ink moved so that its first pixel (leftmost, then topmost) is at the origin.
TInk FromFirst(const TInk& ink, std::pair<int, int>& first)
{
    first = {1 << 30, 1 << 30};
    for (const auto& [x, y] : ink)
        first = std::min(first, std::pair{x, y});
    TInk moved;
    for (const auto& [x, y] : ink)
        moved.insert({x - first.first, y - first.second});
    return moved;
}

// The text drawn with the test font at kAt on a canvas of `scale`: its ink moved so that
// its first pixel is the origin, where that pixel was, and the text's logical width.
struct TNativeText {
    TInk Ink;
    std::pair<int, int> First;
    int LogicalWidth = 0;
};

TNativeText NativeText(const std::string& text, double scale, TTextAnchor anchor = taLeft, const char* font = kFormFont)
{
    TPictureCanvas native(90, 24, scale);
    UseFont(native.Canvas, kFontHeight, font);
    native.Canvas.SetTextAnchor(anchor);
    native.Canvas.TextOut(kAt.X, kAt.Y, text);
    TNativeText drawn;
    drawn.Ink = FromFirst(InkOf(native), drawn.First);
    drawn.LogicalWidth = native.Canvas.TextWidth(text);
    return drawn;
}

// Anchored at its centre, the text is `ink` again, and the centre of its run of `run`
// device pixels (whose first ink pixel lies `inkFromPen` right of its pen) stays at the
// logical cell's within half a logical pixel.
void ExpectCentredOnTheCell(const std::string& text, double scale, const TInk& ink, int inkFromPen, int run,
                            const char* font = kFormFont)
{
    const TNativeText centred = NativeText(text, scale, taCentre, font);
    EXPECT_EQ(centred.Ink, ink);
    const double centre = centred.First.first - inkFromPen + run / 2.0;
    EXPECT_LE(std::abs(centre - (kAt.X + centred.LogicalWidth / 2.0) * scale), scale / 2)
        << "device run " << run << ", logical run " << centred.LogicalWidth << " x " << scale;
}

class DeviceTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(DeviceTextTest, IsTheDeviceFontsStringStartingAtTheLogicalPen)
{
    const std::string text = GetParam().Text;
    const double scale = GetParam().Scale;
    const TNativeText native = NativeText(text, scale);

    // The same string from the font at the device size, drawn on a scale-1 canvas.
    TPictureCanvas device(DeviceLength(90, scale), DeviceLength(24, scale));
    UseFont(device.Canvas, static_cast<int>(std::lround(kFontHeight * scale)));
    const TPoint pen{10, 10};
    device.Canvas.TextOut(pen.X, pen.Y, text);
    const int deviceWidth = device.Canvas.TextWidth(text);
    std::pair<int, int> deviceFirst;
    const TInk deviceInk = FromFirst(InkOf(device), deviceFirst);
    ASSERT_FALSE(deviceInk.empty());
    // Every glyph and every gap between neighbours as the device font sets them.
    EXPECT_EQ(native.Ink, deviceInk);
    // The pen starts on the device edge of the logical position, as the classic text's does.
    const int penX = native.First.first - (deviceFirst.first - pen.X);
    EXPECT_LE(std::abs(penX - DeviceEdge(kAt.X, scale)), scale / 2);
    ExpectCentredOnTheCell(text, scale, deviceInk, deviceFirst.first - pen.X, deviceWidth);
}

// clang-format off
const TTextCase kTexts[] = {
    {"slider", 1.5}, {"slider", 2}, {"slider", 3},
    {"mouse", 1.5},  {"mouse", 2},  {"mouse", 3},
    {"-100.0", 1.5}, {"-100.0", 2}, {"-100.0", 3},
    {"Amp 12", 2},   {"km/h", 3},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, DeviceTextTest, ::testing::ValuesIn(kTexts), [](const auto& info) {
    return case_name::Of(std::string(info.param.Text) + " x" + case_name::OfNumber(info.param.Scale));
});

// DejaVu Sans, which stands in for our forms' fonts, keeps its kerning in a 'kern' table,
// in units of its 2048-unit em; Nimbus Sans keeps its kerning only in its GPOS table, in
// units of a 1000-unit em.
struct TPairCase {
    const char* Font;
    double UnitsPerEm;
    const char* Pair;
    int KerningUnits;  // the font's kerning of the pair
    double Scale;
};

void PrintTo(const TPairCase& c, std::ostream* os)
{
    *os << '"' << c.Pair << "\" in " << c.Font << " (kerned by " << c.KerningUnits << " of " << c.UnitsPerEm
        << " units) at scale " << c.Scale;
}

// The ink of the text drawn with the font at `scale` times kFontHeight on a scale-1
// canvas at `pen`.
TInk DeviceInk(const std::string& text, double scale, TPoint pen, const char* font)
{
    TPictureCanvas device(DeviceLength(60, scale), DeviceLength(24, scale));
    UseFont(device.Canvas, static_cast<int>(std::lround(kFontHeight * scale)), font);
    device.Canvas.TextOut(pen.X, pen.Y, text);
    return InkOf(device);
}

TInk Moved(const TInk& ink, int dx, int dy)
{
    TInk moved;
    for (const auto& [x, y] : ink)
        moved.insert({x + dx, y + dy});
    return moved;
}

class DeviceKerningTest : public ::testing::TestWithParam<TPairCase> {};

// The second glyph is found where the pair's picture is the two glyphs of the device font
// exactly; its distance from where the first glyph's advance alone would put it is the
// kerning, within the device pixel it is rounded to. At scale 1 text stays classic: no kerning.
TEST_P(DeviceKerningTest, SetsTheSecondGlyphCloserByTheFontsKerning)
{
    const std::string pair = GetParam().Pair;
    const double scale = GetParam().Scale;
    const char* font = GetParam().Font;
    const double kerning =
        scale == 1 ? 0 : GetParam().KerningUnits * std::lround(-kFontHeight * scale) / GetParam().UnitsPerEm;
    const TNativeText native = NativeText(pair, scale, taLeft, font);

    // Both glyphs drawn alone from the same pen, moved so that the first one's first pixel
    // is the origin: the second then lies one unkerned advance to the right of it.
    const TPoint pen{10, 10};
    std::pair<int, int> first;
    const TInk firstInk = FromFirst(DeviceInk(pair.substr(0, 1), scale, pen, font), first);
    const TInk secondInk = Moved(DeviceInk(pair.substr(1), scale, pen, font), -first.first, -first.second);
    TPictureCanvas measure(1, 1);
    UseFont(measure.Canvas, static_cast<int>(std::lround(kFontHeight * scale)), font);
    const TInk unkerned = Moved(secondInk, measure.Canvas.TextWidth(pair.substr(0, 1)), 0);

    std::optional<int> found;
    for (int shift = -20; shift <= 20 && !found; ++shift) {
        TInk both = firstInk;
        both.merge(Moved(unkerned, shift, 0));
        if (both == native.Ink)
            found = shift;
    }
    ASSERT_TRUE(found) << "the pair is not the device font's two glyphs side by side";
    EXPECT_LE(std::abs(*found - kerning), scale == 1 ? 0 : 1) << "moved " << *found << ", kerning " << kerning;
    EXPECT_LE(std::abs(native.First.first - first.first + pen.X - DeviceEdge(kAt.X, scale)), scale / 2)
        << "the pair starts at the logical pen";
    ExpectCentredOnTheCell(pair, scale, native.Ink, first.first - pen.X, measure.Canvas.TextWidth(pair) + *found, font);
}

// clang-format off
const TPairCase kPairs[] = {
    {kFormFont, 2048, "To", -348, 2}, {kFormFont, 2048, "To", -348, 1.5}, {kFormFont, 2048, "To", -348, 3},
    {kFormFont, 2048, "To", -348, 1},
    {kFormFont, 2048, "AV", -131, 2}, {kFormFont, 2048, "AV", -131, 3},
    {kFormFont, 2048, "Yo", -272, 2},
    {kFormFont, 2048, "Vo", -159, 1.5},
    {"Nimbus Sans", 1000, "To", -91, 2}, {"Nimbus Sans", 1000, "To", -91, 3},
    {"Nimbus Sans", 1000, "AV", -71, 1.5}, {"Nimbus Sans", 1000, "LT", -105, 3},
    {"Nimbus Sans", 1000, "To", -91, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pairs, DeviceKerningTest, ::testing::ValuesIn(kPairs), [](const auto& info) {
    const std::string font = info.param.Font == kFormFont ? "" : std::string(info.param.Font) + " ";
    return case_name::Of(font + info.param.Pair + " x" + case_name::OfNumber(info.param.Scale));
});

}  // namespace

}  // namespace torvane
