// The repaint of a value write that redraws and copies only the rectangle that changed.
//
// The kept bitmap holds the last picture, and the control's surface shows it as long as
// nothing else wrote to the surface since (the surface's generation is unchanged), the
// control has not moved and its clip is the same. Between that picture and the new one
// only the value-driven parts can differ: the needles, the readout's text and the lamps'
// colours; everything else the stages read either is in the face's key (checked by the
// cache) or changes only through a write that repaints fully, never a value write. So the
// rectangle holding the old and the new boxes of those parts is restored from the face,
// every stage after the face is drawn again clipped to it (the rasterisers select the
// same pixels whatever the clip), and only that rectangle is copied onto the surface.
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/meter_painter.h"
#include "torvane/meter/paint_extent.h"
#include "torvane/meter/shown_picture.h"

namespace torvane {

bool TMeterPainter::StillShown(const TBitmap& bitmap, TCanvas& out) const
{
    if (!M.FRepaint)
        return false;
    const TShownPicture& shown = M.FRepaint->Shown;
    const TBitmap* surface = out.Surface();
    return !M.OnBeforeDrawNeedle && !M.OnMeterRendered && !out.Recording() &&
           shown.KeptGeneration == bitmap.Generation() && shown.Surface == surface &&
           (!surface || shown.SurfaceGeneration == surface->Generation()) && shown.Origin == M.SurfaceOrigin() &&
           shown.Clip == out.ClipRect();
}

void TMeterPainter::RememberShown(const TBitmap& bitmap, TCanvas& out, const TPaintAngles& angles)
{
    TShownPicture& shown = M.FRepaint->Shown;
    const TBitmap* surface = out.Surface();
    shown.Surface = surface;
    shown.SurfaceGeneration = surface ? surface->Generation() : 0;
    shown.Origin = M.SurfaceOrigin();
    shown.Clip = out.ClipRect();
    shown.KeptGeneration = bitmap.Generation();
    shown.Needles = NeedlesBox(angles);
    shown.Readout = M.FReadout->Visible() ? FReadoutDrawn : TRect{};
    shown.HighLampLit = M.FLimWatchHighAct;
    shown.LowLampLit = M.FLimWatchLowAct;
    shown.Valid = true;
}

bool TMeterPainter::PaintChanged(TBitmap& bitmap, const TPaintAngles& angles, const TFaceCache& cache, TCanvas& out)
{
    const TShownPicture& shown = M.FRepaint->Shown;
    TCanvas& canvas = bitmap.Canvas();
    const auto [W, H] = PaintExtent(canvas);
    TRect changed = UnionOfBoxes(shown.Needles, NeedlesBox(angles));
    if (M.FReadout->Visible())
        changed = UnionOfBoxes(changed, MeasureReadoutBox(canvas));
    changed = UnionOfBoxes(changed, shown.Readout);
    if (M.FLimWatchHighOn && M.FLimWatchHighAct != shown.HighLampLit)
        changed = UnionOfBoxes(changed, LampBox(HighLampAt(W)));
    if (M.FLimWatchLowOn && M.FLimWatchLowAct != shown.LowLampLit)
        changed = UnionOfBoxes(changed, LampBox(LowLampAt()));
    const TRect whole{0, 0, W, H};
    changed = IntersectRect(changed, whole);
    // The copy onto the surface rounds its edges to device pixels from the surface's
    // origin, the redraw from the bitmap's: a logical pixel more on every side covers
    // the difference.
    const TRect redraw = IntersectRect(InflatedBox(changed, 1), whole);
    if (redraw == whole)
        return false;
    cache.Restore(bitmap, redraw);
    canvas.SetClipRect(redraw);
    PaintOverNeedles(canvas, angles);
    canvas.SetClipRect(std::nullopt);
    if (changed.Empty())
        return true;
    const std::optional<TRect> clip = out.ClipRect();
    out.SetClipRect(clip ? IntersectRect(*clip, changed) : changed);
    out.Draw(0, 0, bitmap);
    out.SetClipRect(clip);
    return true;
}

}  // namespace torvane
