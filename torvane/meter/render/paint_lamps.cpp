// The two limit lamps: 10 x 10 squares sunk into the top rim, the high lamp at the right,
// the low lamp at the left, each 8 pixels clear of the window bevel's side line.
#include <limits>

#include "torvane/meter/render/clip_skip.h"
#include "torvane/meter/render/stage_inputs.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/pixel_arithmetic.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

namespace {

// A black-outlined square with its left column at `left` and its top row at `top`, then
// the sunk edges: outer bottom and right white, inner bottom and right silver, inner top
// and left grey. The lamp colour remains in the 6 x 6 pixels within.
void DrawLamp(TCanvas& canvas, int left, int top, TColor fill, const TMeterBevel& bevel)
{
    if (OutsideClip(canvas, LampBox({left, top})))
        return;
    const auto x = [left](int dx) { return WrapAdd(left, dx); };
    const auto y = [top](int dy) { return WrapAdd(top, dy); };
    canvas.Brush().SetColor(fill);
    canvas.Pen().SetColor(bevel.Outline);
    canvas.Rectangle(left, top, x(10), y(10));
    canvas.Pen().SetColor(bevel.Light);
    canvas.MoveTo(x(1), y(9));
    LineToWithin(canvas, x(9), y(9));
    LineToWithin(canvas, x(9), top);
    canvas.Pen().SetColor(bevel.Mid);
    canvas.MoveTo(x(2), y(8));
    LineToWithin(canvas, x(8), y(8));
    LineToWithin(canvas, x(8), y(1));
    canvas.Pen().SetColor(bevel.Shadow);
    canvas.MoveTo(x(1), y(8));
    LineToWithin(canvas, x(1), y(1));
    LineToWithin(canvas, x(9), y(1));
}

}  // namespace

TPoint HighLampAt(const TLampInput& lamps, int W)
{
    return {WrapSub(WrapSub(W, lamps.RimSide), 18), WrapAdd(lamps.RimTop, 8)};
}

TPoint LowLampAt(const TLampInput& lamps) { return {WrapAdd(lamps.RimSide, 8), WrapAdd(lamps.RimTop, 8)}; }

// Where the square's far edges wrap around the int range, a box of the whole range.
TRect LampBox(TPoint at)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    if (at.X > kMax - 10 || at.Y > kMax - 10)
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), kMax, kMax};
    TBoxBuilder box;
    box.Add(at.X, at.Y);
    box.Add(std::int64_t{at.X} + 9, std::int64_t{at.Y} + 9);
    return box.Box(kLampMargin);
}

void PaintLamps(TCanvas& canvas, const TLampInput& lamps)
{
    if (lamps.HighOn) {
        const TPoint at = HighLampAt(lamps, PaintExtent(canvas).W);
        DrawLamp(canvas, at.X, at.Y, lamps.HighLit ? lamps.ActColor : lamps.PsvColor, lamps.Bevel);
    }
    if (lamps.LowOn) {
        const TPoint at = LowLampAt(lamps);
        DrawLamp(canvas, at.X, at.Y, lamps.LowLit ? lamps.ActColor : lamps.PsvColor, lamps.Bevel);
    }
}

}  // namespace torvane
