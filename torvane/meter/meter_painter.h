#pragma once
// The stages of a meter's repaint after the dial face, kept out of the installed meter.h:
// a painter is made for one repaint and reads the meter's private state through its
// reference. Not installed.
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/dial_geometry.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/paint_face.h"

namespace torvane {

class TMeterPainter {
public:
    explicit TMeterPainter(TMeter& meter) : M(meter) {}

    // The values and range the needles' angles are computed from.
    TDialReadings Readings() const;

    // The stages after the dial face (paint_face.h), in their order, each drawing on the
    // off-screen canvas in the pen, brush and font state the stage before it left.
    void PaintReadout(TCanvas& canvas);
    void PaintNeedles(TCanvas& canvas, const TPaintAngles& angles);
    void PaintCover(TCanvas& canvas);
    void PaintAnchor(TCanvas& canvas);
    void PaintHighLamp(TCanvas& canvas);
    void PaintLowLamp(TCanvas& canvas);
    void PaintFrame(TCanvas& canvas);
    // The readout, the needles and everything after them.
    void PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles);
    // Paint on the kept bitmap, with the face from the cache when its key still holds.
    void PaintKeptBitmap(const TPaintAngles& angles);
    // The dial face's stages read only this key of the meter (paint_face.h).
    void FillFaceKey(TFaceKey& key, const TPaintAngles& angles, double scale) const;

private:
    TMeter& M;
};

}  // namespace torvane
