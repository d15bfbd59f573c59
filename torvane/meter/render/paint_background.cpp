#include <cmath>
#include <optional>

#include "torvane/host/graphics/bitmap.h"

#include "torvane/meter/render/background_fill.h"
#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/render/paint_face.h"

namespace torvane {

namespace {

// Two band angles closer than this (radians) leave the band out.
constexpr long double kBandAngleTolerance = 1e-6L;

// Both colours are set even when the sector is left out, so the next stage inherits them.
void DrawBand(TCanvas& canvas, const TFaceKey& face, const TRect& box, TColor color, double startAngle, double endAngle)
{
    canvas.Brush().SetColor(color);
    canvas.Pen().SetColor(color);
    if (!(std::fabs(static_cast<long double>(endAngle) - startAngle) > kBandAngleTolerance))
        return;
    const TPoint start = DialPointRoundedOffset(face.DialCenterX, face.DialCenterY, face.ScaleRadius, startAngle);
    const TPoint end = DialPointRoundedOffset(face.DialCenterX, face.DialCenterY, face.ScaleRadius, endAngle);
    canvas.Pie(box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y);
}

}  // namespace

void TileImage(TCanvas& canvas, const TBitmap& image, int width, int height)
{
    const int w = image.Width();
    const int h = image.Height();
    if (w <= 0 || h <= 0)
        return;
    const int nx = (width - 1) / w + 1;
    const int ny = (height - 1) / h + 1;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            canvas.StretchDraw(TRect{w * (i - 1), h * (j - 1), w * i, h * j}, image);
}

void DrawBackgroundImage(TCanvas& canvas, const TBitmap& image, TBkgFill mode, int width, int height)
{
    switch (mode) {
    case bfSimple:
        canvas.Rectangle(0, 0, width, height);
        canvas.StretchDraw(TRect{0, 0, image.Width(), image.Height()}, image);
        break;
    case bfStretch: canvas.StretchDraw(TRect{0, 0, width, height}, image); break;
    case bfTile: TileImage(canvas, image, width, height); break;
    }
}

// Chosen by the text of BackGroundImg, not by the loaded image.
void PaintBackground(TCanvas& canvas, const TFaceKey& face)
{
    if (!face.BackGroundImg.empty()) {
        DrawBackgroundImage(canvas, *face.BkgndImage, face.BkgndFillMode, face.Width, face.Height);
        return;
    }
    canvas.Font().Assign(face.Font);
    canvas.Brush().SetColor(face.ColorBakG);
    canvas.Pen().SetColor(face.ColorBakG);
    canvas.Rectangle(0, 0, face.Width, face.Height);
}

namespace {

// The three sectors, each counter-clockwise from its smaller to its larger angle, out to
// 4 pixels beyond the scale radius. The sector box is one pixel wider on the right and
// none taller at the bottom.
void PaintBandSectors(TCanvas& canvas, const TFaceKey& face)
{
    const int cx = face.DialCenterX;
    const int cy = face.DialCenterY;
    const int b = RoundToInt(face.ScaleRadius + 4.0L);
    const TRect box{cx - b, cy - b, cx + b + 1, cy + b};
    DrawBand(canvas, face, box, face.ColorSclBkLow, face.ThresholdLowAngle, face.ScaleStartAngle);
    DrawBand(canvas, face, box, face.ColorSclBkNorm, face.ThresholdHighAngle, face.ThresholdLowAngle);
    DrawBand(canvas, face, box, face.ColorSclBkHigh, face.ScaleEndAngle, face.ThresholdHighAngle);
}

// The radius of the disc inside the bands' ring, ScaleBkWidth percent of the radius narrower.
int InnerDiscRadius(const TFaceKey& face)
{
    return RoundToInt((100 - static_cast<long double>(face.ScaleBkWidth)) * face.ScaleRadius / 100);
}

// The disc inside the bands' ring, in the canvas's brush and pen.
void PaintInnerDisc(TCanvas& canvas, const TFaceKey& face)
{
    const int cx = face.DialCenterX;
    const int cy = face.DialCenterY;
    const int ri = InnerDiscRadius(face);
    canvas.Ellipse(cx - ri, cy - ri, cx + ri + 1, cy + ri);
}

// A square inside the inner disc, at least a pixel in from its edge: a half side of
// (r - 2) / sqrt 2 (181 / 256 is just below 1 / sqrt 2) reaches r - 2 + 1 / sqrt 2 from
// the disc's centre at its corners, half a pixel right of the box's centre. None for a
// disc too small to hold one.
std::optional<TRect> InsideInnerDisc(const TFaceKey& face)
{
    const int half = (InnerDiscRadius(face) - 2) * 181 / 256;
    if (half <= 0)
        return std::nullopt;
    return TRect{face.DialCenterX - half, face.DialCenterY - half, face.DialCenterX + half, face.DialCenterY + half};
}

// The sectors, the inner disc painting over their middle next: the square inside it, a
// pixel in from its edge, is left to it when its brush fills it (where leaving it saves
// antialiased work).
[[gnu::noinline]] void PaintBandSectorsUnderDisc(TCanvas& canvas, const TFaceKey& face)
{
    const std::optional<TRect> before = canvas.PaintedOver();
    if (canvas.Brush().Style() != bsClear)
        canvas.SetPaintedOver(InsideInnerDisc(face));
    PaintBandSectors(canvas, face);
    canvas.SetPaintedOver(before);
}

// A transparent bitmap like the canvas's surface (size, scale, smoothing, colours).
void PrepareLayer(TBitmap& layer, const TCanvas& canvas)
{
    const TBitmap& surface = *canvas.Surface();
    layer.SetScale(surface.Scale());
    layer.SetAlphaFormat(afPremultiplied);
    layer.SetAntialiased(surface.Antialiased());
    layer.SetSystemColors(surface.SystemColors());
    layer.SetSize(surface.Width(), surface.Height());
}

// A dial without a colour has nothing to paint the centre back with: the sectors are
// drawn on a transparent layer, the inner disc is cut out of it, and the ring that is
// left is laid over the dial (a background image or nothing), smooth edges included.
void PaintBandRing(TCanvas& canvas, const TFaceKey& face)
{
    TBitmap layer;
    PrepareLayer(layer, canvas);
    PaintBandSectors(layer.Canvas(), face);
    TBitmap disc;
    PrepareLayer(disc, canvas);
    disc.Canvas().Brush().SetColor(clBlack);
    disc.Canvas().Pen().SetColor(clBlack);
    PaintInnerDisc(disc.Canvas(), face);
    layer.Canvas().SetCopyMode(DSTOUT);
    layer.Canvas().Draw(0, 0, disc);
    const TCopyMode mode = canvas.CopyMode();
    canvas.SetCopyMode(SRCOVER);
    canvas.Draw(0, 0, layer);
    canvas.SetCopyMode(mode);
    canvas.Brush().SetColor(face.ColorBakG);
    canvas.Pen().SetColor(face.ColorBakG);
}

}  // namespace

// The sectors, then the inner disc painted back in ColorBakG (also over a background
// image), leaving the bands as a ring ScaleBkWidth percent of the radius wide inside the
// scale.
void PaintScaleBands(TCanvas& canvas, const TFaceKey& face)
{
    if (face.ColorBakG == clNone && canvas.Surface() != nullptr) {
        PaintBandRing(canvas, face);
        return;
    }
    if (canvas.Antialiased())
        PaintBandSectorsUnderDisc(canvas, face);
    else
        PaintBandSectors(canvas, face);
    canvas.Brush().SetColor(face.ColorBakG);
    canvas.Pen().SetColor(face.ColorBakG);
    PaintInnerDisc(canvas, face);
}

}  // namespace torvane
