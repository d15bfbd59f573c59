// The two limit lamps: 10 x 10 squares sunk into the top rim, the high lamp at the right,
// the low lamp at the left, each 8 pixels clear of the window bevel's side line.
#include "meter/meter.h"
#include "meter/paint_extent.h"

namespace {

// A black-outlined square with its left column at `left` and its top row at `top`, then
// the sunk edges: outer bottom and right white, inner bottom and right silver, inner top
// and left grey. The lamp colour remains in the 6 x 6 pixels within.
void DrawLamp(TCanvas& canvas, int left, int top, TColor fill)
{
    const int L = left;
    const int T = top;
    canvas.Brush().SetColor(fill);
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(L, T, L + 10, T + 10);
    canvas.Pen().SetColor(clWhite);
    canvas.MoveTo(L + 1, T + 9);
    canvas.LineTo(L + 9, T + 9);
    canvas.LineTo(L + 9, T);
    canvas.Pen().SetColor(clSilver);
    canvas.MoveTo(L + 2, T + 8);
    canvas.LineTo(L + 8, T + 8);
    canvas.LineTo(L + 8, T + 1);
    canvas.Pen().SetColor(clGray);
    canvas.MoveTo(L + 1, T + 8);
    canvas.LineTo(L + 1, T + 1);
    canvas.LineTo(L + 9, T + 1);
}

} // namespace

void TMeter::PaintHighLamp(TCanvas& canvas)
{
    const TColor fill = FLimWatchHighAct ? FLimWatchActColor : FLimWatchPsvColor;
    DrawLamp(canvas, PaintExtent(canvas).W - FRimSide - 18, FRimTop + 8, fill);
}

void TMeter::PaintLowLamp(TCanvas& canvas)
{
    const TColor fill = FLimWatchLowAct ? FLimWatchActColor : FLimWatchPsvColor;
    DrawLamp(canvas, FRimSide + 8, FRimTop + 8, fill);
}
