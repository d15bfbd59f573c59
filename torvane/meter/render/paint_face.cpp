/*
 * Draws the dial face from its key and keeps the resulting pixels and canvas state, so that a
 * later repaint can copy them back whole or within one rectangle. Capture has to run before either
 * restore.
 */
#include "torvane/meter/render/paint_face.h"

namespace torvane {

void PaintFace(TCanvas& canvas, const TFaceKey& face, const TScaleLabelHook& labelHook)
{
    PaintBackground(canvas, face);
    if (face.ScaleBkVisible)
        PaintScaleBands(canvas, face);
    canvas.Brush().SetStyle(bsClear);
    if (face.ScaleVisible)
        PaintScale(canvas, face, labelHook);
    PaintCaption(canvas, face);
}

void TFaceCache::Capture(const TFaceKey& key, TBitmap& bitmap)
{
    // Stays false until everything is copied, so a Capture cut short by an exception leaves no key
    // that Holds would accept.
    FValid = false;
    // A plain copy, alpha included on a transparent bitmap.
    FPixels.SetScale(bitmap.Scale());
    FPixels.SetAlphaFormat(bitmap.AlphaFormat());
    FPixels.SetAntialiased(bitmap.Antialiased());
    FPixels.SetSystemColors(bitmap.SystemColors());
    FPixels.SetSize(bitmap.Width(), bitmap.Height());
    FPixels.Canvas().Draw(0, 0, bitmap);
    FState = bitmap.Canvas().State();
    FKey = key;
    FValid = true;
}

void TFaceCache::Restore(TBitmap& bitmap) const
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetCopyMode(SRCCOPY);
    // The negated origin cancels the canvas's own, so the kept pixels land at the bitmap's corner.
    canvas.Draw(-canvas.Origin().X, -canvas.Origin().Y, FPixels);
    canvas.SetState(FState);
}

void TFaceCache::RestorePixels(TBitmap& bitmap, const TRect& area) const
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetCopyMode(SRCCOPY);
    canvas.SetClipRect(area);
    canvas.Draw(-canvas.Origin().X, -canvas.Origin().Y, FPixels);
    canvas.SetClipRect(std::nullopt);
}

}  // namespace torvane
