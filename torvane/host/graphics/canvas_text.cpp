// Text: the cell [x, x + width) x [y, y + Height) is filled with the brush unless it is
// clear, then each glyph's mask is drawn in the font colour at its bearings from the pen
// position on the baseline (y + Ascent).
#include "torvane/host/graphics/canvas_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "torvane/host/graphics/font_metrics.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

// The ink blended over n words by a row of the glyph's coverage, four at a time where
// any of them is covered.
[[gnu::noinline]] void BlendMask(std::uint32_t* out, const std::uint8_t* mask, std::int64_t n, std::uint32_t ink)
{
    std::int64_t col = 0;
#ifdef TORVANE_COVERAGE_SSE2
    const __m128i source = SourceLanes(ink);
    for (; col + 4 <= n; col += 4) {
        std::uint32_t four;
        std::memcpy(&four, mask + col, 4);
        if (four != 0)
            BlendPixels4(out + col, source,
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128()));
    }
#endif
    for (; col < n; ++col)
        if (mask[col])
            BlendPixel(out + col, ink, mask[col]);
}

void DrawGlyph(const TRasterTarget& target, const TGlyph& glyph, std::int64_t left, std::int64_t top, std::uint32_t ink,
               bool grey)
{
    const TRect& clip = target.Clip;
    const std::int64_t col0 = std::max<std::int64_t>(0, clip.Left - left);
    const std::int64_t col1 = std::min<std::int64_t>(glyph.Width, clip.Right - left);
    const std::int64_t row0 = std::max<std::int64_t>(0, clip.Top - top);
    const std::int64_t row1 = std::min<std::int64_t>(glyph.Rows, clip.Bottom - top);
    if (col0 >= col1)
        return;
    for (std::int64_t row = row0; row < row1; ++row) {
        const std::uint8_t* mask = glyph.Mask.data() + row * glyph.Width + col0;
        std::uint32_t* out = target.At(left + col0, top + row);
        if (grey) {
            BlendMask(out, mask, col1 - col0, ink);
            continue;
        }
        for (std::int64_t col = 0; col < col1 - col0; ++col)
            if (mask[col])
                out[col] = ink;
    }
}

void DrawLines(const TRasterTarget& target, const TFontMetrics& metrics, TFontStyles style, std::int64_t x,
               std::int64_t width, std::int64_t baseline, std::uint32_t ink)
{
    const int thickness = std::max(metrics.UnderlineThickness, 1);
    if (style.Contains(fsUnderline))
        target.FillBox(x, baseline + metrics.UnderlinePosition, x + width,
                       baseline + metrics.UnderlinePosition + thickness, ink);
    if (style.Contains(fsStrikeOut))
        target.FillBox(x, baseline - metrics.StrikeoutPosition, x + width,
                       baseline - metrics.StrikeoutPosition + thickness, ink);
}

}  // namespace

TFontFace& TCanvasDevice::Face(TCanvas& canvas, double scale, bool grey)
{
    TCanvas::TFaceSlot& slot = scale == 1 && !grey ? canvas.FFace : canvas.FDeviceFace;
    const TFont& font = canvas.FFont;
    if (!slot.Face || slot.Name != font.Name() || slot.Height != font.Height() || slot.Style != font.Style() ||
        slot.Scale != scale || slot.Grey != grey || slot.Releases != ReleasedFontFaces()) {
        if (scale == 1) {
            slot.Face = &ResolveFontFace(font, grey);
        } else {
            TFont scaled;
            scaled.Assign(font);
            const int height = font.Height() == 0 ? DefaultFontHeight : font.Height();
            scaled.SetHeight(static_cast<int>(std::lround(height * scale)));
            slot.Face = &ResolveFontFace(scaled, grey);
        }
        slot.Releases = ReleasedFontFaces();
        slot.Name = font.Name();
        slot.Height = font.Height();
        slot.Style = font.Style();
        slot.Scale = scale;
        slot.Grey = grey;
    }
    return *slot.Face;
}

