// The needle stage as recorded on the off-screen canvas: the seven-point outline of each
// needle, its shadow pass, the order of the two needles and the OnBeforeDrawNeedle claim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "torvane/host/graphics/canvas_recorder.h"
#include "paint_capture.h"
#include "tests/case_name.h"

namespace torvane {

namespace {

// The needle lines of one repaint: everything recorded before the cover's first rectangle.
TLines NeedleLines(TMeter& meter)
{
    const TLines all = RecordFromNeedleStage(meter);
    TLines lines = LinesUntil(all, 0, "Rectangle");
    // The cover sets its pen and brush colours right before its first rectangle.
    if (lines.size() >= 2)
        lines.resize(lines.size() - 2);
    return lines;
}

std::vector<std::string> Polygons(const TLines& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.starts_with("Polygon"))
            out.push_back(line);
    return out;
}

// The outline worked out afresh from the needle's definition, in extended precision: the
// tip rounded first, barbs and waist measured back from it, the offset taken off last.
std::vector<TPoint> NeedleByHand(const TNeedleLayout& n, double angle, double scaleRadius, int cx, int cy)
{
    const long double pi = 3.14159265358979323851L;
    const double base = scaleRadius - 4;
    const double len = static_cast<long double>(n.PercentNeedleLength()) * base * 0.01L;
    const long double theta = pi * angle / 180;
    const long double tx = std::nearbyint(cx + std::cos(theta) * len);
    const long double ty = std::nearbyint(cy - std::sin(theta) * len);
    const double h = n.HeadAngle() * pi / 180;
    const double e = std::sin(theta) * (n.Thickness() / 2.0L);
    const double f = std::cos(theta) * (n.Thickness() / 2.0L);
    const long double hs = n.HeadSize();
    const long double hm = n.HeadMidLeng();
    const long double cxl = cx;
    const long double cyl = cy;
    const auto pt = [&](long double x, long double y) {
        return TPoint{static_cast<int>(std::nearbyint(x)) - n.ShadowDx(),
                      static_cast<int>(std::nearbyint(y)) - n.ShadowDy()};
    };
    return {
        pt(tx - std::cos(theta + h / 2) * hs, ty + std::sin(theta + h / 2) * hs),
        pt(tx, ty),
        pt(tx - std::cos(theta - h / 2) * hs, ty + std::sin(theta - h / 2) * hs),
        pt(tx - e - std::cos(theta) * hm, ty - f + std::sin(theta) * hm),
        pt(cxl - e, cyl - f),
        pt(cxl + e, cyl + f),
        pt(tx + e - std::cos(theta) * hm, ty + f + std::sin(theta) * hm),
    };
}

std::vector<TPoint> Shifted(std::vector<TPoint> points, int dx, int dy)
{
    for (TPoint& p : points)
        p = {p.X + dx, p.Y + dy};
    return points;
}

std::vector<TPoint> MainNeedleByHand(const TMeter& meter)
{
    return NeedleByHand(meter.NeedleLayout(), static_cast<double>(meter.ValueToAngle(meter.Value())),
                        meter.ScaleRadius(), meter.DialCenterX(), meter.DialCenterY());
}

TEST(NeedleStage, TheDefaultNeedleAtZeroPointsStraightUpWithItsShaftCollapsed)
{
    auto meter = MakeDemoMeter();
    ASSERT_EQ(meter->Value(), 0.0);
    const TLines lines = NeedleLines(*meter);
    const TLines expected = {
        "Brush.Style bsSolid",
        "Pen.Color $00000000",
        "Brush.Color $00C0C0C0",
        "Polygon 157 39 152 20 147 39 152 40 152 114 152 114 152 40",
    };
    EXPECT_EQ(lines, expected);

    const std::vector<TPoint> points = PolygonPoints(lines.back());
    EXPECT_EQ(points, MainNeedleByHand(*meter));
    EXPECT_EQ(points[3], points[6]) << "the waist collapses with Thickness 0";
    EXPECT_EQ(points[4], points[5]) << "so does the foot at the dial centre";
    EXPECT_EQ(points[4], (TPoint{152, 114}));
}

struct NeedleCase {
    double value;
    int thickness;
    int headAngle;
    int headSize;
    int headMidLeng;
    int percent;
    const char* polygon = nullptr;  // worked out independently, for a few rows
};

void PrintTo(const NeedleCase& c, std::ostream* os)
{
    *os << "value " << c.value << ", thickness " << c.thickness << ", head angle " << c.headAngle << ", head size "
        << c.headSize << ", mid length " << c.headMidLeng << ", length " << c.percent << "%";
}

class NeedleOutline : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(NeedleOutline, FollowsTheRoundedTip)
{
    const NeedleCase c = GetParam();
    auto meter = MakeDemoMeter();
    TNeedleLayout& n = meter->NeedleLayout();
    n.SetThickness(c.thickness);
    n.SetHeadAngle(c.headAngle);
    n.SetHeadSize(c.headSize);
    n.SetHeadMidLeng(c.headMidLeng);
    n.SetPercentNeedleLength(c.percent);
    meter->SetValue(c.value);
    const std::vector<std::string> polygons = Polygons(NeedleLines(*meter));
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(PolygonPoints(polygons[0]), MainNeedleByHand(*meter));
    if (c.polygon) {
        EXPECT_EQ(polygons[0], c.polygon);
    }
}

// The by-hand outline shares the meter's value-to-angle mapping; the literal outlines of
// three rows (angles 172.5, 33.75 and -35 degrees) hold without it.
INSTANTIATE_TEST_SUITE_P(
    Table, NeedleOutline,
    ::testing::Values(
        NeedleCase{0, 0, 30, 20, 20, 100},
        NeedleCase{-66, 6, 40, 15, 25, 80, "Polygon 92 101 77 104 90 111 101 110 152 117 152 111 102 104"},
        NeedleCase{45, 5, 90, 12, 8, 60, "Polygon 197 95 199 83 187 81 191 85 151 112 153 116 194 90"},
        NeedleCase{100, 3, 180, 10, 10, 100, "Polygon 223 176 229 168 235 160 222 161 153 113 151 115 220 163"},
        NeedleCase{-120, 8, 0, 20, 30, 50}, NeedleCase{120, 1, 30, 20, 20, 0}, NeedleCase{30, 7, 60, 25, 40, 100},
        NeedleCase{-20, 4, 20, 30, 5, 33}),
    [](const auto& info) { return "Value" + case_name::OfNumber(info.param.value); });

TEST(NeedleStage, AThickNeedleHasTwoSeparateFeetAcrossTheCentre)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetThickness(6);
    const std::vector<TPoint> points = PolygonPoints(Polygons(NeedleLines(*meter)).at(0));
    // Straight up: E = 3, F = 0 (to within the extended cos of pi/2).
    EXPECT_EQ(points[4], (TPoint{149, 114}));
    EXPECT_EQ(points[5], (TPoint{155, 114}));
    EXPECT_EQ(points[3], (TPoint{149, 40}));
    EXPECT_EQ(points[6], (TPoint{155, 40}));
}

