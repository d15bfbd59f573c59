#pragma once
// The canvas's rasterisers, a layer below the canvas: they know its copy modes but not
// the canvas itself. They work in canvas coordinates, as if the plane were unbounded, and
// write only the pixels inside the target's clip box, so clipping never changes which
// pixels a shape selects. All pixels are 32-bit words $00RRGGBB.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "torvane/host/graphics/copy_mode.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

class TBitmap;

// count words of `word` from `out` on.
void FillWords(std::uint32_t* out, std::size_t count, std::uint32_t word);
// out[i] = in[i] & mask for count words; the two runs must not overlap.
void CopyWordsMasked(std::uint32_t* out, const std::uint32_t* in, std::size_t count, std::uint32_t mask);

// Where the pixels go: canvas pixel (x, y) is word x + OffsetX of surface row
// y + OffsetY. Clip lies inside the surface; an empty clip (or no bits) draws nothing.
struct TRasterTarget {
    std::uint32_t* Bits = nullptr;
    std::ptrdiff_t StrideWords = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    TRect Clip;
    // The alpha byte of an opaque pixel on this surface, ORed into every colour drawn:
    // 0xFF000000 on a transparent surface (afPremultiplied), 0 on the classic opaque one,
    // whose fourth byte stays 0.
    std::uint32_t OpaqueAlpha = 0;

    bool Empty() const { return Bits == nullptr || Clip.Empty(); }
    bool Visible(std::int64_t x, std::int64_t y) const
    {
        return x >= Clip.Left && x < Clip.Right && y >= Clip.Top && y < Clip.Bottom;
    }
    // The surface word of canvas pixel (x, y), which must be inside the clip.
    std::uint32_t* At(std::int64_t x, std::int64_t y) const
    {
        return Bits + (y + OffsetY) * StrideWords + (x + OffsetX);
    }
    void Plot(std::int64_t x, std::int64_t y, std::uint32_t pixel) const
    {
        if (Visible(x, y))
            *At(x, y) = pixel;
    }
    // Columns [x1, x2) of row y.
    void FillSpan(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint32_t pixel) const;
    // The half-open box [x1, x2) x [y1, y2) (nothing when inverted).
    void FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint32_t pixel) const;
};

// A half-open box with 64-bit edges, so that sums like X + Width cannot overflow.
struct TBox64 {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;
    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
};

// The box with its corners swapped into order.
TBox64 NormalizedBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// A one-pixel line from p0 up to, not including, p1 (the GIQ tie rules).
void RasterLine(const TRasterTarget& target, TPoint p0, TPoint p1, std::uint32_t pixel);
// Lines through consecutive points, and back to the first one when closed.
void RasterPolyline(const TRasterTarget& target, std::span<const TPoint> points, bool closed, std::uint32_t pixel);

// Rectangle outline and fill of a normalised box; no fill when `fill` is null.
void RasterRectangle(const TRasterTarget& target, const TBox64& box, std::uint32_t pen, const std::uint32_t* fill);

enum TFillRule : std::uint8_t { frAlternate, frWinding };
// Fills the pixels whose centres lie inside the polygon (vertices at pixel centres; left
// and top edges inside, right and bottom edges outside).
void RasterPolygonFill(const TRasterTarget& target, std::span<const TPoint> points, TFillRule rule,
                       std::uint32_t pixel);

// Ellipses, arcs and pies wider or taller than this are not drawn: their outline walk
// and vertex lists grow with the box, and a box of a million pixels already dwarfs any
// surface we draw on.
constexpr std::int64_t kMaxCurveExtent = std::int64_t{1} << 20;

// The points of one quadrant of the ellipse inscribed in a W x H box, in the box's local
// frame with y pointing up from the bottom row: from the right end of the middle row up
// to the top, in walk order.
std::vector<TPoint> EllipseQuadrant(std::int64_t width, std::int64_t height);
// The same into `points`, whose storage is reused.
void EllipseQuadrantInto(std::int64_t width, std::int64_t height, std::vector<TPoint>& points);

