// The recorded lines:
//   Pen.Color $00BBGGRR             Brush.Color $00BBGGRR        Brush.Style bsSolid|bsClear
//   Font.Assign "name" height $color [fsBold,fsItalic,fsUnderline,fsStrikeOut]
//   CopyMode SRCCOPY|SRCAND|SRCPAINT|SRCOVER|DSTOUT
//   MoveTo x y                      LineTo x y
//   Rectangle x1 y1 x2 y2           FillRect x1 y1 x2 y2          Ellipse x1 y1 x2 y2
//   Arc x1 y1 x2 y2 x3 y3 x4 y4     Pie x1 y1 x2 y2 x3 y3 x4 y4   Polygon x0 y0 x1 y1 ...
//   TextWidth "text" = n            TextHeight "text" = n         TextOut x y "text"
//   Draw x y WxH                    StretchDraw x1 y1 x2 y2 WxH   Pixels x y $00BBGGRR
//   ClipRect x1 y1 x2 y2            ClipRect none
// Colours appear as they were set; inside quotes '"' and '\' are escaped with '\'.
#include "torvane/host/graphics/canvas_recorder.h"

#include <array>
#include <cstdio>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

std::string RecordedColor(TColor color)
{
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "$%08X", static_cast<std::uint32_t>(color));
    return buffer.data();
}

std::string RecordedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string RecordedCopyMode(TCopyMode mode)
{
    switch (mode) {
    case SRCCOPY: return "SRCCOPY";
    case SRCAND: return "SRCAND";
    case SRCPAINT: return "SRCPAINT";
    case SRCOVER: return "SRCOVER";
    case DSTOUT: return "DSTOUT";
    }
    return RecordedColor(static_cast<TColor>(mode));
}

std::string RecordedCall(std::string_view op, std::initializer_list<std::int64_t> args)
{
    std::string out(op);
    for (std::int64_t a : args) {
        out += ' ';
        out += std::to_string(a);
    }
    return out;
}

namespace {

std::string RecordedSize(const TBitmap& bitmap)
{
    return std::to_string(bitmap.Width()) + 'x' + std::to_string(bitmap.Height());
}

}  // namespace

std::string RecordedLine(const TLineOp& op) { return RecordedCall("LineTo", {op.To.X, op.To.Y}); }

std::string RecordedLine(const TRectangleOp& op) { return RecordedCall("Rectangle", {op.X1, op.Y1, op.X2, op.Y2}); }

std::string RecordedLine(const TFillRectOp& op)
{
    return RecordedCall("FillRect", {op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom});
}

std::string RecordedLine(const TEllipseOp& op) { return RecordedCall("Ellipse", {op.X1, op.Y1, op.X2, op.Y2}); }

std::string RecordedLine(const TArcOp& op)
{
    return RecordedCall(op.Pie ? "Pie" : "Arc",
                        {op.X1, op.Y1, op.X2, op.Y2, op.Start.X, op.Start.Y, op.End.X, op.End.Y});
}

std::string RecordedLine(const TPolygonOp& op)
{
    std::string out = "Polygon";
    for (TPoint p : op.Points) {
        out += ' ';
        out += std::to_string(p.X);
        out += ' ';
        out += std::to_string(p.Y);
    }
    return out;
}

std::string RecordedLine(const TTextOp& op)
{
    return RecordedCall("TextOut", {op.X, op.Y}) + ' ' + RecordedText(op.Text);
}

std::string RecordedLine(const TDrawOp& op)
{
    return RecordedCall("Draw", {op.X, op.Y}) + ' ' + RecordedSize(op.Source);
}

std::string RecordedLine(const TStretchDrawOp& op)
{
    return RecordedCall("StretchDraw", {op.Box.Left, op.Box.Top, op.Box.Right, op.Box.Bottom}) + ' ' +
           RecordedSize(op.Source);
}

std::string RecordedLine(const TSetPixelOp& op)
{
    return RecordedCall("Pixels", {op.X, op.Y}) + ' ' + RecordedColor(op.Color);
}

std::string RecordedLine(const TMoveToOp& op) { return RecordedCall("MoveTo", {op.To.X, op.To.Y}); }

std::string RecordedLine(const TClipRectOp& op)
{
    const std::optional<TRect>& clip = op.Clip;
    return clip ? RecordedCall("ClipRect", {clip->Left, clip->Top, clip->Right, clip->Bottom}) : "ClipRect none";
}

std::string RecordedLine(const TPenColorOp& op) { return "Pen.Color " + RecordedColor(op.Color); }

std::string RecordedLine(const TBrushColorOp& op) { return "Brush.Color " + RecordedColor(op.Color); }

std::string RecordedLine(const TBrushStyleOp& op)
{
    return op.Style == bsClear ? "Brush.Style bsClear" : "Brush.Style bsSolid";
}

std::string RecordedLine(const TCopyModeOp& op) { return "CopyMode " + RecordedCopyMode(op.Mode); }

std::string RecordedLine(const TFontOp& op)
{
    static constexpr std::array<const char*, 4> kStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    std::string styles;
    for (std::size_t s = 0; s < kStyleNames.size(); ++s)
        if (op.Font.Style().Contains(static_cast<TFontStyle>(s))) {
            if (!styles.empty())
                styles += ',';
            styles += kStyleNames[s];
        }
    return "Font.Assign " + RecordedText(op.Font.Name()) + ' ' + std::to_string(op.Font.Height()) + ' ' +
           RecordedColor(op.Font.Color()) + " [" + styles + ']';
}

std::string RecordedLine(const TTextWidthOp& op)
{
    return "TextWidth " + RecordedText(op.Text) + " = " + std::to_string(op.Width);
}

std::string RecordedLine(const TTextHeightOp& op)
{
    return "TextHeight " + RecordedText(op.Text) + " = " + std::to_string(op.Height);
}

}  // namespace torvane
