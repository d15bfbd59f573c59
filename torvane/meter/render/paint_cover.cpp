// The cover: the opaque rims around the dial window.
#include "torvane/meter/render/clip_skip.h"
#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/pixel_arithmetic.h"

namespace torvane {

// The left strip stops a column short of RimSide: that column takes the window bevel's
// left edge, while the right strip reaches the bevel's right edge column.
void TMeterPainter::PaintCover(TCanvas& canvas)
{
    const auto [W, H] = PaintExtent(canvas);
    canvas.Pen().SetColor(M.ColorCover());
    canvas.Brush().SetColor(M.ColorCover());
    RectangleWithin(canvas, 0, 0, WrapSub(M.RimSide(), 1), H);
    RectangleWithin(canvas, 0, 0, W, M.RimTop());
    RectangleWithin(canvas, WrapSub(W, M.RimSide()), 0, W, H);
    RectangleWithin(canvas, 0, WrapSub(H, M.RimBottom()), W, H);
}

}  // namespace torvane
