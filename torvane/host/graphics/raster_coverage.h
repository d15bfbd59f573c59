#pragma once
// Antialiased drawing: a shape is built from closed contours of device positions and
// rendered by its coverage, the area of each pixel the shape covers, summed as FreeType's
// grey rasteriser sums it (raster_scan.cpp); the colour is blended over the pixel by that
// area. Contours are united (the nonzero rule): AddContour orients each one, holes the
// other way round.
#include <cstdint>
#include <span>
#include <vector>

#include "torvane/host/graphics/raster.h"

namespace torvane {

class TCoverageShape {
public:
    void Clear();
    bool Empty() const { return FContourEnds.empty(); }
    // A closed polygon; a hole is cut out of the contours it lies in.
    void AddContour(std::span<const TPointF> points, bool hole = false);
    // The band RasterBand draws, as a parallelogram with continuous ends.
    void AddBand(TPointF p0, TPointF p1, double width);
    // The whole ellipse, or its hole.
    void AddEllipse(const TEllipseF& e, bool hole = false);
    // The ring between the ellipses (inner may be empty), within the sector.
    void AddRingSector(const TEllipseF& outer, const TEllipseF& inner, const TSectorF& sector);
    // The sector of the ellipse: the centre and the arc.
    void AddPie(const TEllipseF& e, const TSectorF& sector);

    const std::vector<TPointF>& Points() const { return FPoints; }
    const std::vector<std::size_t>& ContourEnds() const { return FContourEnds; }

private:
    std::vector<TPointF> FPoints;
    std::vector<std::size_t> FContourEnds;  // one past each contour's last point
    std::vector<TPointF> FScratch;
};

// The corners of the band RasterBand draws, in order around it; false when p0 is p1.
bool BandCorners(TPointF p0, TPointF p1, double width, TPointF (&corners)[4]);

// Blends `pixel` over the target by the shape's coverage of each pixel.
void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel);
// A box of device positions.
struct TBoxF {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};
// The same for a box (Left < Right, Top < Bottom), the coverage its rectangle would get,
// summed directly pixel row by row.
void RasterCoverageBox(const TRasterTarget& target, const TBoxF& box, std::uint32_t pixel);

// `pixel` blended over n words by one coverage 0..255, as BlendPixel blends each.
void BlendRun(std::uint32_t* out, std::size_t n, std::uint32_t pixel, unsigned coverage);
// Columns [x0, x1) of row y, clipped, blended by one coverage.
void BlendSpan(const TRasterTarget& target, std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel,
               unsigned coverage);

// `pixel` blended over *out by coverage 0..255.
inline void BlendPixel(std::uint32_t* out, std::uint32_t pixel, unsigned coverage)
{
    if (coverage >= 255) {
        *out = pixel;
        return;
    }
    const std::uint32_t d = *out;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned s = (pixel >> shift) & 0xFF, b = (d >> shift) & 0xFF;
        result |= ((s * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    *out = result;
}

}  // namespace torvane
