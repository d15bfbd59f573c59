// Shapes at device resolution: lines as bands of the pen's device width, polygons and
// ellipse regions by pixel centres. The classic one-pixel rasterisers stay as they are
// for scale 1; these draw what a canvas of a larger scale asks for.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

// PixelEdge, with positions held within a range that int64 and the clip comparisons take
// (far beyond any surface).
std::int64_t Edge(double v) { return v == v ? PixelEdge(std::clamp(v, -1e12, 1e12)) : 0; }

}  // namespace

void RasterBand(const TRasterTarget& target, TPointF p0, TPointF p1, double width, std::uint32_t pixel)
{
    const double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
    if ((dx == 0 && dy == 0) || target.Clip.Empty())
        return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double half = width / 2;
    // Along the major axis: the positions the band covers, in increasing order.
    const double major0 = xMajor ? p0.X : p0.Y, major1 = xMajor ? p1.X : p1.Y;
    const double minor0 = xMajor ? p0.Y : p0.X;
    const double slope = xMajor ? dy / dx : dx / dy;
    const bool forward = major1 > major0;
    const std::int64_t first = forward ? Edge(major0 - half) : Edge(major1 + half);
    const std::int64_t last = forward ? Edge(major1 - half) : Edge(major0 + half);
    const TRect& clip = target.Clip;
    const std::int64_t lo = std::max<std::int64_t>(first, xMajor ? clip.Left : clip.Top);
    const std::int64_t hi = std::min<std::int64_t>(last, xMajor ? clip.Right : clip.Bottom);
    if (slope == 0) {
        // A level or upright band is one box: every step across is the same.
        const std::int64_t a = Edge(minor0 - half), b = Edge(minor0 + half);
        if (xMajor)
            target.FillBox(lo, a, hi, b, pixel);
        else
            target.FillBox(a, lo, b, hi, pixel);
        return;
    }
    for (std::int64_t i = lo; i < hi; ++i) {
        const double across = minor0 + (static_cast<double>(i) + 0.5 - major0) * slope;
        const std::int64_t a = Edge(across - half), b = Edge(across + half);
        if (xMajor) {
            const std::int64_t top = std::max<std::int64_t>(a, clip.Top),
                               bottom = std::min<std::int64_t>(b, clip.Bottom);
            for (std::int64_t y = top; y < bottom; ++y)
                *target.At(i, y) = pixel;
        } else {
            target.FillSpan(i, a, b, pixel);
        }
    }
}