TEST(NeedleStage, AShadowThreeLeftAndTwoUpIsDrawnFirstInTheShadowColour)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetShadowDx(3);
    meter->NeedleLayout().SetShadowDy(2);
    const TLines lines = NeedleLines(*meter);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Brush.Style bsSolid");
    EXPECT_EQ(lines[1], "Pen.Color $00808080");
    EXPECT_EQ(lines[2], "Brush.Color $00808080");
    EXPECT_EQ(lines[3], "Polygon 154 37 149 18 144 37 149 38 149 112 149 112 149 38");
    EXPECT_EQ(lines[4], "Pen.Color $00000000");
    EXPECT_EQ(lines[5], "Brush.Color $00C0C0C0");
    EXPECT_EQ(lines[6], "Polygon 157 39 152 20 147 39 152 40 152 114 152 114 152 40");
    EXPECT_EQ(PolygonPoints(lines[3]), Shifted(PolygonPoints(lines[6]), -3, -2));
}

TEST(NeedleStage, AnOffsetInOneDirectionAloneStillDrawsAShadow)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetShadowDy(-4);
    meter->SetValue(45);
    const std::vector<std::string> polygons = Polygons(NeedleLines(*meter));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(PolygonPoints(polygons[0]), Shifted(PolygonPoints(polygons[1]), 0, 4));
    EXPECT_EQ(PolygonPoints(polygons[1]), Shifted(MainNeedleByHand(*meter), 0, -4));
}

TEST(NeedleStage, SecondaryShadowAndBodyComeBeforeTheMainNeedles)
{
    auto meter = MakeDemoMeter();
    TNeedleLayout& sec = meter->NeedleLayoutSec();
    sec.SetVisible(true);
    sec.SetShadowDx(2);
    sec.SetShadowDy(1);
    sec.SetShadowColor(clNavy);
    sec.SetColorBody(clLime);
    sec.SetColorOutline(clRed);
    sec.SetThickness(4);
    meter->NeedleLayout().SetShadowDx(-1);
    meter->NeedleLayout().SetShadowDy(3);
    meter->SetValueSec(-66);
    meter->SetValue(45);

    const TLines lines = NeedleLines(*meter);
    ASSERT_EQ(lines.size(), 13u);
    const std::vector<std::string> colours = {lines[1], lines[2], lines[4],  lines[5],
                                              lines[7], lines[8], lines[10], lines[11]};
    EXPECT_EQ(colours,
              (std::vector<std::string>{"Pen.Color $00800000", "Brush.Color $00800000", "Pen.Color $000000FF",
                                        "Brush.Color $0000FF00", "Pen.Color $00808080", "Brush.Color $00808080",
                                        "Pen.Color $00000000", "Brush.Color $00C0C0C0"}));
    const std::vector<TPoint> secBody =
        NeedleByHand(sec, static_cast<double>(meter->ValueToAngle(-66)), meter->ScaleRadius(), 152, 114);
    EXPECT_EQ(PolygonPoints(lines[3]), Shifted(secBody, 0, 0));
    EXPECT_EQ(PolygonPoints(lines[6]), Shifted(secBody, 2, 1));
    EXPECT_EQ(PolygonPoints(lines[12]), Shifted(MainNeedleByHand(*meter), -1, 3));
    EXPECT_EQ(PolygonPoints(lines[9]), MainNeedleByHand(*meter));
}

