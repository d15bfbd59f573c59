#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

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

    // Outside the picture: transparent.
    TTexel At(std::int64_t x, std::int64_t y) const
    {
        if (x < 0 || y < 0 || x >= FPicture.Width() || y >= FPicture.Height())
            return {};
        const int ix = static_cast<int>(x);
        const int iy = static_cast<int>(y);
        if (FWords) {
            const std::uint8_t* p = FBits + static_cast<std::ptrdiff_t>(iy) * FStride + 4 * ix;
            return {p[0], p[1], p[2], FAlpha ? p[3] : 255};
        }
        const std::uint32_t word = FPicture.PixelWord(ix, iy);
        return {static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                static_cast<int>((word >> 16) & 0xFF), 255};
    }

    // Bilinear: the four pixels around (u, v), in picture pixels from its top left, with
    // weights in 1/256.
    TTexel Filtered(double u, double v) const
    {
        const double fx = std::floor(u - 0.5);
        const double fy = std::floor(v - 0.5);
        const auto x = static_cast<std::int64_t>(fx);
        const auto y = static_cast<std::int64_t>(fy);
        const int wx = static_cast<int>((u - 0.5 - fx) * 256);
        const int wy = static_cast<int>((v - 0.5 - fy) * 256);
        const TTexel a = At(x, y);
        const TTexel b = At(x + 1, y);
        const TTexel c = At(x, y + 1);
        const TTexel d = At(x + 1, y + 1);
        const int wa = (256 - wx) * (256 - wy), wb = wx * (256 - wy), wc = (256 - wx) * wy, wd = wx * wy;
        const auto mix = [=](int p, int q, int r, int t) { return (p * wa + q * wb + r * wc + t * wd + 32768) >> 16; };
        return {mix(a.B, b.B, c.B, d.B), mix(a.G, b.G, c.G, d.G), mix(a.R, b.R, c.R, d.R), mix(a.A, b.A, c.A, d.A)};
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

std::uint8_t Over(int source, int alpha, std::uint8_t below)
{
    return static_cast<std::uint8_t>(std::min(255, source + (below * (255 - alpha) + 127) / 255));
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
        for (int x = from; x <= to; ++x) {
            const double u = u0 + du * (x - x0);
            const double v = v0 + dv * (x - x0);
            const TTexel t = smooth ? reader.Filtered(u, v) : reader.Nearest(u, v);
            if (t.A == 0)
                continue;
            std::uint8_t* p = row + 4 * x;
            if (!smooth) {
                if (t.A < 128)
                    continue;
                const std::uint32_t w = solid ? *solid : 0;
                p[0] = solid ? static_cast<std::uint8_t>(w & 0xFF) : Unpremultiplied(t.B, t.A);
                p[1] = solid ? static_cast<std::uint8_t>((w >> 8) & 0xFF) : Unpremultiplied(t.G, t.A);
                p[2] = solid ? static_cast<std::uint8_t>((w >> 16) & 0xFF) : Unpremultiplied(t.R, t.A);
                continue;
            }
            if (solid) {
                const auto channel = [&t](std::uint32_t w, int shift) {
                    return static_cast<int>(((w >> shift) & 0xFF) * t.A + 127) / 255;
                };
                p[0] = Over(channel(*solid, 0), t.A, p[0]);
                p[1] = Over(channel(*solid, 8), t.A, p[1]);
                p[2] = Over(channel(*solid, 16), t.A, p[2]);
            } else {
                p[0] = Over(t.B, t.A, p[0]);
                p[1] = Over(t.G, t.A, p[1]);
                p[2] = Over(t.R, t.A, p[2]);
            }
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
