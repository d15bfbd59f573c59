#include "torvane/host/graphics/raster_coverage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

double SignedArea(std::span<const TPointF> points)
{
    double area = 0;
    TPointF p = points.back();
    for (const TPointF& q : points) {
        area += p.X * q.Y - q.X * p.Y;
        p = q;
    }
    return area / 2;
}

// Segments for a curve of radius r, so that a chord strays at most a sixteenth of a
// pixel from it, as far as coverage in 1/64 steps can tell: r (1 - cos(pi / n)) <= 1/16.
int SegmentsFor(double radius, double sweep)
{
    const double full = std::numbers::pi * std::sqrt(std::max(radius, 1.0) / 0.125);
    return std::clamp(static_cast<int>(std::ceil(full * sweep / (2 * std::numbers::pi))), 4, 1 << 16);
}

// Where the ray from `from` in the direction (dx, dy) (a unit vector, y pointing down)
// leaves the ellipse.
TPointF ExitAt(const TEllipseF& e, TPointF from, double dx, double dy)
{
    const double a = (e.Right - e.Left) / 2, b = (e.Bottom - e.Top) / 2;
    if (!(a > 0) || !(b > 0))
        return from;
    const double px = (from.X - e.Left - a) / a, py = (from.Y - e.Top - b) / b, qx = dx / a, qy = dy / b;
    const double qq = qx * qx + qy * qy, pq = px * qx + py * qy, pp = px * px + py * py;
    const double t = (-pq + std::sqrt(std::max(0.0, pq * pq - qq * (pp - 1)))) / qq;
    return {from.X + t * dx, from.Y + t * dy};
}

double AngleOf(TPointF centre, TPointF p) { return std::atan2(centre.Y - p.Y, p.X - centre.X); }

// The sector's angles: start, and the sweep counter-clockwise (2 pi for equal rays).
void SectorAngles(const TSectorF& s, double& start, double& sweep)
{
    start = AngleOf(s.Centre, s.Start);
    sweep = AngleOf(s.Centre, s.End) - start;
    while (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    if (s.Start.X == s.End.X && s.Start.Y == s.End.Y)
        sweep = 2 * std::numbers::pi;
}

// The arc's points at even steps of angle, counter-clockwise from `start` (x axis, y
// pointing up); the directions turn by one rotation a step rather than by a sine and a
// cosine each, and the last is taken exactly.
void AppendArc(std::vector<TPointF>& points, const TEllipseF& e, TPointF centre, double start, double sweep,
               bool backwards)
{
    const double radius = std::max(e.Right - e.Left, e.Bottom - e.Top) / 2;
    const int n = SegmentsFor(radius, sweep);
    const double step = sweep / n, turnCos = std::cos(step), turnSin = std::sin(step);
    const std::size_t first = points.size();
    double c = std::cos(start), s = std::sin(start);
    for (int i = 0; i < n; ++i) {
        points.push_back(ExitAt(e, centre, c, -s));
        const double next = c * turnCos - s * turnSin;
        s = s * turnCos + c * turnSin;
        c = next;
    }
    points.push_back(ExitAt(e, centre, std::cos(start + sweep), -std::sin(start + sweep)));
    if (backwards)
        std::reverse(points.begin() + static_cast<std::ptrdiff_t>(first), points.end());
}

// Device positions in 1/64 pixel (FreeType's 26.6 numbers), held far inside the range.
std::int64_t Fixed(double v) { return std::llround(std::clamp(v, -4.0e6, 4.0e6) * 64); }

}  // namespace

void TCoverageShape::Clear()
{
    FPoints.clear();
    FContourEnds.clear();
}

void TCoverageShape::AddContour(std::span<const TPointF> points, bool hole)
{
    if (points.size() < 3)
        return;
    const bool positive = SignedArea(points) > 0;
    if (positive != hole)
        FPoints.insert(FPoints.end(), points.begin(), points.end());
    else
        FPoints.insert(FPoints.end(), points.rbegin(), points.rend());
    FContourEnds.push_back(FPoints.size());
}

void TCoverageShape::AddBand(TPointF p0, TPointF p1, double width)
{
    TPointF c[4];
    if (!BandCorners(p0, p1, width, c))
        return;
    // A parallelogram turns the way its first two sides do (a band of no width, either way).
    const bool positive = (c[1].X - c[0].X) * (c[2].Y - c[1].Y) - (c[1].Y - c[0].Y) * (c[2].X - c[1].X) > 0;
    const std::size_t at = FPoints.size();
    FPoints.resize(at + 4);
    for (std::size_t i = 0; i < 4; ++i)
        FPoints[at + i] = c[positive ? i : 3 - i];
    FContourEnds.push_back(at + 4);
}

bool BandCorners(TPointF p0, TPointF p1, double width, TPointF (&corners)[4])
{
    const double dx = p1.X - p0.X, dy = p1.Y - p0.Y;
    if (dx == 0 && dy == 0)
        return false;
    const double half = width / 2;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // The band's major-axis run starts half a width before p0 and ends half a width
    // before p1, as RasterBand's does; across it reaches half a width either side.
    const double major = xMajor ? dx : dy;
    const double t0 = -half / std::abs(major), t1 = 1 - half / std::abs(major);
    const TPointF a{p0.X + dx * t0, p0.Y + dy * t0}, b{p0.X + dx * t1, p0.Y + dy * t1};
    const TPointF across = xMajor ? TPointF{0, half} : TPointF{half, 0};
    corners[0] = {a.X - across.X, a.Y - across.Y};
    corners[1] = {b.X - across.X, b.Y - across.Y};
    corners[2] = {b.X + across.X, b.Y + across.Y};
    corners[3] = {a.X + across.X, a.Y + across.Y};
    return true;
}

