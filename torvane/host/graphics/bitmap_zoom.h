#pragma once
#pragma GCC visibility push(default)
#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// The largest factor the zoomed views of a form or a meter accept (a screenshot, a
// rendering, the window on a high-density screen).
inline constexpr int MaxZoomFactor = 4;

// Throws EInvalidGraphic when a picture of width x height zoomed `factor` times would
// exceed the bitmap size limits, with the message ZoomBitmap gives: lets a program refuse
// a zoom before it draws the picture.
void RequireZoomFits(int width, int height, int factor);

// Makes `target` a 32-bit bitmap `factor` times the size of `source`, each source pixel
// a factor x factor square of its colour (nearest neighbour, no blending), so that the
// picture stays sharp. `source` may have any pixel format; factor must be at least 1.
// Throws EInvalidGraphic when the zoomed picture would exceed the bitmap size limits.
void ZoomBitmap(const TBitmap& source, int factor, TBitmap& target);

}  // namespace torvane

#pragma GCC visibility pop
