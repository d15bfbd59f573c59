#include "torvane/meter/paint_face.h"

namespace torvane {

void TFaceCache::Capture(const TFaceKey& key, TBitmap& bitmap)
{
    FValid = false;
    // A plain copy: the face holds only what canvas operations drew, whose words have
    // a zero top byte, which the copy would clear.
    FPixels.SetScale(bitmap.Scale());
    FPixels.SetAntialiased(bitmap.Antialiased());
    FPixels.SetSize(bitmap.Width(), bitmap.Height());
    FPixels.Canvas().Draw(0, 0, bitmap);
    TCanvas& canvas = bitmap.Canvas();
    FPenColor = canvas.Pen().Color();
    FBrushColor = canvas.Brush().Color();
    FBrushStyle = canvas.Brush().Style();
    FFont = canvas.Font();
    FPenPos = canvas.PenPos();
    FCopyMode = canvas.CopyMode();
    FKey = key;
    FValid = true;
}

void TFaceCache::Restore(TBitmap& bitmap) const
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetCopyMode(SRCCOPY);
    canvas.Draw(0, 0, FPixels);
    canvas.Pen().SetColor(FPenColor);
    canvas.Brush().SetColor(FBrushColor);
    canvas.Brush().SetStyle(FBrushStyle);
    canvas.Font().Assign(FFont);
    canvas.SetPenPos(FPenPos);
    canvas.SetCopyMode(FCopyMode);
}

}  // namespace torvane
