// The two limit lamps: 10 x 10 squares sunk into the top rim, the high lamp at the right,
// the low lamp at the left, each 8 pixels clear of the window bevel's side line.
#include "torvane/meter/meter_painter.h"
#include "torvane/meter/paint_extent.h"
#include "torvane/meter/pixel_arithmetic.h"

namespace torvane {

namespace {

// A black-outlined square with its left column at `left` and its top row at `top`, then
// the sunk edges: outer bottom and right white, inner bottom and right silver, inner top
// and left grey. The lamp colour remains in the 6 x 6 pixels within.
void DrawLamp(TCanvas& canvas, int left, int top, TColor fill)
{
    const auto x = [left](int dx) { return WrapAdd(left, dx); };
    const auto y = [top](int dy) { return WrapAdd(top, dy); };
    canvas.Brush().SetColor(fill);
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(left, top, x(10), y(10));
    canvas.Pen().SetColor(clWhite);
    canvas.MoveTo(x(1), y(9));
    canvas.LineTo(x(9), y(9));
    canvas.LineTo(x(9), top);
    canvas.Pen().SetColor(clSilver);
    canvas.MoveTo(x(2), y(8));
    canvas.LineTo(x(8), y(8));
    canvas.LineTo(x(8), y(1));
    canvas.Pen().SetColor(clGray);
    canvas.MoveTo(x(1), y(8));
    canvas.LineTo(x(1), y(1));
    canvas.LineTo(x(9), y(1));
}

}  // namespace

void TMeterPainter::PaintHighLamp(TCanvas& canvas)
{
    const TColor fill = M.FLimWatchHighAct ? M.FLimWatchActColor : M.FLimWatchPsvColor;
    DrawLamp(canvas, WrapSub(WrapSub(PaintExtent(canvas).W, M.FRimSide), 18), WrapAdd(M.FRimTop, 8), fill);
}

void TMeterPainter::PaintLowLamp(TCanvas& canvas)
{
    const TColor fill = M.FLimWatchLowAct ? M.FLimWatchActColor : M.FLimWatchPsvColor;
    DrawLamp(canvas, WrapAdd(M.FRimSide, 8), WrapAdd(M.FRimTop, 8), fill);
}

}  // namespace torvane
