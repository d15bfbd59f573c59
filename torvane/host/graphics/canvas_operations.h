#pragma once
// The calls a canvas takes, each as one value: what the recording layer turns into a
// line and what a rasteriser draws. Coordinates are the caller's logical ones.
#include <optional>
#include <span>
#include <string>

#include "torvane/host/graphics/canvas.h"

namespace torvane {

// Drawing operations.
struct TLineOp {
    TPoint From;
    TPoint To;
};
struct TRectangleOp {
    int X1, Y1, X2, Y2;
};
struct TFillRectOp {
    TRect Box;
};
struct TEllipseOp {
    int X1, Y1, X2, Y2;
};
// An arc, or with Pie its pie.
struct TArcOp {
    int X1, Y1, X2, Y2;
    TPoint Start;
    TPoint End;
    bool Pie;
};
struct TPolygonOp {
    std::span<const TPoint> Points;
};
// Text whose cell is Width x Height.
struct TTextOp {
    int X, Y;
    const std::string& Text;
    int Width;
    int Height;
};
struct TDrawOp {
    int X, Y;
    const TBitmap& Source;
};
struct TStretchDrawOp {
    TRect Box;
    const TBitmap& Source;
};
struct TSetPixelOp {
    int X, Y;
    TColor Color;
};

// Calls that draw nothing but are recorded.
struct TMoveToOp {
    TPoint To;
};
struct TClipRectOp {
    std::optional<TRect> Clip;
};
struct TPenColorOp {
    TColor Color;
};
struct TBrushColorOp {
    TColor Color;
};
struct TBrushStyleOp {
    TBrushStyle Style;
};
struct TCopyModeOp {
    TCopyMode Mode;
};
struct TFontOp {
    const TFont& Font;
};
struct TTextWidthOp {
    const std::string& Text;
    int Width;
};
struct TTextHeightOp {
    const std::string& Text;
    int Height;
};

}  // namespace torvane
