#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/render/needle_image.h"

namespace torvane {

namespace {

// A picture pixel as premultiplied B, G, R and alpha, 0..255 each.
struct TTexel {
    int B = 0;
    int G = 0;
    int R = 0;
    int A = 0;
};

class TPictureReader {
public:
    TPictureReader(const TBitmap& picture, bool alpha)
        : FPicture(picture), FWords(picture.PixelFormat() == pf32bit), FAlpha(alpha), FBits(picture.Bits()),
          FStride(picture.RowStride())
    {
    }

    // The pixel as a word of premultiplied B, G, R, A from the low byte; outside the
    // picture, transparent.
    std::uint32_t Word(std::int64_t x, std::int64_t y) const
    {
        if (x < 0 || y < 0 || x >= FPicture.Width() || y >= FPicture.Height())
            return 0;
        const int ix = static_cast<int>(x);
        const int iy = static_cast<int>(y);
        if (!FWords)
            return FPicture.PixelWord(ix, iy) | 0xFF000000u;
        std::uint32_t word;
        std::memcpy(&word, FBits + static_cast<std::ptrdiff_t>(iy) * FStride + 4 * ix, 4);
        return FAlpha ? word : word | 0xFF000000u;
    }

    TTexel At(std::int64_t x, std::int64_t y) const
    {
        const std::uint32_t w = Word(x, y);
        return {static_cast<int>(w & 0xFF), static_cast<int>((w >> 8) & 0xFF), static_cast<int>((w >> 16) & 0xFF),
                static_cast<int>(w >> 24)};
    }

    // The four pixels from (x, y) to (x + 1, y + 1), row by row.
    void Square(std::int64_t x, std::int64_t y, std::uint32_t (&words)[4]) const
    {
        if (FWords && static_cast<std::uint64_t>(x) < FLastX && static_cast<std::uint64_t>(y) < FLastY) {
            const std::uint8_t* p = FBits + static_cast<std::ptrdiff_t>(y) * FStride + 4 * x;
            std::memcpy(&words[0], p, 8);
            std::memcpy(&words[2], p + FStride, 8);
            if (!FAlpha)
                for (std::uint32_t& w : words)
                    w |= 0xFF000000u;
            return;
        }
        words[0] = Word(x, y);
        words[1] = Word(x + 1, y);
        words[2] = Word(x, y + 1);
        words[3] = Word(x + 1, y + 1);
    }

    TTexel Nearest(double u, double v) const
    {
        return At(static_cast<std::int64_t>(std::floor(u)), static_cast<std::int64_t>(std::floor(v)));
    }

private:
    const TBitmap& FPicture;
    bool FWords;
    bool FAlpha;
    const std::uint8_t* FBits;
    int FStride;
    // Squares from a column (row) below these lie wholly inside the picture.
    std::uint64_t FLastX = static_cast<std::uint64_t>(std::max(0, FPicture.Width() - 1));
    std::uint64_t FLastY = static_cast<std::uint64_t>(std::max(0, FPicture.Height() - 1));
};

// The x (from 0) where lo <= start + step * x <= hi holds, narrowed into [first, last].
void Narrow(double start, double step, double lo, double hi, double& first, double& last)
{
    if (step == 0) {
        if (start < lo || start > hi)
            last = first - 1;
        return;
    }
    double a = (lo - start) / step;
    double b = (hi - start) / step;
    if (a > b)
        std::swap(a, b);
    first = std::max(first, a);
    last = std::min(last, b);
}

// The four picture pixels around a point and its place between them in 1/256.
struct TSample {
    std::uint32_t Words[4];
    int WeightX;
    int WeightY;
};

// The sample at (u, v) in picture pixels from its top left: the fixed point of (u - 1/2)
// 2^32 holds the square's corner in its high word and the weight in the top byte of its low
// word, as the floor and the fraction of u - 1/2 are. The offset of 2 keeps the
// truncation a floor down to u = -3/2.
inline void Locate(const TPictureReader& reader, double u, double v, TSample& sample)
{
    constexpr double kOne = 4294967296.0;
    const auto fu = static_cast<std::int64_t>((u - 0.5 + 2) * kOne);
    const auto fv = static_cast<std::int64_t>((v - 0.5 + 2) * kOne);
    sample.WeightX = static_cast<int>((fu >> 24) & 0xFF);
    sample.WeightY = static_cast<int>((fv >> 24) & 0xFF);
    reader.Square((fu >> 32) - 2, (fv >> 32) - 2, sample.Words);
}

#if defined(__SSE2__)
// A word's four bytes in the low four 16-bit lanes.
inline __m128i Lanes(std::uint32_t word)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), _mm_setzero_si128());
}

