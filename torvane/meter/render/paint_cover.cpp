// The cover: the opaque rims around the dial window.
#include "torvane/meter/render/clip_skip.h"
#include "torvane/meter/render/stage_inputs.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/pixel_arithmetic.h"

namespace torvane {

// The left strip stops a column short of RimSide: that column takes the window bevel's
// left edge, while the right strip reaches the bevel's right edge column.
void PaintCover(TCanvas& canvas, const TCoverInput& cover)
{
    const auto [W, H] = PaintExtent(canvas);
    canvas.Pen().SetColor(cover.Color);
    canvas.Brush().SetColor(cover.Color);
    RectangleWithin(canvas, 0, 0, WrapSub(cover.RimSide, 1), H);
    RectangleWithin(canvas, 0, 0, W, cover.RimTop);
    RectangleWithin(canvas, WrapSub(W, cover.RimSide), 0, W, H);
    RectangleWithin(canvas, 0, WrapSub(H, cover.RimBottom), W, H);
}

}  // namespace torvane