void TCoverageShape::AddEllipse(const TEllipseF& e, bool hole)
{
    if (!(e.Right > e.Left) || !(e.Bottom > e.Top))
        return;
    const TPointF centre{(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
    FScratch.clear();
    AppendArc(FScratch, e, centre, 0, 2 * std::numbers::pi, false);
    FScratch.pop_back();
    AddContour(FScratch, hole);
}

void TCoverageShape::AddRingSector(const TEllipseF& outer, const TEllipseF& inner, const TSectorF& sector)
{
    double start = 0, sweep = 0;
    SectorAngles(sector, start, sweep);
    const bool innerEmpty = !(inner.Right > inner.Left) || !(inner.Bottom > inner.Top);
    if (sweep >= 2 * std::numbers::pi) {
        AddEllipse(outer);
        if (!innerEmpty)
            AddEllipse(inner, true);
        return;
    }
    FScratch.clear();
    AppendArc(FScratch, outer, sector.Centre, start, sweep, false);
    if (innerEmpty)
        FScratch.push_back(sector.Centre);
    else
        AppendArc(FScratch, inner, sector.Centre, start, sweep, true);
    AddContour(FScratch);
}

void TCoverageShape::AddPie(const TEllipseF& e, const TSectorF& sector)
{
    double start = 0, sweep = 0;
    SectorAngles(sector, start, sweep);
    if (sweep >= 2 * std::numbers::pi) {
        AddEllipse(e);
        return;
    }
    FScratch.clear();
    AppendArc(FScratch, e, sector.Centre, start, sweep, false);
    FScratch.push_back(sector.Centre);
    AddContour(FScratch);
}

// Wholly covered runs (the inside of a large shape is most of its pixels) take the colour
// as a run of words; the others have the colour's share of each channel worked out once.
void BlendRun(std::uint32_t* out, std::size_t n, std::uint32_t pixel, unsigned coverage)
{
    if (coverage >= 255) {
        FillWords(out, n, pixel);
        return;
    }
    const std::uint32_t redAndBlue = (pixel & 0x00FF00FF) * coverage;
    const std::uint32_t alphaAndGreen = ((pixel >> 8) & 0x00FF00FF) * coverage;
    const unsigned rest = 255 - coverage;
    for (std::size_t k = 0; k < n; ++k)
        out[k] = MixWord(out[k], redAndBlue, alphaAndGreen, rest);
}

void BlendSpan(const TRasterTarget& target, std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel,
               unsigned coverage)
{
    x0 = std::max<std::int64_t>(x0, target.Clip.Left);
    x1 = std::min<std::int64_t>(x1, target.Clip.Right);
    if (x0 < x1 && coverage > 0)
        BlendRun(target.At(x0, y), static_cast<std::size_t>(x1 - x0), pixel, coverage);
}

// The sums for a box: each pixel's covered area in 1/64 pixel steps across times down,
// scaled to 0..255, after the edges are taken to 1/64 pixel, as the outline's are.
void RasterCoverageBox(const TRasterTarget& target, const TBoxF& box, std::uint32_t pixel)
{
    const std::int64_t l = Fixed(box.Left), t = Fixed(box.Top), r = Fixed(box.Right), b = Fixed(box.Bottom);
    if (target.Empty() || l >= r || t >= b)
        return;
    // The 1/64 steps of [lo, hi) inside pixel i.
    const auto weight = [](std::int64_t lo, std::int64_t hi, std::int64_t i) {
        return static_cast<unsigned>(std::min<std::int64_t>(hi, 64 * i + 64) - std::max<std::int64_t>(lo, 64 * i));
    };
    const std::int64_t x0 = l >> 6, x1 = ((r - 1) >> 6) + 1;
    const std::int64_t y0 = std::max<std::int64_t>(t >> 6, target.Clip.Top);
    const std::int64_t y1 = std::min<std::int64_t>(((b - 1) >> 6) + 1, target.Clip.Bottom);
    // The columns and rows the box covers wholly across (down).
    const std::int64_t fullLeft = (l + 63) >> 6, fullRight = r >> 6;
    const std::int64_t fullTop = (t + 63) >> 6, fullBottom = b >> 6;
    // Rounded as an outline's coverage is (raster_scan.cpp): a pixel of area w / 4096 gets
    // ceil(w / 16) - 1.
    const auto coverage = [](unsigned across, unsigned down) {
        return across * down == 0 ? 0 : (across * down - 1) >> 4;
    };
    // The columns not wholly covered, each by its own coverage.
    const auto blendEdges = [&](std::int64_t y, unsigned down) {
        const auto blend = [&](std::int64_t x) {
            BlendSpan(target, y, x, x + 1, pixel, coverage(weight(l, r, x), down));
        };
        if (fullLeft >= fullRight) {  // one or two columns, neither wholly covered
            for (std::int64_t x = x0; x < x1; ++x)
                blend(x);
            return;
        }
        if (x0 < fullLeft)
            blend(x0);
        if (x1 > fullRight)
            blend(x1 - 1);
    };
    for (std::int64_t y = y0; y < y1; ++y) {
        if (y >= fullTop && y < fullBottom) {
            // The rows covered wholly down: the full columns are one box.
            const std::int64_t end = std::min(fullBottom, y1);
            target.FillBox(fullLeft, y, fullRight, end, pixel);
            for (; y < end; ++y)
                blendEdges(y, 64);
            --y;
            continue;
        }
        const unsigned down = weight(t, b, y);
        blendEdges(y, down);
        BlendSpan(target, y, fullLeft, fullRight, pixel, coverage(64, down));
    }
}

}  // namespace torvane