void RasterPolygonFillF(const TRasterTarget& target, std::span<const TPointF> points, TFillRule rule,
                        std::uint32_t pixel)
{
    if (points.size() < 3 || target.Clip.Empty())
        return;
    double top = points[0].Y, bottom = points[0].Y;
    for (const TPointF& p : points) {
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    const std::int64_t row0 = std::max<std::int64_t>(Edge(top), target.Clip.Top);
    const std::int64_t row1 = std::min<std::int64_t>(Edge(bottom), target.Clip.Bottom);
    struct TCrossing {
        double X;
        int Direction;
    };
    thread_local std::vector<TCrossing> crossings;  // storage kept between calls
    for (std::int64_t row = row0; row < row1; ++row) {
        const double y = static_cast<double>(row) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPointF p = points[i], q = points[(i + 1) % points.size()];
            if (p.Y == q.Y)
                continue;
            const bool down = q.Y > p.Y;
            const double y0 = down ? p.Y : q.Y, y1 = down ? q.Y : p.Y;
            if (y < y0 || y >= y1)
                continue;
            crossings.push_back({p.X + (y - p.Y) * (q.X - p.X) / (q.Y - p.Y), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += rule == frAlternate ? 1 : crossings[i].Direction;
            const bool inside = rule == frAlternate ? (winding & 1) != 0 : winding != 0;
            if (inside)
                target.FillSpan(row, Edge(crossings[i].X), Edge(crossings[i + 1].X), pixel);
        }
    }
}

namespace {

// The positions [Left, Right) of an ellipse's row at height y; empty when it misses.
struct TSpanF {
    double Left = 0;
    double Right = 0;
    bool Empty() const { return !(Right > Left); }
};

TSpanF EllipseRow(const TEllipseF& e, double y)
{
    const double a = (e.Right - e.Left) / 2, b = (e.Bottom - e.Top) / 2;
    if (!(a > 0) || !(b > 0))
        return {};
    const double v = (y - (e.Top + b)) / b;
    if (v <= -1 || v >= 1)
        return {};
    const double half = a * std::sqrt(1 - v * v);
    const double cx = e.Left + a;
    return {cx - half, cx + half};
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether the direction (px, py) lies in the sector, the vectors in the y-up frame.
class TSectorTest {
public:
    explicit TSectorTest(const TSectorF& s)
        : FSx(s.Start.X - s.Centre.X), FSy(s.Centre.Y - s.Start.Y), FEx(s.End.X - s.Centre.X), FEy(s.Centre.Y - s.End.Y)
    {
        const double c = Cross(FSx, FSy, FEx, FEy);
        const double dot = FSx * FEx + FSy * FEy;
        FWhole = c == 0 && dot >= 0;
        FWide = c < 0 || (c == 0 && dot < 0);  // 180 degrees or more
    }
    // Where on a row at height py (y up) the answer can change: the positions px where
    // the rays cross it and, on the centre's own row, the centre; the rest NaN. Elsewhere
    // each cross product keeps its sign, as it is zero only on its ray (or, for a level
    // ray, on the centre's row only).
    void Turns(double py, double (&px)[3]) const
    {
        px[0] = FWhole || FSy == 0 ? std::nan("") : FSx * py / FSy;
        px[1] = FWhole || FEy == 0 ? std::nan("") : FEx * py / FEy;
        px[2] = FWhole || py != 0 ? std::nan("") : 0;
    }
    bool Contains(double px, double py) const
    {
        if (FWhole)
            return true;
        // From Start counter-clockwise up to End: past Start and not yet at End.
        const bool pastStart =
            Cross(FSx, FSy, px, py) > 0 || (Cross(FSx, FSy, px, py) == 0 && FSx * px + FSy * py >= 0);
        const bool beforeEnd = Cross(px, py, FEx, FEy) > 0;
        return FWide ? (pastStart || beforeEnd) : (pastStart && beforeEnd);
    }

private:
    double FSx, FSy, FEx, FEy;
    bool FWhole = false;
    bool FWide = false;
};

// Spans up to this many columns are cheaper to test column by column than to split.
constexpr std::int64_t kShortSpan = 8;

void FillSectorSpan(const TRasterTarget& target, std::int64_t row, std::int64_t x0, std::int64_t x1,
                    const TSectorF* sector, const TSectorTest* test, std::uint32_t pixel)
{
    if (!sector) {
        target.FillSpan(row, x0, x1, pixel);
        return;
    }
    x0 = std::max<std::int64_t>(x0, target.Clip.Left);
    x1 = std::min<std::int64_t>(x1, target.Clip.Right);
    if (x0 >= x1)
        return;
    const double py = sector->Centre.Y - (static_cast<double>(row) + 0.5);
    const auto inside = [&](std::int64_t x) {
        return test->Contains(static_cast<double>(x) + 0.5 - sector->Centre.X, py);
    };
    // Short spans (the ring of an outline) are tested column by column. In longer ones the
    // columns within two of a turn are; each run between them takes the answer of its
    // first column (the test's rounding cannot flip a sign that far from its zero).
    if (x1 - x0 <= kShortSpan) {
        for (std::int64_t x = x0; x < x1; ++x)
            if (inside(x))
                *target.At(x, row) = pixel;
        return;
    }
    double turns[3];
    test->Turns(py, turns);
    std::int64_t near[3];
    int count = 0;
    for (const double t : turns)
        if (t == t)
            near[count++] = static_cast<std::int64_t>(std::floor(
                std::clamp(sector->Centre.X + t - 0.5, static_cast<double>(x0) - 8, static_cast<double>(x1) + 8)));
    for (int i = 1; i < count; ++i)  // in order
        for (int j = i; j > 0 && near[j - 1] > near[j]; --j)
            std::swap(near[j - 1], near[j]);
    std::int64_t x = x0;
    for (int i = 0; i <= count && x < x1; ++i) {
        const std::int64_t runEnd = i < count ? std::clamp<std::int64_t>(near[i] - 2, x, x1) : x1;
        if (x < runEnd && inside(x))
            FillWords(target.At(x, row), static_cast<std::size_t>(runEnd - x), pixel);
        x = runEnd;
        if (i == count)
            break;
        for (const std::int64_t end = std::clamp<std::int64_t>(near[i] + 3, x, x1); x < end; ++x)
            if (inside(x))
                *target.At(x, row) = pixel;
    }
}

}  // namespace

void RasterEllipseRegion(const TRasterTarget& target, const TEllipseF& outer, const TEllipseF* inner,
                         const TSectorF* sector, std::uint32_t pixel)
{
    if (target.Clip.Empty() || !(outer.Right - outer.Left <= 4.0 * kMaxCurveExtent) ||
        !(outer.Bottom - outer.Top <= 4.0 * kMaxCurveExtent))
        return;
    const std::int64_t row0 = std::max<std::int64_t>(Edge(outer.Top), target.Clip.Top);
    const std::int64_t row1 = std::min<std::int64_t>(Edge(outer.Bottom), target.Clip.Bottom);
    const std::optional<TSectorTest> test = sector ? std::optional<TSectorTest>(*sector) : std::nullopt;
    const TSectorTest* sectorTest = test ? &*test : nullptr;
    for (std::int64_t row = row0; row < row1; ++row) {
        const double y = static_cast<double>(row) + 0.5;
        const TSpanF o = EllipseRow(outer, y);
        if (o.Empty())
            continue;
        const std::int64_t left = Edge(o.Left), right = Edge(o.Right);
        const TSpanF i = inner ? EllipseRow(*inner, y) : TSpanF{};
        if (i.Empty()) {
            FillSectorSpan(target, row, left, right, sector, sectorTest, pixel);
            continue;
        }
        FillSectorSpan(target, row, left, std::max(left, Edge(i.Left)), sector, sectorTest, pixel);
        FillSectorSpan(target, row, std::min(right, Edge(i.Right)), right, sector, sectorTest, pixel);
    }
}

namespace {

// Where a target pixel samples the source along one axis: the two source pixels and the
// weight of the second.
struct TSample {
    int First = 0;
    int Second = 0;
    unsigned Weight = 0;  // 0..256
};

TSample SampleAt(std::int64_t i, std::int64_t origin, std::int64_t destLength, int sourceLength)
{
    const double u = (static_cast<double>(i - origin) + 0.5) * sourceLength / static_cast<double>(destLength) - 0.5;
    const double clamped = std::clamp(u, 0.0, static_cast<double>(sourceLength - 1));
    const int first = static_cast<int>(std::floor(clamped));
    const int second = std::min(first + 1, sourceLength - 1);
    return {first, second, static_cast<unsigned>(std::lround((clamped - first) * 256))};
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned weight)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const unsigned ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        result |= ((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return result;
}

}  // namespace

void RasterStretchSmooth(const TRasterTarget& target, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                         std::int64_t y2, const TBitmap& source, TCopyMode mode)
{
    if (target.Empty() || source.Empty() || x2 <= x1 || y2 <= y1)
        return;
    const std::int64_t left = std::max<std::int64_t>(x1, target.Clip.Left);
    const std::int64_t right = std::min<std::int64_t>(x2, target.Clip.Right);
    const std::int64_t top = std::max<std::int64_t>(y1, target.Clip.Top);
    const std::int64_t bottom = std::min<std::int64_t>(y2, target.Clip.Bottom);
    if (left >= right)
        return;
    thread_local std::vector<TSample> columns;  // storage kept between calls
    columns.clear();
    for (std::int64_t x = left; x < right; ++x)
        columns.push_back(SampleAt(x, x1, x2 - x1, source.Width()));
    // A transparent source is filtered premultiplied, alpha included, and copied as it is
    // onto a transparent target (laid over an opaque one); an opaque source's words take
    // the target's opaque alpha.
    const bool sourceAlpha = source.AlphaFormat() == afPremultiplied && source.PixelFormat() == pf32bit;
    const auto word = [&](int x, int y) {
        if (!sourceAlpha)
            return source.PixelWord(x, y) | target.OpaqueAlpha;
        std::uint32_t w;
        std::memcpy(&w, source.ScanLine(y) + 4 * x, 4);
        return w;
    };
    const bool over = sourceAlpha && (target.OpaqueAlpha == 0 || mode == SRCOVER);
    for (std::int64_t y = top; y < bottom; ++y) {
        const TSample row = SampleAt(y, y1, y2 - y1, source.Height());
        std::uint32_t* out = target.At(left, y);
        for (const TSample& c : columns) {
            const std::uint32_t upper = Mix(word(c.First, row.First), word(c.Second, row.First), c.Weight);
            const std::uint32_t lower = Mix(word(c.First, row.Second), word(c.Second, row.Second), c.Weight);
            const std::uint32_t mixed = Mix(upper, lower, row.Weight);
            if (over) {
                const std::uint32_t laid = mixed + MixWord(*out, 0, 0, 255 - (mixed >> 24));
                *out++ = target.OpaqueAlpha != 0 ? laid : laid & 0x00FFFFFFu;
            } else {
                *out++ = mixed;
            }
        }
    }
}

}  // namespace torvane
