// The frame along the control's outer edge, drawn last, over the hook's drawing.
#include "torvane/meter/render/clip_skip.h"
#include "torvane/meter/render/stage_inputs.h"
#include "torvane/meter/render/paint_extent.h"

namespace torvane {

namespace {

void LeftAndTopEdges(TCanvas& canvas, int W, int H)
{
    canvas.MoveTo(0, H - 1);
    LineToWithin(canvas, 0, 0);
    LineToWithin(canvas, W - 1, 0);
}

// Continues the path from the top right corner.
void RightAndBottomEdges(TCanvas& canvas, int W, int H)
{
    LineToWithin(canvas, W - 1, H - 1);
    LineToWithin(canvas, 0, H - 1);
}

// The left and top edges in `first`, then the right and bottom edges in `second`.
void DrawTwoToneFrame(TCanvas& canvas, int W, int H, TColor first, TColor second)
{
    canvas.Pen().SetColor(first);
    LeftAndTopEdges(canvas, W, H);
    canvas.Pen().SetColor(second);
    RightAndBottomEdges(canvas, W, H);
}

// A closed path one pixel in from the right and bottom in the pen already set, then in
// `inner` a line one pixel in along the left and top and the outer bottom and right
// edges. The pixels (W - 1, 0) and (0, H - 1) are left as they were.
void DrawGroove(TCanvas& canvas, int W, int H, TColor inner)
{
    canvas.MoveTo(0, 0);
    LineToWithin(canvas, W - 2, 0);
    LineToWithin(canvas, W - 2, H - 2);
    LineToWithin(canvas, 0, H - 2);
    LineToWithin(canvas, 0, 0);
    canvas.Pen().SetColor(inner);
    canvas.MoveTo(1, H - 3);
    LineToWithin(canvas, 1, 1);
    LineToWithin(canvas, W - 2, 1);
    canvas.MoveTo(1, H - 1);
    LineToWithin(canvas, W - 1, H - 1);
    LineToWithin(canvas, W - 1, 0);
}

}  // namespace

// The pen colour is set first for every style, fsNone included.
void PaintFrame(TCanvas& canvas, const TFrameInput& frame)
{
    const auto [W, H] = PaintExtent(canvas);
    canvas.Pen().SetColor(frame.Style == fsEmbossed ? frame.LightColor : frame.ShadowColor);
    switch (frame.Style) {
    case fsNone: break;
    case fsSimple:
        canvas.Pen().SetColor(frame.BackColor);
        LeftAndTopEdges(canvas, W, H);
        RightAndBottomEdges(canvas, W, H);
        break;
    case fsLowered: DrawTwoToneFrame(canvas, W, H, frame.ShadowColor, frame.LightColor); break;
    case fsRaised: DrawTwoToneFrame(canvas, W, H, frame.LightColor, frame.ShadowColor); break;
    case fsEmbossed: DrawGroove(canvas, W, H, frame.ShadowColor); break;
    case fsEngraved: DrawGroove(canvas, W, H, frame.LightColor); break;
    }
}

}  // namespace torvane