namespace {

// Logical canvas positions as the classic target takes them.
struct TCanvasPositions {
    std::int64_t X(std::int64_t x) const { return x; }
    std::int64_t Y(std::int64_t y) const { return y; }
};

// Logical canvas positions as device edges on the surface.
struct TDevicePositions {
    TPoint Origin;
    double Scale;
    std::int64_t X(std::int64_t x) const { return DeviceEdge(x + Origin.X, Scale); }
    std::int64_t Y(std::int64_t y) const { return DeviceEdge(y + Origin.Y, Scale); }
};

// The pen of a run set by the device font: each glyph's advance, and the font's kerning
// between it and the next one. Kerning comes in fractions of a pixel; the pen keeps them
// (in 1/64 pixel) and each glyph starts at the nearest whole pixel, so that a run of small
// kerns is not lost pair by pair.
class TKernedPen {
public:
    TKernedPen(TFontFace& face, std::int64_t start) : FFace(face), FPen(start * 64) {}
    // Where `glyph`, the run's next (of `codePoint`), starts; the pen then moves past it.
    std::int64_t Place(char32_t codePoint, const TGlyph& glyph)
    {
        const TKernSide side{codePoint, glyph.Index};
        if (FHasPrevious)
            FPen += FFace.Kerning(FPrevious, side);
        FHasPrevious = true;
        FPrevious = side;
        const std::int64_t at = Pixel();
        FPen += std::int64_t{glyph.Advance} * 64;
        return at;
    }
    // The whole pixel the pen is on.
    std::int64_t Pixel() const { return (FPen + 32) >> 6; }

private:
    TFontFace& FFace;
    std::int64_t FPen;
    TKernSide FPrevious;
    bool FHasPrevious = false;
};

// The width of the run as TKernedPen sets it.
std::int64_t KernedRunWidth(TFontFace& face, std::string_view text)
{
    TKernedPen pen(face, 0);
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t codePoint = NextCodePoint(text, pos);
        pen.Place(codePoint, face.Glyph(codePoint));
    }
    return pen.Pixel();
}

// Where a run's glyphs go: the pen at `left` on `baseline`, the colour and whether glyphs
// blend by their coverage.
struct TRunPlace {
    std::int64_t Left;
    std::int64_t Baseline;
    std::uint32_t Pixel;
    bool Grey;
};

// Glyphs of the device face set by its own advances and kerning.
void DrawKerned(const TRasterTarget& target, std::string_view text, TFontFace& ink, const TRunPlace& place)
{
    TKernedPen pen(ink, place.Left);
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t codePoint = NextCodePoint(text, pos);
        const TGlyph& glyph = ink.Glyph(codePoint);
        DrawGlyph(target, glyph, pen.Place(codePoint, glyph) + glyph.Left, place.Baseline - glyph.Top, place.Pixel,
                  place.Grey);
    }
}

// Glyphs at the device size are set by their own advances and kerning, so that the gaps
// between letters are the font's at that size; the run starts at the device edge of the
// logical pen position, on the device edge of the logical baseline, so that a string keeps
// its place: its left edge, or (taCentre) the centre of its logical cell. At scale 1 the
// logical face's advances stay, those the classic text has, without kerning.
template <typename TPositions>
void DrawGlyphRun(const TCanvasDevice& device, const TTextOp& op, TFontFace& layout, TFontFace& ink,
                  const TPositions& at, bool grey)
{
    if (op.Text.empty())
        return;
    const TRasterTarget& target = device.Target();
    const TFontMetrics& metrics = layout.Metrics();
    if (const std::uint32_t* fill = device.Fill())
        target.FillBox(at.X(op.X), at.Y(op.Y), at.X(std::int64_t{op.X} + op.Width),
                       at.Y(std::int64_t{op.Y} + metrics.Height), *fill);
    const std::int64_t baseline = at.Y(std::int64_t{op.Y} + metrics.Ascent);
    if (device.Font().Color() == clNone)
        return;
    const std::uint32_t pixel = device.Ink();
    const std::int64_t left = at.X(op.X), right = at.X(std::int64_t{op.X} + op.Width);
    if (&layout != &ink && device.Scale() != 1) {
        const bool centred = device.TextAnchor() == taCentre;
        const std::int64_t start = centred ? left + (right - left - KernedRunWidth(ink, op.Text)) / 2 : left;
        DrawKerned(target, op.Text, ink, {start, baseline, pixel, grey});
    } else {
        // The classic text: the face's own advances, or at scale 1 those of the logical face.
        const bool logicalAdvances = &layout != &ink;
        std::int64_t pen = left;
        for (std::size_t pos = 0; pos < op.Text.size();) {
            const char32_t codePoint = NextCodePoint(op.Text, pos);
            // A face's glyph stays valid only until its next Glyph call.
            const int advance = logicalAdvances ? layout.Glyph(codePoint).Advance : 0;
            const TGlyph& glyph = ink.Glyph(codePoint);
            DrawGlyph(target, glyph, pen + glyph.Left, baseline - glyph.Top, pixel, grey);
            pen += logicalAdvances ? advance : glyph.Advance;
        }
    }
    DrawLines(target, ink.Metrics(), device.Font().Style(), left, right - left, baseline, pixel);
}

}  // namespace

void DrawText(const TCanvasDevice& device, const TTextOp& op, TFontFace& face)
{
    DrawGlyphRun(device, op, face, face, TCanvasPositions{}, false);
}

void DrawDeviceText(const TCanvasDevice& device, const TTextOp& op, TFontFace& layout, TFontFace& ink, bool grey)
{
    DrawGlyphRun(device, op, layout, ink, TDevicePositions{device.Origin(), device.Scale()}, grey);
}

}  // namespace torvane
