#pragma once
// How far each operation can reach, for the canvas to leave out the ones that miss its
// drawable area. The margin of one logical pixel takes in a pen band, which is one
// logical pixel wide and centred on the pixels' centres, and an antialiased fringe, which
// is less than one device pixel.
#include <algorithm>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_operations.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace reach {

constexpr std::int64_t kMargin = 1;

inline TBox64 Around(const TBox64& box, std::int64_t margin = kMargin)
{
    return {box.Left - margin, box.Top - margin, box.Right + margin, box.Bottom + margin};
}

// The pixels of points from (x1, y1) to (x2, y2) inclusive, in either order.
inline TBox64 PixelsBetween(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

}  // namespace reach

// The box and the area share no pixel.
inline bool Misses(const TBox64& box, const TRect& area)
{
    return box.Right <= area.Left || box.Left >= area.Right || box.Bottom <= area.Top || box.Top >= area.Bottom;
}

inline TBox64 Reach(const TLineOp& op)
{
    return reach::Around(reach::PixelsBetween(op.From.X, op.From.Y, op.To.X, op.To.Y));
}

inline TBox64 Reach(const TRectangleOp& op) { return reach::Around(NormalizedBox(op.X1, op.Y1, op.X2, op.Y2)); }

inline TBox64 Reach(const TFillRectOp& op)
{
    return reach::Around(NormalizedBox(op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom));
}

inline TBox64 Reach(const TEllipseOp& op) { return reach::Around(NormalizedBox(op.X1, op.Y1, op.X2, op.Y2)); }

inline TBox64 Reach(const TArcOp& op) { return reach::Around(NormalizedBox(op.X1, op.Y1, op.X2, op.Y2)); }

inline TBox64 Reach(const TPolygonOp& op)
{
    if (op.Points.empty())
        return {};
    TBox64 box = reach::PixelsBetween(op.Points[0].X, op.Points[0].Y, op.Points[0].X, op.Points[0].Y);
    for (const TPoint p : op.Points) {
        box.Left = std::min<std::int64_t>(box.Left, p.X);
        box.Top = std::min<std::int64_t>(box.Top, p.Y);
        box.Right = std::max<std::int64_t>(box.Right, std::int64_t{p.X} + 1);
        box.Bottom = std::max<std::int64_t>(box.Bottom, std::int64_t{p.Y} + 1);
    }
    return reach::Around(box);
}

// Glyphs may overhang their cell (italics, accents, negative bearings); a font's glyphs
// stay within its cell height of the cell.
inline TBox64 Reach(const TTextOp& op)
{
    const std::int64_t height = std::max(op.Height, 1);
    return reach::Around({op.X, op.Y, std::int64_t{op.X} + std::max(op.Width, 0), std::int64_t{op.Y} + height},
                         height + reach::kMargin);
}

// At its own size a bitmap takes at most one logical pixel per pixel it holds.
inline TBox64 Reach(const TDrawOp& op)
{
    return reach::Around({op.X, op.Y, std::int64_t{op.X} + op.Source.Width(), std::int64_t{op.Y} + op.Source.Height()});
}

inline TBox64 Reach(const TStretchDrawOp& op)
{
    return reach::Around(NormalizedBox(op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom));
}

inline TBox64 Reach(const TSetPixelOp& op) { return reach::Around(reach::PixelsBetween(op.X, op.Y, op.X, op.Y)); }

// Where an operation may change pixels, for a surface that keeps track of it: the reach,
// but the exact box of a fill and of a bitmap's copy, whose pixels have device edges, so
// that pictures copied side by side on one surface do not count as touching each other.
template <typename TOp>
TBox64 Footprint(const TOp& op, double)
{
    return Reach(op);
}

inline TBox64 Footprint(const TFillRectOp& op, double)
{
    return NormalizedBox(op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom);
}

inline TBox64 Footprint(const TStretchDrawOp& op, double)
{
    return NormalizedBox(op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom);
}

// At scale 1 the classic rules copy a pixel for a pixel whatever the bitmap's scale (the
// antialiased ones no more); at a device scale the bitmap takes its logical size.
inline TBox64 Footprint(const TDrawOp& op, double scale)
{
    const TBitmap& b = op.Source;
    const bool classic = scale == 1;
    return {op.X, op.Y, std::int64_t{op.X} + (classic ? b.Width() : LogicalLength(b.Width(), b.Scale())),
            std::int64_t{op.Y} + (classic ? b.Height() : LogicalLength(b.Height(), b.Scale()))};
}

}  // namespace torvane
