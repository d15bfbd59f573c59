#pragma once
#pragma GCC visibility push(default)
#include <memory>
#include <span>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/types.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/paint_hooks.h"

namespace torvane {

// What a renderer keeps from one repaint for the next (render/paint_face.h).
struct TMeterRepaint;

// How one repaint is asked for.
struct TMeterPaintOptions {
    // Where the canvas's (0, 0) lies on its surface: a repaint that may reuse the last
    // picture checks that it still stands there.
    TPoint SurfaceOrigin;
    // Only Value, ValueSec and the lamps changed since the last repaint: when the canvas's
    // surface still shows that repaint's picture, only the changed boxes are drawn and copied.
    bool ValueChangeOnly = false;
};

// Draws a TMeterModel onto any canvas: the whole meter is composed on an off-screen bitmap
// of the model's size at the canvas's device scale (aliased or antialiased as the model
// says) and reaches the canvas in one copy, with its top left at the canvas's (0, 0).
//
// A renderer keeps that bitmap, the pixels of the dial face (reused while nothing the face
// shows has changed) and what it last copied where, so that a value change redraws and
// copies only the boxes of the needles, the readout and the lamps that changed. One
// renderer serves one model on one canvas at a time; a host with several meters keeps a
// renderer for each.
//
//     TMeterModel model;
//     model.SetValue(0.5);
//     TMeterRenderer renderer;
//     TBitmap picture;
//     renderer.RenderTo(model, picture);    // 297 x 209 pixels, as the model's size
class TMeterRenderer {
public:
    TMeterRenderer();
    ~TMeterRenderer();
    TMeterRenderer(const TMeterRenderer&) = delete;
    TMeterRenderer& operator=(const TMeterRenderer&) = delete;

    // Draws `model` onto `out`, calling the hooks in their places. Nothing is drawn for a
    // dial of no radius. A size beyond the bitmap limit raises EOutOfResources.
    void Paint(const TMeterModel& model, TCanvas& out, const TMeterPaintHooks& hooks = {},
               const TMeterPaintOptions& options = {});
    // Sizes `bitmap` to the model at the bitmap's Scale and draws the model on it.
    void RenderTo(const TMeterModel& model, TBitmap& bitmap, const TMeterPaintHooks& hooks = {});

    // The rectangles of the canvas, in its logical pixels, that the last Paint changed:
    // the meter's whole box after a full repaint, after a value repaint only the boxes of
    // the needles, readout and lamps that changed (a few, which may overlap); none when
    // it drew nothing. A host that shows the canvas elsewhere (a texture, a panel over
    // SPI) sends just these. Valid until the next Paint.
    std::span<const TRect> ChangedRects() const;

    // True (the default): reuse the kept bitmap, the face and the shown picture as above.
    // False: every repaint draws every stage on a new bitmap. The pixels and hook calls
    // are the same either way.
    bool PaintShortcuts = true;

private:
    std::unique_ptr<TMeterRepaint> FRepaint;
};

}  // namespace torvane

#pragma GCC visibility pop
