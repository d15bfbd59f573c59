// The cover: the opaque rims around the dial window.
#include "torvane/meter/meter.h"
#include "torvane/meter/paint_extent.h"
#include "torvane/meter/pixel_arithmetic.h"

namespace torvane {

// The left strip stops a column short of RimSide: that column takes the window bevel's
// left edge, while the right strip reaches the bevel's right edge column.
void TMeter::PaintCover(TCanvas& canvas)
{
    const auto [W, H] = PaintExtent(canvas);
    canvas.Pen().SetColor(FColorCover);
    canvas.Brush().SetColor(FColorCover);
    canvas.Rectangle(0, 0, WrapSub(FRimSide, 1), H);
    canvas.Rectangle(0, 0, W, FRimTop);
    canvas.Rectangle(WrapSub(W, FRimSide), 0, W, H);
    canvas.Rectangle(0, WrapSub(H, FRimBottom), W, H);
}

}  // namespace torvane
