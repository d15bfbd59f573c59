// The anchor over the needles' pivot, interleaved with the window bevel: white bottom and
// right edges, grey top and left edges, so that the dial window looks sunk into the cover.
#include <algorithm>

#include "torvane/meter/render/clip_skip.h"
#include "torvane/meter/render/stage_inputs.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/pixel_arithmetic.h"

namespace torvane {

namespace {

struct TWindowEdges {
    int Left;       // the bevel's left column, RimSide - 1
    int Top;        // RimTop
    int Right;      // W - RimSide
    int Bottom;     // H - RimBottom
    TColor Light;   // the lit edges (white in the classic look)
    TColor Shadow;  // the shaded edges (grey)
};

void DrawWindowBevel(TCanvas& canvas, const TWindowEdges& e)
{
    canvas.Pen().SetColor(e.Light);
    canvas.MoveTo(e.Left, e.Bottom);
    LineToWithin(canvas, e.Right, e.Bottom);
    LineToWithin(canvas, e.Right, e.Top);
    canvas.Pen().SetColor(e.Shadow);
    LineToWithin(canvas, e.Left, e.Top);
    LineToWithin(canvas, e.Left, e.Bottom);
}

// The image at its own size centred on the dial centre, cut out by its mask: the mask is
// ANDed in, then the image ORed over it. The copy mode stays SRCPAINT afterwards.
void DrawAnchorImage(TCanvas& canvas, const TBitmap& image, const TBitmap& mask, int cx, int cy)
{
    const int w = image.Width();
    const int h = image.Height();
    const int left = WrapSub(cx, w / 2);
    const int top = WrapSub(cy, h / 2);
    const TRect r{left, top, WrapAdd(left, w), WrapAdd(top, h)};
    canvas.SetCopyMode(SRCAND);
    canvas.StretchDraw(r, mask);
    canvas.SetCopyMode(SRCPAINT);
    canvas.StretchDraw(r, image);
}

// The square of half side a around the dial centre that bounds a drawn anchor.
TRect AnchorBox(int cx, int cy, int a) { return {WrapSub(cx, a), WrapSub(cy, a), WrapAdd(cx, a), WrapAdd(cy, a)}; }

// A disc of radius a in the cover's pen and brush, the bevel, then its rim: white on
// the upper left half (45 to 225 degrees), grey on the lower right half.
void DrawFullDisc(TCanvas& canvas, const TWindowEdges& e, int cx, int cy, int a)
{
    const TRect box = AnchorBox(cx, cy, a);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    DrawWindowBevel(canvas, e);
    canvas.Pen().SetColor(e.Light);
    canvas.Arc(box.Left, box.Top, box.Right, box.Bottom, box.Right, box.Top, box.Left, box.Bottom);
    canvas.Pen().SetColor(e.Shadow);
    canvas.Arc(box.Left, box.Top, box.Right, box.Bottom, box.Left, box.Bottom, box.Right, box.Top);
}

// The upper half disc standing on a pedestal down to the bottom rim. The bevel is drawn
// as one path around the pedestal, which breaks the window's white bottom edge: grey
// pedestal right edge, white bottom right, right edge, grey top and left, white bottom
// left and pedestal left edge; then the rim, white with its first 45 degrees grey.
void DrawHalfDisc(TCanvas& canvas, const TWindowEdges& e, int W, int cx, int cy, int a)
{
    const TRect box = AnchorBox(cx, cy, a);
    canvas.Pie(box.Left, box.Top, box.Right, box.Bottom, W, cy, 0, cy);
    canvas.Rectangle(box.Left, std::min(cy, e.Bottom), box.Right, std::max(cy, e.Bottom));
    canvas.Pen().SetColor(e.Shadow);
    canvas.MoveTo(WrapSub(box.Right, 1), cy);
    LineToWithin(canvas, WrapSub(box.Right, 1), e.Bottom);
    canvas.Pen().SetColor(e.Light);
    LineToWithin(canvas, e.Right, e.Bottom);
    LineToWithin(canvas, e.Right, e.Top);
    canvas.Pen().SetColor(e.Shadow);
    LineToWithin(canvas, e.Left, e.Top);
    LineToWithin(canvas, e.Left, e.Bottom);
    canvas.Pen().SetColor(e.Light);
    LineToWithin(canvas, box.Left, e.Bottom);
    LineToWithin(canvas, box.Left, WrapSub(cy, 1));
    canvas.Arc(box.Left, box.Top, box.Right, box.Bottom, W, cy, 0, cy);
    canvas.Pen().SetColor(e.Shadow);
    canvas.Arc(box.Left, box.Top, box.Right, box.Bottom, box.Right, cy, box.Right, box.Top);
}

}  // namespace

void PaintAnchor(TCanvas& canvas, const TAnchorInput& anchor)
{
    const auto [W, H] = PaintExtent(canvas);
    const TWindowEdges edges{WrapSub(anchor.RimSide, 1),   anchor.RimTop,      WrapSub(W, anchor.RimSide),
                             WrapSub(H, anchor.RimBottom), anchor.Bevel.Light, anchor.Bevel.Shadow};
    const int cx = anchor.DialCenterX;
    const int cy = anchor.DialCenterY;
    if (!anchor.Covered) {
        DrawWindowBevel(canvas, edges);
    } else if (anchor.Image) {
        DrawWindowBevel(canvas, edges);
        DrawAnchorImage(canvas, *anchor.Image, *anchor.Mask, cx, cy);
    } else if (anchor.Layout == mlCirc270 || anchor.Layout == mlCirc300 || anchor.Layout == mlCirc360) {
        DrawFullDisc(canvas, edges, cx, cy, anchor.Size);
    } else {
        DrawHalfDisc(canvas, edges, W, cx, cy, anchor.Size);
    }
}

}  // namespace torvane
