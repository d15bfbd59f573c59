#pragma once
#include "torvane/host/graphics/canvas.h"

namespace torvane {

// Width and height in logical pixels of the bitmap a paint stage draws on: the off-screen bitmap of the
// repaint, whose size was taken from the control when the repaint began. 0 x 0 for a
// canvas without a surface.
struct TPaintExtent {
    int W = 0;
    int H = 0;
};

TPaintExtent PaintExtent(const TCanvas& canvas);

// Where the off-screen bitmap of a repaint for `out` puts the meter's (0, 0): the phase
// of out's origin within the period of the device edges (DevicePhase), so that the
// meter's device edges are the ones of its place on out's surface and its picture,
// copied to out at minus the phase, fills that place exactly. (0, 0) at whole scales.
TPoint PicturePhase(const TCanvas& out);

}  // namespace torvane
