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

}  // namespace torvane
