#pragma once
// The recording layer of a canvas: every call it is handed becomes one text line here,
// and reaches the canvas's recorder before anything is drawn.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/canvas_operations.h"

namespace torvane {

// "$00BBGGRR": the colour as it was set (system colours stay unresolved).
std::string RecordedColor(TColor color);
// The text in double quotes, with '"' and '\' escaped by a backslash.
std::string RecordedText(std::string_view text);
// "SRCCOPY", "SRCAND", "SRCPAINT", or "$xxxxxxxx" for any other mode.
std::string RecordedCopyMode(TCopyMode mode);
// The operation name followed by its integer arguments, blank-separated.
std::string RecordedCall(std::string_view op, std::initializer_list<std::int64_t> args);

// The line of each call (the full list is in canvas_recorder.cpp).
std::string RecordedLine(const TLineOp& op);
std::string RecordedLine(const TRectangleOp& op);
std::string RecordedLine(const TFillRectOp& op);
std::string RecordedLine(const TEllipseOp& op);
std::string RecordedLine(const TArcOp& op);
std::string RecordedLine(const TPolygonOp& op);
std::string RecordedLine(const TTextOp& op);
std::string RecordedLine(const TDrawOp& op);
std::string RecordedLine(const TStretchDrawOp& op);
std::string RecordedLine(const TSetPixelOp& op);
std::string RecordedLine(const TMoveToOp& op);
std::string RecordedLine(const TClipRectOp& op);
std::string RecordedLine(const TPenColorOp& op);
std::string RecordedLine(const TBrushColorOp& op);
std::string RecordedLine(const TBrushStyleOp& op);
std::string RecordedLine(const TCopyModeOp& op);
std::string RecordedLine(const TFontOp& op);
std::string RecordedLine(const TTextWidthOp& op);
std::string RecordedLine(const TTextHeightOp& op);

// Hands the call's line to the canvas's recorder, when one is attached (the line is
// only made then).
template <typename TOp>
void RecordCall(const TCanvas& canvas, const TOp& op)
{
    if (canvas.Recording())
        canvas.Record(RecordedLine(op));
}

}  // namespace torvane
