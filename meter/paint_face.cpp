/*
 * Capture copies a bitmap's pixels and its canvas's drawing state; Restore puts both back, so that
 * later stages continue as if the face had just been drawn.
 */
#include "meter/paint_face.h"

#include <cstring>

void TFaceCache::Capture(const TFaceKey& key, TBitmap& bitmap)
{
    // Stays false until the end, so that an exception part way leaves no half-filled cache marked
    // valid.
    FValid = false;
    const std::size_t bytes = static_cast<std::size_t>(bitmap.RowStride()) * bitmap.Height();
    FPixels.resize(bytes);
    if (bytes > 0)
        std::memcpy(FPixels.data(), bitmap.Bits(), bytes);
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

// The bitmap needs the row stride and height of the captured one, as the stored byte count is
// copied unchecked.
void TFaceCache::Restore(TBitmap& bitmap) const
{
    if (!FPixels.empty())
        std::memcpy(bitmap.Bits(), FPixels.data(), FPixels.size());
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(FPenColor);
    canvas.Brush().SetColor(FBrushColor);
    canvas.Brush().SetStyle(FBrushStyle);
    canvas.Font().Assign(FFont);
    canvas.SetPenPos(FPenPos);
    canvas.SetCopyMode(FCopyMode);
}
