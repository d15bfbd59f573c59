// The repaint of a value write that redraws and copies only the rectangle that changed.
//
// The kept bitmap holds the last picture, and the control's surface shows it as long as
// nothing else wrote to the surface's pixels under the picture since (the generation the
// surface had then is unchanged or, on a surface shared with other painters, the surface
// knows that every change since fell elsewhere), the control has not moved and its clip
// is the same. Between that picture and the new one
// only the value-driven parts can differ: the needles, the readout's text, the lamps'
// colours and the tell-tale markers; everything else the stages read either is in the face's key (checked by the
// cache) or changes only through a write that repaints fully, never a value write. So the
// rectangle holding the old and the new boxes of those parts (and of the markers that
// follow the value) is restored from the face,
// every stage after the face is drawn again clipped to it (the rasterisers select the
// same pixels whatever the clip), and only that rectangle is copied onto the surface.
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

bool TMeterPainter::StillShown(const TBitmap& bitmap, TCanvas& out) const
{
    const TShownPicture& shown = S.Shown;
    TBitmap* surface = out.Surface();
    return !H.HasNeedleHook() && !H.HasRenderedHook() && !out.Recording() &&
           shown.KeptGeneration == bitmap.Generation() && shown.Surface == surface &&
           (!surface || shown.SurfaceGeneration == surface->Generation() || NothingDrewOver(*surface, out)) &&
           shown.Origin == FOrigin && shown.Clip == out.ClipRect();
}

// Something else drew on the surface since the picture was copied. The second time that
// happens the surface is taken as shared with painters that keep drawing, and from then on
// it keeps track of where changes fall (which costs each drawing on it a little), so that
// only drawing over the picture's pixels counts. Those pixels lie where they lay when the
// picture was copied as long as the canvas's origin, clip and scale are the same.
bool TMeterPainter::NothingDrewOver(TBitmap& surface, const TCanvas& out) const
{
    TShownPicture& shown = S.Shown;
    if (!surface.TracksChanges()) {
        if (shown.OthersDrew)
            surface.TrackChanges();
        shown.OthersDrew = true;
        return false;
    }
    const TPoint phase = PicturePhase(out);
    return shown.CanvasOrigin == out.Origin() &&
           !surface.ChangedSince(shown.SurfaceGeneration, out.SurfaceArea({-phase.X, -phase.Y, std::max(M.Width(), 0),
                                                                           std::max(M.Height(), 0)}));
}

void TMeterPainter::RememberShown(const TBitmap& bitmap, TCanvas& out, const TPaintAngles& angles)
{
    TShownPicture& shown = S.Shown;
    const TBitmap* surface = out.Surface();
    shown.Surface = surface;
    shown.SurfaceGeneration = surface ? surface->Generation() : 0;
    shown.CanvasOrigin = out.Origin();
    shown.Origin = FOrigin;
    shown.Clip = out.ClipRect();
    shown.KeptGeneration = bitmap.Generation();
    shown.Needles = NeedleBoxes(angles, bitmap);
    shown.Readout = M.Readout().Visible() ? FReadoutDrawn : TRect{};
    shown.Markers.resize(static_cast<std::size_t>(M.Markers().Count()));
    for (int i = 0; i < M.Markers().Count(); ++i)
        shown.Markers[static_cast<std::size_t>(i)] = MarkerBox(i);
    shown.HighLampLit = M.LimWatchHighAct();
    shown.LowLampLit = M.LimWatchLowAct();
    shown.Valid = true;
}

// Aliased, every stage after the face sets the pixels it draws whatever lay below (the
// anchor image's AND and OR give the same when repeated), so only the boxes of the old
// picture's needles and readout go back to the face; antialiased, the stages blend with
// what lies below, so the whole redrawn rectangle does.
bool TMeterPainter::PaintChanged(TBitmap& bitmap, const TPaintAngles& angles, const TFaceCache& cache, TCanvas& out)
{
    const TShownPicture& shown = S.Shown;
    TCanvas& canvas = bitmap.Canvas();
    const auto [W, H] = PaintExtent(canvas);
    TChangedBoxes old;
    for (const TRect& box : shown.Needles)
        old.Add(box);
    old.Add(shown.Readout);
    const TLampInput lamps = LampInput();
    if (lamps.HighOn && lamps.HighLit != shown.HighLampLit)
        old.Add(LampBox(HighLampAt(lamps, W)));
    if (lamps.LowOn && lamps.LowLit != shown.LowLampLit)
        old.Add(LampBox(LowLampAt(lamps)));
    // A marker that moved (a tell-tale following the value) goes back to the face in its
    // old box and is drawn in its new one.
    TChangedBoxes movedMarkers;
    const int markers = M.Markers().Count();
    for (int i = 0; i < markers; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const TRect now = MarkerBox(i);
        const TRect before = k < shown.Markers.size() ? shown.Markers[k] : TRect{};
        if (!(now == before)) {
            old.Add(before);
            movedMarkers.Add(now);
        }
    }
    for (std::size_t k = static_cast<std::size_t>(markers); k < shown.Markers.size(); ++k)
        old.Add(shown.Markers[k]);
    TChangedBoxes changed = old;
    for (const TRect& box : movedMarkers)
        changed.Add(box);
    for (const TRect& box : NeedleBoxes(angles, bitmap))
        changed.Add(box);
    if (M.Readout().Visible())
        changed.Add(MeasureReadoutBox(canvas));
    const TRect whole{0, 0, W, H};
    // The copy onto the surface rounds its edges to device pixels from the surface's
    // origin, the redraw from the bitmap's: a logical pixel more on every side covers
    // the difference.
    const TRect redraw = IntersectRect(InflatedBox(changed.Union(), 1), whole);
    if (redraw == whole)
        return false;
    if (bitmap.Antialiased()) {
        cache.RestorePixels(bitmap, redraw);
    } else {
        for (const TRect& box : old)
            cache.RestorePixels(bitmap, IntersectRect(box, whole));
    }
    canvas.SetState(cache.State());
    canvas.SetClipRect(redraw);
    PaintOverNeedles(canvas, angles);
    canvas.SetClipRect(std::nullopt);
    // Outside the boxes the new picture is the old one, which the surface shows.
    const std::optional<TRect> clip = out.ClipRect();
    S.Changed = {};
    for (const TRect& box : changed) {
        const TRect area = IntersectRect(box, whole);
        S.Changed.Add(area);
        out.SetClipRect(clip ? IntersectRect(*clip, area) : area);
        out.Draw(-canvas.Origin().X, -canvas.Origin().Y, bitmap);
    }
    out.SetClipRect(clip);
    return true;
}

}  // namespace torvane
