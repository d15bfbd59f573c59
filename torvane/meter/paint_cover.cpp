// The cover: the opaque rims around the dial window.
#include "torvane/meter/clip_skip.h"
#include "torvane/meter/meter_painter.h"
#include "torvane/meter/paint_extent.h"
#include "torvane/meter/pixel_arithmetic.h"

namespace torvane {

// The left strip stops a column short of RimSide: that column takes the window bevel's
// left edge, while the right strip reaches the bevel's right edge column.
void TMeterPainter::PaintCover(TCanvas& canvas)
{
    const auto [W, H] = PaintExtent(canvas);
    canvas.Pen().SetColor(M.FColorCover);
    canvas.Brush().SetColor(M.FColorCover);
    RectangleWithin(canvas, 0, 0, WrapSub(M.FRimSide, 1), H);
    RectangleWithin(canvas, 0, 0, W, M.FRimTop);
    RectangleWithin(canvas, WrapSub(W, M.FRimSide), 0, W, H);
    RectangleWithin(canvas, 0, WrapSub(H, M.FRimBottom), W, H);
}

}  // namespace torvane
