// Every needle shape drawn by the renderer against the same shape worked out here from
// its definition: the polygon in the needle's own frame, turned and placed by the test's
// own arithmetic and tested pixel by pixel with the test's own inside rule. A pixel well
// inside the needle (more than the rounding of a vertex and the pen's half width) must
// show the body colour, one well inside the shadow and away from the needle the shadow's,
// and one well outside both neither. Aliased and smooth, at several device scales.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "rgba_png.h"
#include "temp_dir.h"
#include "tests/case_name.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

struct TVec {
    double X = 0;
    double Y = 0;
};
using TPolygonF = std::vector<TVec>;

constexpr TColor kBody = 0xFF00FF;    // magenta: nothing else on the dial has it
constexpr TColor kShadow = 0x00FFFF;  // yellow
constexpr double kValue = 37;         // on 0..100 of a 270-degree dial: up and to the left
constexpr double kMargin = 1.6;       // logical pixels: a vertex's rounding and the pen's half width

struct TShapeCase {
    std::string Name;
    TNeedleShape Shape = nsArrow;
    int Tail = 0;
    int ShadowDx = 0;
    int ShadowDy = 0;
    double Scale = 1;
    bool Antialiased = false;
};

void PrintTo(const TShapeCase& c, std::ostream* out)
{
    *out << c.Name << " tail " << c.Tail << " shadow " << c.ShadowDx << ',' << c.ShadowDy << " scale " << c.Scale
         << (c.Antialiased ? " smooth" : " aliased");
}

// A curved blade, wider on its left, with a round counterweight drawn in the path itself.
const char* const kPath = "M 0 -4 C 30 -10 70 -3 100 0 C 70 3 30 5 0 4 Q -12 0 0 -4 Z";

// The picture of an image needle: 64 x 12, opaque body colour in rows 2..9, the rest transparent.
constexpr int kImageWidth = 64;
constexpr int kImageHeight = 12;
constexpr int kPivotX = 4;
constexpr int kPivotY = 6;

TVec Bezier(TVec p0, TVec p1, TVec p2, TVec p3, double t)
{
    const double u = 1 - t;
    return {u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
            u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y};
}

// kPath in needle units, each curve cut into many more pieces than the renderer uses.
TPolygonF PathByHand()
{
    TPolygonF p;
    const auto cubic = [&p](TVec a, TVec b, TVec c, TVec d) {
        for (int i = 1; i <= 64; ++i)
            p.push_back(Bezier(a, b, c, d, i / 64.0));
    };
    p.push_back({0, -4});
    cubic({0, -4}, {30, -10}, {70, -3}, {100, 0});
    cubic({100, 0}, {70, 3}, {30, 5}, {0, 4});
    // The quadratic as the cubic of the same curve.
    const TVec q0{0, 4}, q1{-12, 0}, q2{0, -4};
    cubic(q0, {q0.X + 2.0 / 3 * (q1.X - q0.X), q0.Y + 2.0 / 3 * (q1.Y - q0.Y)},
          {q2.X + 2.0 / 3 * (q1.X - q2.X), q2.Y + 2.0 / 3 * (q1.Y - q2.Y)}, q2);
    return p;
}

// The needle's polygons in its own frame, in pixels (x along the needle, y to its right).
std::vector<TPolygonF> ShapeInFrame(const TShapeCase& c, double len)
{
    const double tail = -c.Tail * len / 100;
    const double t = 8 / 2.0;   // Thickness 8
    const double h = 12 / 2.0;  // HeadSize 12
    switch (c.Shape) {
    case nsLine: return {{{tail, -t}, {len, -t}, {len, t}, {tail, t}}};
    case nsTapered: return {{{len, 0}, {0, -t}, {tail, -t}, {tail, t}, {0, t}}};
    case nsTriangle: return {{{len, 0}, {tail, -h}, {tail, h}}};
    case nsPath: {
        std::vector<TPolygonF> out;
        if (c.Tail > 0)
            out.push_back({{0, t}, {0, -t}, {tail, -t}, {tail, t}});
        TPolygonF p = PathByHand();
        for (TVec& v : p)
            v = {v.X * len / 100, v.Y * len / 100};
        out.push_back(p);
        return out;
    }
    case nsImage: {
        // The opaque rows, from the pivot pixel's centre.
        const double left = -kPivotX - 0.5, right = left + kImageWidth;
        const double top = 2 - kPivotY - 0.5, bottom = 10 - kPivotY - 0.5;
        return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    }
    default: return {};
    }
}

