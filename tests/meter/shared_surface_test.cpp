// Two meters side by side on one surface, each with its own renderer, as on a dashboard:
// a value write of one redraws only its changed boxes although the other drew on the
// surface since, but whatever else drew over the meter's picture makes it copy the whole
// picture again. The surface must always equal the one of renderers without shortcuts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/case_name.h"
#include "tests/meter/paint_difference.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

constexpr int kMeterWidth = 200;
constexpr int kMeterHeight = 150;
constexpr int kStrip = 20;  // below the meters, nobody's

// Meter A at (0, 0) and meter B at (200, 0), logical pixels; A's canvas may clip it.
struct TSharedSurface {
    TBitmap Surface;
    TMeterModel A, B;
    TMeterRenderer RendererA, RendererB;
    TCanvas CanvasA, CanvasB;
    const TPoint OriginB{kMeterWidth, 0};

    TSharedSurface(double scale, bool antialiased, bool shortcuts, std::optional<TRect> clipA)
    {
        Surface.SetScale(scale);
        Surface.SetSize(DeviceLength(2 * kMeterWidth, scale), DeviceLength(kMeterHeight + kStrip, scale));
        for (TMeterModel* m : {&A, &B}) {
            m->SetSize(kMeterWidth, kMeterHeight);
            m->SetAntialiased(antialiased);
            m->SetScaleBkVisible(true);
        }
        RendererA.PaintShortcuts = RendererB.PaintShortcuts = shortcuts;
        CanvasA.SetSurface(&Surface, {}, clipA);
        CanvasB.SetSurface(&Surface, OriginB);
        RendererA.Paint(A, CanvasA);
        RendererB.Paint(B, CanvasB, {}, {OriginB});
    }
    void WriteA(double value)
    {
        A.SetValue(value);
        RendererA.Paint(A, CanvasA, {}, {{}, true});
    }
    void WriteB(double value)
    {
        B.SetValue(value);
        RendererB.Paint(B, CanvasB, {}, {OriginB, true});
    }
};

// The renderer's last repaint copied its meter's whole picture.
bool WholeCopy(const TMeterRenderer& renderer)
{
    return std::vector<TRect>(renderer.ChangedRects().begin(), renderer.ChangedRects().end()) ==
           std::vector<TRect>{{0, 0, kMeterWidth, kMeterHeight}};
}

struct TForeignCase {
    std::string Name;
    bool WholeCopy;  // A's next value write must copy its whole picture
    std::function<void(TBitmap&)> Draw;
};

void PrintTo(const TForeignCase& c, std::ostream* out)
{
    *out << c.Name << (c.WholeCopy ? ": meter A copies its whole picture" : ": meter A keeps to its boxes");
}

void Fill(TBitmap& surface, const TRect& r)
{
    surface.Canvas().Brush().SetColor(clFuchsia);
    surface.Canvas().FillRect(r);
}

// Meter A's canvas is clipped to the surface's top 100 rows in every case, so that a
// drawing below them lies on A's box but not under its picture (and a copy of A's picture
// taken to reach past its box would meet B's). None of these drawings meets the boxes A's
// needle and readout redraw: an answer that ignored where the drawing fell would leave it
// on the surface.
// clang-format off
const TForeignCase kForeign[] = {
    {"OnlyTheNeighbourDrew", false, [](TBitmap&) {}},
    {"DrawingOverACorner", true, [](TBitmap& s) { Fill(s, {3, 3, 40, 25}); }},
    {"DrawingOverOnePixel", true, [](TBitmap& s) { Fill(s, {199, 99, 200, 100}); }},
    {"DrawingBesideIt", false, [](TBitmap& s) { Fill(s, {200, 0, 260, 150}); }},
    {"DrawingBelowIt", false, [](TBitmap& s) { Fill(s, {0, 150, 400, 170}); }},
    {"DrawingOutsideItsClip", false, [](TBitmap& s) { Fill(s, {3, 100, 40, 150}); }},
    {"WriteThroughTheRawView", true, [](TBitmap& s) { s.ScanLine(s.Height() - 1)[0] = 1; }},
};
// clang-format on

struct TSharedCase {
    const TForeignCase* Foreign;
    double Scale;
    bool Antialiased;
};

void PrintTo(const TSharedCase& c, std::ostream* out)
{
    PrintTo(*c.Foreign, out);
    *out << ", scale " << c.Scale << (c.Antialiased ? " antialiased" : "");
}

std::vector<TSharedCase> SharedCases()
{
    std::vector<TSharedCase> cases;
    for (const TForeignCase& f : kForeign)
        for (const auto& [scale, smooth] : {std::pair{1.0, false}, std::pair{2.0, true}, std::pair{1.5, false}})
            cases.push_back({&f, scale, smooth});
    return cases;
}

class SharedSurfaceRepaint : public ::testing::TestWithParam<TSharedCase> {};

TEST_P(SharedSurfaceRepaint, ForeignDrawingOverAMeterMakesItCopyItsWholePicture)
{
    const TSharedCase& c = GetParam();
    const TRect clipA{0, 0, 2 * kMeterWidth, 100};
    TSharedSurface fast(c.Scale, c.Antialiased, true, clipA);
    TSharedSurface plain(c.Scale, c.Antialiased, false, clipA);
    for (TSharedSurface* s : {&fast, &plain}) {
        s->WriteA(0.2);
        s->WriteB(0.3);
        s->WriteA(0.25);  // the second time A finds B drew: the surface tracks its changes from now on
        s->WriteB(0.35);
        s->WriteA(0.27);
        s->WriteB(0.37);
    }
    ASSERT_FALSE(WholeCopy(fast.RendererB)) << "the neighbour's repaints alone must leave the shortcut";
    ASSERT_FALSE(WholeCopy(fast.RendererA)) << "the neighbour's repaints alone must leave the shortcut";
    for (TSharedSurface* s : {&fast, &plain}) {
        c.Foreign->Draw(s->Surface);
        s->WriteB(0.7);
        s->WriteA(0.3);
    }
    EXPECT_EQ(WholeCopy(fast.RendererA), c.Foreign->WholeCopy);
    EXPECT_EQ(Difference(fast.Surface, plain.Surface), "");
    for (TSharedSurface* s : {&fast, &plain})
        s->WriteB(0.75);
    EXPECT_FALSE(WholeCopy(fast.RendererB)) << "meter A's copy must leave meter B's picture alone";
    EXPECT_EQ(Difference(fast.Surface, plain.Surface), "");
}

INSTANTIATE_TEST_SUITE_P(Drawings, SharedSurfaceRepaint, ::testing::ValuesIn(SharedCases()),
                         [](const ::testing::TestParamInfo<TSharedCase>& info) {
                             const TSharedCase& c = info.param;
                             return c.Foreign->Name + "_Scale" + case_name::OfNumber(c.Scale) +
                                    (c.Antialiased ? "Smooth" : "");
                         });

}  // namespace

}  // namespace torvane
