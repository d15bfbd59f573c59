// The canvas leaves out every operation that cannot reach its drawable area, whatever
// the caller does: such an operation is still recorded and still moves the pen, but it
// neither touches the surface nor changes a pixel that drawing it would have changed.
// And each surface is drawn by the rasteriser of its scale and antialiasing as they are
// at the time of the call.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/host_graphics/canvas_fixture.h"

namespace torvane {

namespace {

using TDraw = std::function<void(TCanvas&)>;

struct TShapeCase {
    const char* Name;
    TDraw Draw;
};

void PrintTo(const TShapeCase& c, std::ostream* os) { *os << c.Name; }

// A small picture with pixels of two colours, so that enlarging and filtering show.
const TBitmap& Picture()
{
    static TBitmap picture;
    if (picture.Empty()) {
        picture.SetSize(3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                reinterpret_cast<std::uint32_t*>(picture.ScanLine(y))[x] = (x + y) % 2 ? 0x00C08040u : 0x00204080u;
    }
    return picture;
}

// Shapes within a 24 x 24 logical plane, each reaching to its edges in a different way:
// diagonals and their pen bands, curves and their fringes, glyphs overhanging their cell.
const TShapeCase kShapes[] = {
    {"Lines",
     [](TCanvas& k) {
         k.MoveTo(4, 3);
         k.LineTo(19, 12);
         k.LineTo(6, 20);
         k.LineTo(6, 8);
     }},
    {"Rectangle", [](TCanvas& k) { k.Rectangle(5, 4, 18, 19); }},
    {"FillRect", [](TCanvas& k) { k.FillRect(Rect(5, 4, 18, 19)); }},
    {"Ellipse", [](TCanvas& k) { k.Ellipse(4, 5, 20, 19); }},
    {"Arc", [](TCanvas& k) { k.Arc(4, 5, 20, 19, 20, 0, 0, 20); }},
    {"Pie", [](TCanvas& k) { k.Pie(4, 5, 20, 19, 20, 20, 0, 0); }},
    {"Polygon",
     [](TCanvas& k) {
         const TPoint points[] = {{4, 12}, {12, 3}, {20, 11}, {14, 20}, {11, 7}, {6, 18}};
         k.Polygon(points);
     }},
    {"ItalicText",
     [](TCanvas& k) {
         k.Font().SetHeight(-20);
         k.Font().SetStyle({fsItalic, fsUnderline});
         k.TextOut(3, 2, "jWf");
     }},
    {"Draw", [](TCanvas& k) { k.Draw(7, 9, Picture()); }},
    {"StretchDraw", [](TCanvas& k) { k.StretchDraw(Rect(17, 18, 5, 6), Picture()); }},
    {"SetPixel", [](TCanvas& k) { k.SetPixel(11, 13, kPenColor); }},
};

// The kinds of surface, each drawn by its own rasteriser.
struct TSurfaceKind {
    double Scale;
    bool Antialiased;
};

void PrintTo(const TSurfaceKind& k, std::ostream* os)
{
    *os << "scale " << k.Scale << (k.Antialiased ? " antialiased" : " aliased");
}

std::string NameOf(const TSurfaceKind& k)
{
    return "Scale" + case_name::OfNumber(k.Scale) + (k.Antialiased ? "Antialiased" : "Aliased");
}

const TSurfaceKind kKinds[] = {{1, false}, {1.5, false}, {2, false}, {1, true}, {1.5, true}, {2, true}};

constexpr int kPlane = 24;

// A canvas on a kPlane x kPlane logical white surface of the kind.
struct TKindCanvas : TPictureCanvas {
    explicit TKindCanvas(const TSurfaceKind& kind) : TPictureCanvas(kPlane, kPlane, kind.Scale)
    {
        Bitmap.SetAntialiased(kind.Antialiased);
    }
};

class CanvasCulling : public ::testing::TestWithParam<std::tuple<TShapeCase, TSurfaceKind>> {};

// Through a clip one logical pixel wide, at every column and every row of the plane, a
// shape changes exactly the pixels of the whole shape inside that strip: a shape left out
// where it would have reached the strip (a pen band, a fringe, an overhanging glyph)
// shows as a strip missing its pixels.
TEST_P(CanvasCulling, ClipStripsSeeExactlyTheWholeShape)
{
    const auto& [shape, kind] = GetParam();
    TKindCanvas whole(kind);
    shape.Draw(whole.Canvas);
    ASSERT_NE(whole.PixelsOf(kBackground).size(),
              static_cast<std::size_t>(whole.Bitmap.Width()) * static_cast<std::size_t>(whole.Bitmap.Height()));
    TKindCanvas strip(kind);
    for (int vertical = 0; vertical < 2; ++vertical)
        for (int at = -1; at <= kPlane; ++at) {
            const TRect clip = vertical ? Rect(at, 0, at + 1, kPlane) : Rect(0, at, kPlane, at + 1);
            strip.Clear(kBackground);
            strip.Canvas.SetSurface(&strip.Bitmap, {}, clip);
            strip.Canvas.Pen().SetColor(kPenColor);
            strip.Canvas.Brush().SetColor(kBrushColor);
            strip.Canvas.Font() = TFont();
            shape.Draw(strip.Canvas);
            const std::int64_t left = DeviceEdge(clip.Left, kind.Scale), right = DeviceEdge(clip.Right, kind.Scale);
            const std::int64_t top = DeviceEdge(clip.Top, kind.Scale), bottom = DeviceEdge(clip.Bottom, kind.Scale);
            for (int y = 0; y < strip.Bitmap.Height(); ++y)
                for (int x = 0; x < strip.Bitmap.Width(); ++x) {
                    const bool inside = x >= left && x < right && y >= top && y < bottom;
                    ASSERT_EQ(strip.At(x, y), inside ? whole.At(x, y) : kBackground)
                        << (vertical ? "column " : "row ") << at << ", device pixel " << x << "," << y;
                }
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasCulling,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + NameOf(std::get<1>(info.param));
                         });

class CanvasCulledOperation : public ::testing::TestWithParam<std::tuple<TShapeCase, TSurfaceKind>> {};

// Far from a small clip, an operation is recorded as it would be drawn, and the surface
// is left as it was: not converted, its pixels not even opened for writing (Generation
// stays). Drawn inside the clip, the same operation does change the surface.
TEST_P(CanvasCulledOperation, IsRecordedButLeavesTheSurfaceUntouched)
{
    const auto& [shape, kind] = GetParam();
    TKindCanvas reference(kind);
    std::vector<std::string> drawnLines;
    reference.Canvas.SetRecorder([&](std::string_view line) { drawnLines.emplace_back(line); });
    shape.Draw(reference.Canvas);

    TKindCanvas far(kind);
    far.Bitmap.SetPixelFormat(pf24bit);
    std::vector<std::string> culledLines;
    far.Canvas.SetSurface(&far.Bitmap, {-200, -200}, Rect(200, 200, 202, 202));
    far.Canvas.SetRecorder([&](std::string_view line) { culledLines.emplace_back(line); });
    const std::uint64_t before = far.Bitmap.Generation();
    shape.Draw(far.Canvas);
    EXPECT_EQ(far.Bitmap.Generation(), before);
    EXPECT_EQ(far.Bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(culledLines, drawnLines);
    EXPECT_EQ(far.Canvas.PenPos(), reference.Canvas.PenPos());

    far.Canvas.SetSurface(&far.Bitmap);
    shape.Draw(far.Canvas);
    EXPECT_NE(far.Bitmap.Generation(), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasCulledOperation,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::Values(kKinds[0], kKinds[2], kKinds[5])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + NameOf(std::get<1>(info.param));
                         });

// A surface whose scale or antialiasing changes after its canvas drew is drawn from then
// on as a new canvas would draw it.
struct TSurfaceChange {
    TSurfaceKind From;
    TSurfaceKind To;
};

void PrintTo(const TSurfaceChange& c, std::ostream* os)
{
    PrintTo(c.From, os);
    *os << " to ";
    PrintTo(c.To, os);
}

class CanvasSurfaceChange : public ::testing::TestWithParam<TSurfaceChange> {};

TEST_P(CanvasSurfaceChange, DrawsAsANewCanvasOfTheNewKind)
{
    const TSurfaceChange& change = GetParam();
    TKindCanvas changed(change.From);
    changed.Canvas.Ellipse(2, 2, 20, 20);
    changed.Bitmap.SetScale(change.To.Scale);
    changed.Bitmap.SetAntialiased(change.To.Antialiased);
    changed.Bitmap.SetSize(DeviceLength(kPlane, change.To.Scale), DeviceLength(kPlane, change.To.Scale));
    changed.Clear(kBackground);
    TKindCanvas fresh(change.To);
    for (TCanvas* canvas : {&changed.Canvas, &fresh.Canvas}) {
        canvas->MoveTo(3, 4);
        canvas->LineTo(20, 15);
        canvas->Pie(4, 5, 20, 19, 20, 20, 0, 0);
    }
    EXPECT_EQ(changed.Picture(), fresh.Picture());
    for (int y = 0; y < changed.Bitmap.Height(); ++y)
        for (int x = 0; x < changed.Bitmap.Width(); ++x)
            ASSERT_EQ(changed.At(x, y), fresh.At(x, y)) << x << "," << y;
}

const TSurfaceChange kChanges[] = {
    {{1, false}, {2, false}}, {{2, false}, {1, false}}, {{1.5, false}, {2, false}},
    {{1, false}, {1, true}},  {{1, true}, {1, false}},  {{2, true}, {2, false}},
};

INSTANTIATE_TEST_SUITE_P(Changes, CanvasSurfaceChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return NameOf(info.param.From) + "_to_" + NameOf(info.param.To); });

}  // namespace

}  // namespace torvane
