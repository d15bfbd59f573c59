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

#if defined(__SSE2__)
#include <emmintrin.h>
#define TORVANE_COVERAGE_SSE2 1
#endif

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

// Blends `pixel` over the target by the shape's coverage of each pixel. `hidden` (target
// pixels, empty for none) are pixels the caller paints over wholly (opaque, every pixel
// covered) before they are shown: they may be left or drawn in part where that saves
// work; every other pixel is drawn as without them.
void RasterCoverage(const TRasterTarget& target, const TCoverageShape& shape, std::uint32_t pixel,
                    const TRect& hidden = {});
// The winding area the shape leaves in each pixel of the clip (row by row, 65536 a whole
// pixel), the sums RasterCoverage blends by, as its sweep reads the cells.
std::vector<std::int32_t> CoverageWinding(const TCoverageShape& shape, const TRect& clip);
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

// The word d with each channel b taken to (s * coverage + b * rest + 127) / 255, where s
// is the colour's channel, `redAndBlue` and `alphaAndGreen` hold s * coverage (in 16-bit
// lanes) and rest is 255 - coverage. Blending the alpha byte as a channel is premultiplied
// source over: on a transparent surface an opaque colour of coverage c leaves alpha
// c + a (255 - c) / 255; on an opaque one the byte is 0 in both words and stays 0. Two
// lanes are summed at once; (x + 127) / 255 is taken as (t + (t >> 8)) >> 8 with t = x +
// 128, equal for every x up to 255 * 255 and carrying out of no lane.
inline std::uint32_t MixWord(std::uint32_t d, std::uint32_t redAndBlue, std::uint32_t alphaAndGreen, unsigned rest)
{
    const std::uint32_t rb = redAndBlue + (d & 0x00FF00FF) * rest + 0x00800080;
    const std::uint32_t ag = alphaAndGreen + ((d >> 8) & 0x00FF00FF) * rest + 0x00800080;
    return (((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF) | ((ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00);
}

// `pixel` blended over *out by coverage 0..255: each channel (s c + d (255 - c) + 127) / 255.
inline void BlendPixel(std::uint32_t* out, std::uint32_t pixel, unsigned coverage)
{
    if (coverage >= 255) {
        *out = pixel;
        return;
    }
    *out = MixWord(*out, (pixel & 0x00FF00FF) * coverage, ((pixel >> 8) & 0x00FF00FF) * coverage, 255 - coverage);
}

#ifdef TORVANE_COVERAGE_SSE2
// The colour's four channels in 16-bit lanes, twice over, as BlendPixels4 takes it.
inline __m128i SourceLanes(std::uint32_t pixel)
{
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128());
}

// The colour (`source`, from SourceLanes) blended over the four words at `out`, each by
// its coverage 0..255 in the low four 16-bit lanes of `coverage`, as BlendPixel blends
// each (coverage 0 leaves a word as it is). Two words at a time in 16-bit lanes: t = s c +
// d (255 - c) + 128 stays below 65536, and (t + (t >> 8)) >> 8 is the high half of t 257.
inline void BlendPixels4(std::uint32_t* out, __m128i source, __m128i coverage)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_unpacklo_epi16(coverage, coverage);
    const __m128i c[2] = {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i dd[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
    __m128i mixed[2];
    for (int i = 0; i < 2; ++i) {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), c[i]);
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(source, c[i]), _mm_mullo_epi16(dd[i], rest)),
                                        _mm_set1_epi16(128));
        mixed[i] = _mm_mulhi_epu16(t, _mm_set1_epi16(257));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mixed[0], mixed[1]));
}
#endif

}  // namespace torvane