TEST(NeedleStage, AHiddenSecondaryNeedleDrawsNeitherBodyNorShadow)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayoutSec().SetShadowDx(3);
    meter->SetValueSec(-66);
    ASSERT_FALSE(meter->NeedleLayoutSec().Visible());
    const std::vector<std::string> polygons = Polygons(NeedleLines(*meter));
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(PolygonPoints(polygons[0]), MainNeedleByHand(*meter));
}

TEST(NeedleStage, TheMainNeedleIgnoresItsVisibleFlag)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetVisible(false);
    EXPECT_EQ(Polygons(NeedleLines(*meter)).size(), 1u);
}

TEST(NeedleStage, AHookThatClaimsTheNeedlesLeavesTheCanvasToTheCover)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayoutSec().SetVisible(true);
    meter->NeedleLayout().SetShadowDx(3);
    const TLines lines = RecordFromNeedleStage(*meter, true);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Pen.Color $FF00000F") << "the cover is the next thing drawn";
    for (const auto& line : lines) {
        EXPECT_FALSE(line.starts_with("Polygon")) << line;
        EXPECT_NE(line, "Brush.Style bsSolid") << "the brush stays clear until the cover sets a colour";
    }
}

TEST(NeedleStage, TheHookIsGivenNeedleDrawnFalseAndTheOffScreenCanvas)
{
    auto meter = MakeDemoMeter();
    int calls = 0;
    meter->OnBeforeDrawNeedle = [&](TObject* sender, TCanvas& canvas, bool& needleDrawn) {
        ++calls;
        EXPECT_EQ(sender, meter.get());
        EXPECT_NE(&canvas, &meter->Canvas());
        EXPECT_FALSE(needleDrawn);
        needleDrawn = true;  // a stale True must not reach the next repaint
    };
    meter->Paint();
    meter->Paint();
    EXPECT_EQ(calls, 2);
}

TEST(NeedleStage, ZeroLengthPutsTheTipOnTheCentreAndTheHeadBehindIt)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetPercentNeedleLength(0);
    const std::vector<TPoint> points = PolygonPoints(Polygons(NeedleLines(*meter)).at(0));
    EXPECT_EQ(points[1], (TPoint{152, 114}));
    EXPECT_EQ(points[0], (TPoint{157, 133}));
    EXPECT_EQ(points[2], (TPoint{147, 133}));
    EXPECT_EQ(points[3], (TPoint{152, 134}));
}

TEST(NeedleStage, AZeroHeadAngleFoldsBothBarbsOntoTheAxis)
{
    auto meter = MakeDemoMeter();
    meter->NeedleLayout().SetHeadAngle(0);
    const std::vector<TPoint> points = PolygonPoints(Polygons(NeedleLines(*meter)).at(0));
    EXPECT_EQ(points[0], points[2]);
    EXPECT_EQ(points[0], (TPoint{152, 40}));
}

TEST(NeedleStage, ARadiusBelowFourTurnsTheNeedleAwayFromItsValue)
{
    TMeter meter(nullptr);
    meter.SetMeterLayout(mlCirc180);
    meter.SetRimTop(0);
    meter.SetRimBottom(0);
    meter.SetBounds(0, 0, 200, 19);  // HB = 19 - 16 = 3
    ASSERT_EQ(meter.ScaleRadius(), 3.0);
    ASSERT_EQ(meter.DialCenterY(), 11);
    ASSERT_EQ(meter.ValueToAngle(meter.Value()), 180) << "the value at the left end of the scale";
    const std::vector<TPoint> points = PolygonPoints(Polygons(NeedleLines(meter)).at(0));
    EXPECT_EQ(points, MainNeedleByHand(meter));
    EXPECT_EQ(points[1], (TPoint{101, 11})) << "a length of -1 points right, away from the value";
}

TEST(NeedleStage, TheTwoEndsOfAThreeQuarterScale)
{
    auto meter = MakeDemoMeter();
    meter->SetMeterLayout(mlCirc270);
    meter->SetValue(-120);
    const TPoint atMin = PolygonPoints(Polygons(NeedleLines(*meter)).at(0))[1];
    meter->SetValue(120);
    const TPoint atMax = PolygonPoints(Polygons(NeedleLines(*meter)).at(0))[1];
    const int cx = meter->DialCenterX();
    const int cy = meter->DialCenterY();
    EXPECT_LT(atMin.X, cx);
    EXPECT_GT(atMin.Y, cy);
    EXPECT_GT(atMax.X, cx);
    EXPECT_GT(atMax.Y, cy);
    EXPECT_EQ(atMin.X - cx, cx - atMax.X);
}

}  // namespace

}  // namespace torvane
