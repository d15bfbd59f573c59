#pragma once
#pragma GCC visibility push(default)
#include <functional>
#include <string>

#include "torvane/host/controls/classes.h"
#include "torvane/host/graphics/canvas.h"

namespace torvane {

// Before each scale label is drawn, with the label's text (which the handler may change)
// and the top-left corner it would be drawn at; Sender is the meter.
using TmtBeforeDrawScaleLabelEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, std::string& CurrentTickLabel, int ChartX, int ChartY)>;
// Before the needles are drawn; set NeedleDrawn to draw them yourself.
using TBeforeDrawNeedleEvent = std::function<void(TObject* Sender, TCanvas& Canvas, bool& NeedleDrawn)>;
// A repaint's picture before its frame, on the canvas it is drawn with.
using TMeterRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;

// What watches one repaint from inside: the three painting hooks and a recorder of the
// canvas operations. Each points at a handler held by the caller (nullptr or an empty
// handler: none), read at the moment it is called, so that a handler may unassign itself.
struct TMeterPaintHooks {
    TObject* Sender = nullptr;                                           // the hooks' Sender
    const TmtBeforeDrawScaleLabelEvent* BeforeDrawScaleLabel = nullptr;  // each scale label
    const TBeforeDrawNeedleEvent* BeforeDrawNeedle = nullptr;            // before the needles
    const TMeterRenderedEvent* MeterRendered = nullptr;                  // before the frame
    const TCanvasRecorder* Recorder = nullptr;                           // every canvas operation

    // A label handler is assigned.
    bool HasLabelHook() const { return BeforeDrawScaleLabel && *BeforeDrawScaleLabel; }
    // A needle handler is assigned.
    bool HasNeedleHook() const { return BeforeDrawNeedle && *BeforeDrawNeedle; }
    // A handler of the finished picture is assigned.
    bool HasRenderedHook() const { return MeterRendered && *MeterRendered; }
    // A recorder is assigned.
    bool HasRecorder() const { return Recorder && *Recorder; }
};

}  // namespace torvane

#pragma GCC visibility pop
