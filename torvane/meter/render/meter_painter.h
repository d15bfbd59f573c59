#pragma once
// The stages of one repaint after the dial face: a painter is made by the renderer for one
// repaint and reads the model only through its public face. Not installed.
#include <array>

#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/paint_hooks.h"
#include "torvane/meter/render/stage_inputs.h"
#include "torvane/meter/render/paint_face.h"

namespace torvane {

class TMeterPainter {
public:
    // `state`: what the renderer keeps between repaints; `out`: the canvas the picture
    // goes to, its (0, 0) at `origin` of its surface.
    TMeterPainter(const TMeterModel& model, TMeterRepaint& state, const TMeterPaintHooks& hooks, TCanvas& out,
                  TPoint origin)
        : M(model), S(state), H(hooks), FOut(out), FOrigin(origin)
    {
    }

    // The angles of this repaint, from the model's values through its scale map.
    TPaintAngles Angles() const;

    // The stages after the dial face (paint_face.h), in their order, each drawing on the
    // off-screen canvas in the pen, brush and font state the stage before it left.
    void PaintMarkers(TCanvas& canvas);
    void PaintReadout(TCanvas& canvas);
    void PaintNeedles(TCanvas& canvas, const TPaintAngles& angles);
    // The inputs of the stages after the needles (stage_inputs.h), from the model.
    TCoverInput CoverInput() const;
    TAnchorInput AnchorInput() const;
    TLampInput LampInput() const;
    TFrameInput FrameInput() const;
    // The markers, the readout, the needles and everything after them.
    void PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles);
    // Paint on the kept bitmap, with the face from the cache when its key still holds;
    // `changedOnly` (a value write, the last picture noted as shown) lets it redraw only
    // what changed when the surface still shows that picture.
    void PaintKeptBitmap(const TPaintAngles& angles, bool changedOnly);
    // The dial face's stages read only this key of the meter (paint_face.h).
    void FillFaceKey(TFaceKey& key, const TPaintAngles& angles, double scale) const;

    // The repaint of a value write when the control's surface still shows the kept
    // bitmap's picture (paint_changed.cpp): restores the face and redraws the stages after
    // it only in the rectangle where the needles, the readout or the lamps differ from
    // that picture, and copies only that rectangle. False (nothing drawn) when the
    // rectangle would be the whole control.
    bool PaintChanged(TBitmap& bitmap, const TPaintAngles& angles, const TFaceCache& cache, TCanvas& out);
    // Notes the picture just copied from the kept bitmap onto `out`'s surface.
    void RememberShown(const TBitmap& bitmap, TCanvas& out, const TPaintAngles& angles);
    // Whether the surface under `out` and the kept bitmap still hold the noted picture,
    // and nothing watches the stages.
    bool StillShown(const TBitmap& bitmap, TCanvas& out) const;
    // Whether, since the noted picture was copied, nothing else drew over its pixels on
    // `surface`, which changed since; the second time, `surface` starts keeping track of
    // where its changes fall.
    bool NothingDrewOver(TBitmap& surface, const TCanvas& out) const;

    // Boxes in logical pixels holding every pixel the needle stage draws on `bitmap`,
    // without a hook.
    TNeedleBoxes NeedleBoxes(const TPaintAngles& angles, const TBitmap& bitmap);
    // The box (logical pixels) holding what marker `index` draws; empty when it draws nothing.
    TRect MarkerBox(int index) const;
    // The box the readout would draw in, measured with `canvas`, whose font it changes.
    TRect MeasureReadoutBox(TCanvas& canvas);

private:
    // The needles placed at this repaint's angles (paint_needles.cpp), computed once for
    // the boxes and the drawing, into the vectors the renderer keeps; curves flattened
    // for a canvas of `scale`.
    TNeedleOutlines& NeedleOutlines(const TPaintAngles& angles, double scale);

    struct TReadoutPlace {
        TPoint At;  // the text cell's top left
        int Width = 0;
        int Height = 0;
    };
    // The readout's text from the values, into its buffer.
    void FormatReadout();
    // Puts the readout's font on the canvas ...
    void UseReadoutFont(TCanvas& canvas);
    // ... and measures the text and places it.
    TReadoutPlace PlaceReadout(TCanvas& canvas);
    static TRect ReadoutBox(const TReadoutPlace& place, const TRect& dial);

    const TMeterModel& M;
    TMeterRepaint& S;
    const TMeterPaintHooks& H;
    TCanvas& FOut;
    TPoint FOrigin;
    bool FOutlinesKnown = false;
    // The needle boxes of those outlines, asked for by the changed-box repaint and again
    // when it notes the picture as shown; FBoxesMargin 0 until they are known.
    TNeedleBoxes FNeedleBoxes;
    int FBoxesMargin = 0;
    // The readout's place measured before the drawing (MeasureReadoutBox).
    TReadoutPlace FReadoutPlace;
    bool FReadoutPlaced = false;
    // The box of the readout drawn by this repaint (empty: none).
    TRect FReadoutDrawn;
};

}  // namespace torvane
