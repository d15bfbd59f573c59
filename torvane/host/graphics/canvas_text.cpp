// Text: the cell [x, x + width) x [y, y + Height) is filled with the brush unless it is
// clear, then each glyph's mask is drawn in the font colour at its bearings from the pen
// position on the baseline (y + Ascent).
#include <algorithm>
#include <cmath>

#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/canvas_recorder.h"
#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/font_metrics.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

namespace {

// A grey glyph's mask is blended by its coverage, a monochrome one's overwrites.
void DrawGlyph(const TRasterTarget& target, const TGlyph& glyph, std::int64_t left, std::int64_t top, std::uint32_t ink,
               bool grey = false)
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
            for (std::int64_t col = 0; col < col1 - col0; ++col)
                if (mask[col])
                    BlendPixel(out + col, ink, mask[col]);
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

TFontFace& TCanvas::Face(double scale, bool grey)
{
    TFaceSlot& slot = scale == 1 && !grey ? FFace : FDeviceFace;
    if (!slot.Face || slot.Name != FFont.Name() || slot.Height != FFont.Height() || slot.Style != FFont.Style() ||
        slot.Scale != scale || slot.Grey != grey || slot.Releases != ReleasedFontFaces()) {
        if (scale == 1) {
            slot.Face = &ResolveFontFace(FFont, grey);
        } else {
            TFont font;
            font.Assign(FFont);
            const int height = FFont.Height() == 0 ? DefaultFontHeight : FFont.Height();
            font.SetHeight(static_cast<int>(std::lround(height * scale)));
            slot.Face = &ResolveFontFace(font, grey);
        }
        slot.Releases = ReleasedFontFaces();
        slot.Name = FFont.Name();
        slot.Height = FFont.Height();
        slot.Style = FFont.Style();
        slot.Scale = scale;
        slot.Grey = grey;
    }
    return *slot.Face;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (Recording())
        Record(RecordedCall("TextOut", {x, y}) + ' ' + RecordedText(text));
    TFontFace& face = Face();
    const int width = face.TextWidth(text);
    const bool device = DeviceScaled();
    const TRasterTarget target = device ? TRasterTarget{} : Target();
    if (device)
        DeviceText(x, y, text, width);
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

// The logical cell [x, x + width) x [y, y + Height) mapped to device pixels takes the
// brush. The glyphs come from the face at the device size but keep the logical layout:
// each starts at the device edge of its logical pen position, on the device edge of the
// logical baseline, so text stays where the classic text is, glyph by glyph.
void TCanvas::DeviceText(int x, int y, const std::string& text, int width)
{
    const TRasterTarget target = DeviceTarget();
    if (target.Empty() || text.empty())
        return;
    // Looking up one face may release the other: the device face is looked up again after
    // the logical one (a cheap check when nothing was released), and then both are among
    // the newest faces, which stay.
    const bool grey = Antialiased();
    Face(Scale(), grey);
    TFontFace& logical = Face();
    TFontFace& face = Face(Scale(), grey);
    const TFontMetrics& logicalMetrics = logical.Metrics();
    std::uint32_t brush = 0;
    if (BrushFill(brush))
        target.FillBox(DeviceX(x), DeviceY(y), DeviceX(std::int64_t{x} + width),
                       DeviceY(std::int64_t{y} + logicalMetrics.Height), brush);
    const std::int64_t baseline = DeviceY(std::int64_t{y} + logicalMetrics.Ascent);
    const std::uint32_t ink = ColorToPixel(FFont.Color());
    std::int64_t penX = x;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t codePoint = NextCodePoint(text, pos);
        const int advance = logical.Glyph(codePoint).Advance;
        const TGlyph& glyph = face.Glyph(codePoint);  // valid until the next Glyph call
        DrawGlyph(target, glyph, DeviceX(penX) + glyph.Left, baseline - glyph.Top, ink, grey);
        penX += advance;
    }
    DrawLines(target, face.Metrics(), FFont.Style(), DeviceX(x), DeviceX(std::int64_t{x} + width) - DeviceX(x),
              baseline, ink);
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