// The low four 16-bit lanes, each below 256, as the bytes of a word.
inline std::uint32_t Word(__m128i lanes)
{
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

// (x + 127) / 255 in each 16-bit lane, for x up to 65025.
inline __m128i Div255(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// The bilinear mix of the four words: products and sums stay whole numbers below 2^24,
// which floats hold exactly.
inline std::uint32_t Mix(const TSample& s)
{
    const int wx = s.WeightX, wy = s.WeightY;
    const __m128i zero = _mm_setzero_si128();
    const auto term = [&](std::uint32_t word, int weight) {
        return _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(Lanes(word), zero)),
                          _mm_set1_ps(static_cast<float>(weight)));
    };
    const __m128 sum =
        _mm_add_ps(_mm_add_ps(term(s.Words[0], (256 - wx) * (256 - wy)), term(s.Words[1], wx * (256 - wy))),
                   _mm_add_ps(_mm_add_ps(term(s.Words[2], (256 - wx) * wy), term(s.Words[3], wx * wy)),
                              _mm_set1_ps(32768)));
    const __m128i mixed = _mm_srli_epi32(_mm_cvttps_epi32(sum), 16);
    return Word(_mm_packs_epi32(mixed, zero));
}

// Each byte of the word times alpha / 255, rounded.
inline std::uint32_t Premultiplied(std::uint32_t word, int alpha)
{
    return Word(Div255(_mm_mullo_epi16(Lanes(word), _mm_set1_epi16(static_cast<short>(alpha)))));
}

// The premultiplied `source` over `below`: each byte source + (below (255 - alpha) + 127)
// / 255, at most 255.
inline std::uint32_t Over(std::uint32_t source, int alpha, std::uint32_t below)
{
    const std::uint32_t kept = Premultiplied(below, 255 - alpha);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(
        _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(source)), _mm_cvtsi32_si128(static_cast<int>(kept)))));
}
#else
inline std::uint32_t Mix(const TSample& s)
{
    const int wx = s.WeightX, wy = s.WeightY;
    const int wa = (256 - wx) * (256 - wy), wb = wx * (256 - wy), wc = (256 - wx) * wy, wd = wx * wy;
    std::uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto at = [&](int i) { return static_cast<int>((s.Words[i] >> shift) & 0xFF); };
        word |= static_cast<std::uint32_t>((at(0) * wa + at(1) * wb + at(2) * wc + at(3) * wd + 32768) >> 16) << shift;
    }
    return word;
}

inline std::uint32_t Premultiplied(std::uint32_t word, int alpha)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((word >> shift) & 0xFF) * static_cast<std::uint32_t>(alpha) + 127) / 255) << shift;
    return out;
}

inline std::uint32_t Over(std::uint32_t source, int alpha, std::uint32_t below)
{
    const std::uint32_t kept = Premultiplied(below, 255 - alpha);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min(255u, ((source >> shift) & 0xFF) + ((kept >> shift) & 0xFF)) << shift;
    return out;
}
#endif

// The picture's pixels from `from` to `to` on a row, at picture points u(x), v(x), blended
// over it; `solid` paints its silhouette in that pixel word instead. The fourth byte of a
// device pixel stays as it is.
template <typename U, typename V>
void SmoothSpan(std::uint8_t* row, int from, int to, const TPictureReader& reader, U u, V v,
                std::optional<std::uint32_t> solid)
{
    TSample s;
    for (int x = from; x <= to; ++x) {
        Locate(reader, u(x), v(x), s);
        // Four equal pixels mix to themselves, as the weights add up to 65536.
        const std::uint32_t first = s.Words[0];
        const bool flat = first == s.Words[1] && first == s.Words[2] && first == s.Words[3];
        const std::uint32_t mixed = flat ? first : Mix(s);
        const int alpha = static_cast<int>(mixed >> 24);
        if (alpha == 0)
            continue;
        const std::uint32_t source = solid ? Premultiplied(*solid, alpha) : mixed;
        std::uint32_t below;
        std::memcpy(&below, row + 4 * x, 4);
        const std::uint32_t out = alpha == 255 ? source : Over(source, alpha, below);
        below = (out & 0x00FFFFFFu) | (below & 0xFF000000u);
        std::memcpy(row + 4 * x, &below, 4);
    }
}

std::uint8_t Unpremultiplied(int channel, int alpha)
{
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255, (channel * 255 + alpha / 2) / alpha));
}

