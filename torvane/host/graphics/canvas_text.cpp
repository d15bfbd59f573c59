// Text: the cell [x, x + width) x [y, y + Height) is filled with the brush unless it is
// clear, then each glyph's mask is drawn in the font colour at its bearings from the pen
// position on the baseline (y + Ascent).
#include <algorithm>

#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/canvas_recorder.h"
#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

void DrawGlyph(const TRasterTarget& target, const TGlyph& glyph, std::int64_t left, std::int64_t top,
               std::uint32_t ink)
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
        for (std::int64_t col = 0; col < col1 - col0; ++col)
            if (mask[col])
                out[col] = ink;
    }
}

void DrawLines(const TRasterTarget& target, const TFontMetrics& metrics, TFontStyles style,
               std::int64_t x, std::int64_t width, std::int64_t baseline, std::uint32_t ink)
{
    const int thickness = std::max(metrics.UnderlineThickness, 1);
    if (style.Contains(fsUnderline))
        target.FillBox(x, baseline + metrics.UnderlinePosition, x + width,
                       baseline + metrics.UnderlinePosition + thickness, ink);
    if (style.Contains(fsStrikeOut))
        target.FillBox(x, baseline - metrics.StrikeoutPosition, x + width,
                       baseline - metrics.StrikeoutPosition + thickness, ink);
}

} // namespace

TFontFace& TCanvas::Face()
{
    if (!FFace || FFaceName != FFont.Name() || FFaceHeight != FFont.Height() || FFaceStyle != FFont.Style() ||
        FFaceReleases != ReleasedFontFaces()) {
        FFace = &ResolveFontFace(FFont);
        FFaceReleases = ReleasedFontFaces();
        FFaceName = FFont.Name();
        FFaceHeight = FFont.Height();
        FFaceStyle = FFont.Style();
    }
    return *FFace;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (Recording())
        Record(RecordedCall("TextOut", {x, y}) + ' ' + RecordedText(text));
    TFontFace& face = Face();
    const int width = face.TextWidth(text);
    const TRasterTarget target = Target();
    if (!target.Empty() && !text.empty()) {
        const TFontMetrics& metrics = face.Metrics();
        std::uint32_t brush = 0;
        if (BrushFill(brush))
            target.FillBox(x, y, std::int64_t{x} + width, std::int64_t{y} + metrics.Height, brush);
        const std::uint32_t ink = ColorToPixel(FFont.Color());
        const std::int64_t baseline = std::int64_t{y} + metrics.Ascent;
        std::int64_t penX = x;
        for (std::size_t pos = 0; pos < text.size();) {
            const TGlyph& glyph = face.Glyph(NextCodePoint(text, pos));
            DrawGlyph(target, glyph, penX + glyph.Left, baseline - glyph.Top, ink);
            penX += glyph.Advance;
        }
        DrawLines(target, metrics, FFont.Style(), x, width, baseline, ink);
    }
    FPenPos = {static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x} + width, INT32_MIN, INT32_MAX)), y};
}

int TCanvas::TextWidth(const std::string& text)
{
    const int width = text.empty() ? 0 : Face().TextWidth(text);
    if (Recording())
        Record("TextWidth " + RecordedText(text) + " = " + std::to_string(width));
    return width;
}

int TCanvas::TextHeight(const std::string& text)
{
    const int height = text.empty() ? 0 : Face().Metrics().Height;
    if (Recording())
        Record("TextHeight " + RecordedText(text) + " = " + std::to_string(height));
    return height;
}

}  // namespace torvane
