#pragma once
// Drawing calls of the stages after the dial face that a repaint clipped to a small
// rectangle (a value write's, paint_changed.cpp) leaves out where they cannot reach the
// clip: the pixels are the same, the work is not. Without a clip, as in every full
// repaint and whatever a recorder sees, they always draw.
#include <optional>

#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

// Logical pixels around a shape's points that its pen band and antialiased fringe may reach.
constexpr int kClipSkipMargin = 2;

// A clip is set and `box` (logical pixels, with kClipSkipMargin around it) misses it.
inline bool OutsideClip(const TCanvas& canvas, const TRect& box)
{
    const std::optional<TRect> clip = canvas.ClipRect();
    return clip && IntersectRect(*clip, InflatedBox(box, kClipSkipMargin)).Empty();
}

// LineTo, or only the pen's move there when the line cannot reach the clip.
inline void LineToWithin(TCanvas& canvas, int x, int y)
{
    const TPoint from = canvas.PenPos();
    TBoxBuilder box;
    box.Add(from.X, from.Y);
    box.Add(x, y);
    if (OutsideClip(canvas, box.Box(0)))
        canvas.SetPenPos({x, y});
    else
        canvas.LineTo(x, y);
}

// Rectangle, unless the box (either corner order) cannot reach the clip.
inline void RectangleWithin(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    TBoxBuilder box;
    box.Add(x1, y1);
    box.Add(x2, y2);
    if (!OutsideClip(canvas, box.Box(0)))
        canvas.Rectangle(x1, y1, x2, y2);
}

}  // namespace torvane