// One pass of the picture over the device pixels it reaches, with its pivot's centre at
// device point (px, py); `solid` paints the silhouette in that pixel word instead.
void DrawPass(TBitmap& surface, const TRect& area, const TPictureReader& reader, const TNeedleLayout& layout,
              double angle, double px, double py, std::optional<std::uint32_t> solid)
{
    const TBitmap& picture = layout.ImageBitmap();
    const double scale = surface.Scale();
    const bool smooth = surface.Antialiased();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The picture's corners on the device, for the rows and columns worth visiting.
    const double left = -static_cast<double>(layout.PivotX()) - 0.5;
    const double top = -static_cast<double>(layout.PivotY()) - 0.5;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const double a : {left, left + picture.Width()})
        for (const double b : {top, top + picture.Height()}) {
            const double x = px + scale * (a * c + b * s);
            const double y = py + scale * (-a * s + b * c);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    const auto clampTo = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int x0 = clampTo(std::floor(minX) - 1, area.Left, area.Right);
    const int x1 = clampTo(std::ceil(maxX) + 1, area.Left, area.Right);
    const int y0 = clampTo(std::floor(minY) - 1, area.Top, area.Bottom);
    const int y1 = clampTo(std::ceil(maxY) + 1, area.Top, area.Bottom);
    const double pivotU = layout.PivotX() + 0.5;
    const double pivotV = layout.PivotY() + 0.5;
    // Along a row the picture point moves by (c, s) / scale a pixel: each row visits only
    // the pixels whose point lies within a pixel of the picture.
    const double du = c / scale;
    const double dv = s / scale;
    const double uMax = picture.Width() + 1.0;
    const double vMax = picture.Height() + 1.0;
    for (int y = y0; y < y1; ++y) {
        const double dy = (y + 0.5 - py) / scale;
        const double dx0 = (x0 + 0.5 - px) / scale;
        const double u0 = pivotU + c * dx0 - s * dy;
        const double v0 = pivotV + s * dx0 + c * dy;
        double first = 0;
        double last = x1 - 1 - x0;
        Narrow(u0, du, -1, uMax, first, last);
        Narrow(v0, dv, -1, vMax, first, last);
        if (first > last)
            continue;
        std::uint8_t* row = surface.ScanLine(y);
        const int from = x0 + static_cast<int>(std::ceil(first));
        const int to = x0 + static_cast<int>(std::floor(last));
        if (smooth) {
            SmoothSpan(
                row, from, to, reader, [&](int x) { return u0 + du * (x - x0); },
                [&](int x) { return v0 + dv * (x - x0); }, solid);
            continue;
        }
        for (int x = from; x <= to; ++x) {
            const double u = u0 + du * (x - x0);
            const double v = v0 + dv * (x - x0);
            const TTexel t = reader.Nearest(u, v);
            if (t.A < 128)
                continue;
            std::uint8_t* p = row + 4 * x;
            const std::uint32_t w = solid ? *solid : 0;
            p[0] = solid ? static_cast<std::uint8_t>(w & 0xFF) : Unpremultiplied(t.B, t.A);
            p[1] = solid ? static_cast<std::uint8_t>((w >> 8) & 0xFF) : Unpremultiplied(t.G, t.A);
            p[2] = solid ? static_cast<std::uint8_t>((w >> 16) & 0xFF) : Unpremultiplied(t.R, t.A);
        }
    }
}

}  // namespace

void DrawNeedleImage(TCanvas& canvas, const TNeedleLayout& layout, double angle, int cx, int cy)
{
    if (canvas.Recording()) {
        char line[160];
        std::snprintf(line, sizeof line, "NeedleImage %d %d %d %d %.6f", layout.ImageBitmap().Width(),
                      layout.ImageBitmap().Height(), cx, cy, angle * 180 / 3.14159265358979323846);
        canvas.Record(line);
    }
    TBitmap* surface = canvas.Surface();
    const TBitmap& picture = layout.ImageBitmap();
    if (!surface || picture.Empty() || surface->PixelFormat() != pf32bit || surface->Empty() || !std::isfinite(angle))
        return;
    const double scale = surface->Scale();
    const TPoint origin = canvas.Origin();
    TRect area{0, 0, surface->Width(), surface->Height()};
    if (const std::optional<TRect> clip = canvas.ClipRect()) {
        const auto edge = [scale](int v) { return static_cast<int>(DeviceEdge(v, scale)); };
        area = {std::max(area.Left, edge(clip->Left + origin.X)), std::max(area.Top, edge(clip->Top + origin.Y)),
                std::min(area.Right, edge(clip->Right + origin.X)),
                std::min(area.Bottom, edge(clip->Bottom + origin.Y))};
        if (area.Right <= area.Left || area.Bottom <= area.Top)
            return;
    }
    const TPictureReader reader(picture, layout.ImageHasAlpha());
    const double px = (cx + origin.X + 0.5) * scale;
    const double py = (cy + origin.Y + 0.5) * scale;
    const int dx = layout.ShadowDx();
    const int dy = layout.ShadowDy();
    if (dx != 0 || dy != 0)
        DrawPass(*surface, area, reader, layout, angle, px - dx * scale, py - dy * scale,
                 ColorToPixel(layout.ShadowColor()));
    DrawPass(*surface, area, reader, layout, angle, px, py, std::nullopt);
}

}  // namespace torvane