bool Inside(const TPolygonF& p, TVec q)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].Y > q.Y) != (p[j].Y > q.Y) && q.X < (p[j].X - p[i].X) * (q.Y - p[i].Y) / (p[j].Y - p[i].Y) + p[i].X)
            in = !in;
    return in;
}

double DistanceToEdges(const TPolygonF& p, TVec q)
{
    double best = 1e300;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double ex = p[i].X - p[j].X, ey = p[i].Y - p[j].Y;
        const double len2 = ex * ex + ey * ey;
        double t = len2 > 0 ? ((q.X - p[j].X) * ex + (q.Y - p[j].Y) * ey) / len2 : 0;
        t = std::fmax(0, std::fmin(1, t));
        best = std::fmin(best, std::hypot(q.X - (p[j].X + t * ex), q.Y - (p[j].Y + t * ey)));
    }
    return best;
}

bool FarFromBox(const TPolygonF& p, TVec q)
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const TVec& v : p) {
        left = std::fmin(left, v.X);
        right = std::fmax(right, v.X);
        top = std::fmin(top, v.Y);
        bottom = std::fmax(bottom, v.Y);
    }
    return q.X < left - 2 * kMargin || q.X > right + 2 * kMargin || q.Y < top - 2 * kMargin ||
           q.Y > bottom + 2 * kMargin;
}

// Where a point is: -1 well outside every polygon, 1 well inside one, 0 near an edge.
int Where(const std::vector<TPolygonF>& polygons, TVec q)
{
    int where = -1;
    for (const TPolygonF& p : polygons) {
        if (FarFromBox(p, q))
            continue;
        if (DistanceToEdges(p, q) <= kMargin)
            where = std::max(where, 0);
        else if (Inside(p, q))
            return 1;
    }
    return where;
}

class NeedleShapesTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(NeedleShapesTest, DrawsTheShapeWorkedOutFromItsDefinition)
{
    const TShapeCase c = GetParam();
    TTempDir dir;
    TMeterModel model;
    model.SetSize(300, 240);
    model.SetMeterLayout(mlCirc270);
    model.SetMeterMinValue(0);
    model.SetMeterMaxValue(100);
    model.SetThresholdHigh(100);
    model.SetScaleVisible(false);
    model.SetScaleBkVisible(false);
    model.SetAnchorCovered(false);
    model.SetColorBakG(clWhite);
    model.SetAntialiased(c.Antialiased);
    TNeedleLayout& n = model.NeedleLayout();
    n.SetShape(c.Shape);
    n.SetThickness(8);
    n.SetHeadSize(12);
    n.SetTailLength(c.Tail);
    n.SetColorBody(kBody);
    n.SetColorOutline(kBody);
    n.SetShadowColor(kShadow);
    n.SetShadowDx(c.ShadowDx);
    n.SetShadowDy(c.ShadowDy);
    n.SetPath(kPath);
    if (c.Shape == nsImage) {
        std::vector<TRgba> pixels(kImageWidth * kImageHeight);
        for (int y = 2; y < 10; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                pixels[static_cast<std::size_t>(y * kImageWidth + x)] = {255, 0, 255, 255};
        const std::string file = dir.File("needle.png");
        WriteBytes(file, RgbaPngBytes(kImageWidth, kImageHeight, pixels));
        n.SetImage(file);
        n.SetPivotX(kPivotX);
        n.SetPivotY(kPivotY);
    }
    model.SetValue(kValue);

    TBitmap picture;
    picture.SetScale(c.Scale);
    TMeterRenderer renderer;
    renderer.RenderTo(model, picture);

    const TDialGeometry& g = model.Geometry();
    const double len = 100 * (g.ScaleRadius - 4) / 100;
    const double theta = static_cast<double>(model.ScaleMap().Angle(kValue)) * M_PI / 180;
    std::vector<TPolygonF> needle = ShapeInFrame(c, len);
    std::vector<TPolygonF> shadow = needle;
    for (auto* polygons : {&needle, &shadow})
        for (TPolygonF& p : *polygons)
            for (TVec& v : p) {
                const double x = g.DialCenterX + v.X * std::cos(theta) + v.Y * std::sin(theta);
                const double y = g.DialCenterY - v.X * std::sin(theta) + v.Y * std::cos(theta);
                const bool moved = polygons == &shadow;
                v = {x - (moved ? c.ShadowDx : 0), y - (moved ? c.ShadowDy : 0)};
            }
    const bool hasShadow = c.ShadowDx != 0 || c.ShadowDy != 0;
    const std::uint32_t body = ColorToPixel(kBody);
    const std::uint32_t shade = ColorToPixel(kShadow);
    int bodyChecked = 0, shadowChecked = 0, outsideChecked = 0, wrong = 0;
    std::string firstWrong;
    // Only the dial window: the rims cover the needle beyond it.
    const int rimSide = model.RimSide(), rimTop = model.RimTop(), rimBottom = model.RimBottom();
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const TVec q{(x + 0.5) / c.Scale - 0.5, (y + 0.5) / c.Scale - 0.5};
            if (q.X < rimSide + 2 || q.X > model.Width() - rimSide - 3 || q.Y < rimTop + 2 ||
                q.Y > model.Height() - rimBottom - 3)
                continue;
            const std::uint32_t pixel = picture.PixelWord(x, y);
            const int inNeedle = Where(needle, q);
            const int inShadow = hasShadow ? Where(shadow, q) : -1;
            std::string fault;
            if (inNeedle == 1) {
                ++bodyChecked;
                if (pixel != body)
                    fault = "body";
            } else if (inNeedle == -1 && inShadow == 1) {
                ++shadowChecked;
                if (pixel != shade)
                    fault = "shadow";
            } else if (inNeedle == -1 && inShadow == -1) {
                ++outsideChecked;
                if (pixel == body || pixel == shade)
                    fault = "outside";
            }
            if (!fault.empty() && wrong++ == 0)
                firstWrong = fault + " at device " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(wrong, 0) << firstWrong;
    EXPECT_GT(bodyChecked, 40 * c.Scale * c.Scale);
    EXPECT_GT(outsideChecked, 1000);
    if (hasShadow) {
        EXPECT_GT(shadowChecked, 10);
    }
}

std::string ShapeCaseName(const ::testing::TestParamInfo<TShapeCase>& info)
{
    const TShapeCase& c = info.param;
    return c.Name + "_tail" + std::to_string(c.Tail) + "_shadow" + std::to_string(c.ShadowDx) + "_" +
           std::to_string(c.ShadowDy) + "_scale" + case_name::OfNumber(c.Scale) +
           (c.Antialiased ? "_smooth" : "_aliased");
}

std::vector<TShapeCase> ShapeCases()
{
    const struct {
        std::string Name;
        TNeedleShape Shape;
    } shapes[] = {
        {"Line", nsLine}, {"Tapered", nsTapered}, {"Triangle", nsTriangle}, {"Path", nsPath}, {"Image", nsImage}};
    const struct {
        double Scale;
        bool Antialiased;
    } surfaces[] = {{1, false}, {1, true}, {2, false}, {1.5, true}};
    std::vector<TShapeCase> cases;
    for (const auto& s : shapes)
        for (const auto& f : surfaces)
            cases.push_back({s.Name, s.Shape, s.Shape == nsImage ? 0 : 20, 0, 0, f.Scale, f.Antialiased});
    for (const auto& s : shapes)
        cases.push_back({s.Name, s.Shape, 0, 10, 8, 1, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, NeedleShapesTest, ::testing::ValuesIn(ShapeCases()), ShapeCaseName);

}  // namespace

}  // namespace torvane
