#pragma once
// How a background image fills the off-screen bitmap of a repaint.
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/model/meter_types.h"

namespace torvane {

// Draws `image` on a canvas of width x height by `mode`, leaving the canvas's font, pen
// and brush as they are. bfSimple first draws Rectangle(0, 0, width, height) with the
// canvas's current pen and brush, then the image at its own size at (0, 0); bfStretch
// scales the image to the whole canvas; bfTile lays copies as TileImage does.
void DrawBackgroundImage(TCanvas& canvas, const TBitmap& image, TBkgFill mode, int width, int height);

// Copies of the image at its own size, column by column and each column from top to
// bottom, enough to cover width x height; the last column and row may reach past the
// edge. An image without pixels lays no tiles.
void TileImage(TCanvas& canvas, const TBitmap& image, int width, int height);

}  // namespace torvane