// Ellipse of a normalised box: fill (unless null) as row spans of the outline, then the
// outline. Boxes of width or height <= 2 are drawn as rectangles.
void RasterEllipse(const TRasterTarget& target, const TBox64& box, std::uint32_t pen, const std::uint32_t* fill);

// The outline pixels of an arc of a normalised box, counter-clockwise from the ray
// through `start` to the ray through `end` (end excluded; equal rays: the whole outline).
std::vector<TPoint> ArcVertices(const TBox64& box, TPoint start, TPoint end, bool* wholeOutline = nullptr);
// The same into `vertices`, whose storage is reused.
void ArcVerticesInto(const TBox64& box, TPoint start, TPoint end, std::vector<TPoint>& vertices,
                     bool* wholeOutline = nullptr);
// Where ArcVertices's pixels lie on the whole outline: Count positions from First,
// counted counter-clockwise as the outline is walked; Whole when they are all of it.
struct TArcRun {
    std::int64_t First = 0;
    std::int64_t Count = 0;
    bool Whole = false;
};
TArcRun ArcRun(const TBox64& box, TPoint start, TPoint end);
// The outline pixel at a position (any integer, taken round the outline): ArcVertices's
// i-th pixel is OutlinePixelAt(box, ArcRun(...).First + i), without listing the others.
TPoint OutlinePixelAt(const TBox64& box, std::int64_t position);
// The pixel a Pie's radial lines meet in.
TPoint EllipseCentre(const TBox64& box);

// Source pixel of each destination pixel 0..D-1 along one axis when S source pixels are
// stretched over D destination pixels (centre sampling; the first of a group when
// shrinking). Only the destination range [first, last) is computed.
std::vector<int> StretchMap(std::int64_t sourceLength, std::int64_t destLength, std::int64_t first, std::int64_t last);

// The bitmap scaled into the box (x1, y1, x2, y2) and combined with the target by the
// copy mode; a box given right-to-left or bottom-up mirrors that axis.
void RasterStretch(const TRasterTarget& target, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   const TBitmap& source, TCopyMode mode);

// Shapes at device resolution, for canvases with a device scale above 1. Positions are
// continuous device coordinates (pixel i spans [i, i + 1), its centre at i + 0.5); a
// pixel is lit when its centre lies inside the shape, a left or top boundary counting
// as inside and a right or bottom one as outside (PixelEdge).
struct TPointF {
    double X = 0;
    double Y = 0;
};

// A band of `width` centred on the line from p0 towards p1, walked along its major axis:
// every column of an x-major line (every row of a y-major one) gets the pixels within
// width / 2 of the line across it. Along the major axis the band covers [p0 - width / 2,
// p1 - width / 2) in the direction of travel, so that it leaves out the end as a
// one-pixel line leaves out its end pixel.
void RasterBand(const TRasterTarget& target, TPointF p0, TPointF p1, double width, std::uint32_t pixel);

// Fills the pixels whose centres lie inside the polygon by the given rule.
void RasterPolygonFillF(const TRasterTarget& target, std::span<const TPointF> points, TFillRule rule,
                        std::uint32_t pixel);

// The ellipse inscribed in a box of device positions.
struct TEllipseF {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

// The angles from the ray through Start counter-clockwise to, not including, the ray
// through End, both seen from the centre (y pointing down, as on the surface); equal
// rays give every angle.
struct TSectorF {
    TPointF Centre;
    TPointF Start;
    TPointF End;
};

// The pixels inside `outer` and not inside `inner` (when given), within `sector` (when
// given): a filled ellipse, a ring, a pie or an arc of a ring.
void RasterEllipseRegion(const TRasterTarget& target, const TEllipseF& outer, const TEllipseF* inner,
                         const TSectorF* sector, std::uint32_t pixel);

// The bitmap enlarged into the box (x1 < x2, y1 < y2) by bilinear filtering, replacing
// the pixels below (SRCCOPY) or, for a transparent bitmap by SRCOVER, laid over them:
// each device pixel centre samples the source between its four nearest pixel centres;
// the edge pixels repeat beyond the border.
void RasterStretchSmooth(const TRasterTarget& target, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                         std::int64_t y2, const TBitmap& source, TCopyMode mode = SRCCOPY);

}  // namespace torvane
