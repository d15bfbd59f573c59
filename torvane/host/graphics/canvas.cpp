// Canvas state and the drawing operations. Each call first records one line, then
// draws. The recorded lines are:
//   Pen.Color $00BBGGRR             Brush.Color $00BBGGRR        Brush.Style bsSolid|bsClear
//   Font.Assign "name" height $color [fsBold,fsItalic,fsUnderline,fsStrikeOut]
//   CopyMode SRCCOPY|SRCAND|SRCPAINT
//   MoveTo x y                      LineTo x y
//   Rectangle x1 y1 x2 y2           FillRect x1 y1 x2 y2          Ellipse x1 y1 x2 y2
//   Arc x1 y1 x2 y2 x3 y3 x4 y4     Pie x1 y1 x2 y2 x3 y3 x4 y4   Polygon x0 y0 x1 y1 ...
//   TextWidth "text" = n            TextHeight "text" = n         TextOut x y "text"
//   Draw x y WxH                    StretchDraw x1 y1 x2 y2 WxH   Pixels x y $00BBGGRR
//   ClipRect x1 y1 x2 y2            ClipRect none
// Colours appear as they were set; inside quotes '"' and '\' are escaped with '\'.
#include "torvane/host/graphics/canvas.h"

#include <algorithm>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_recorder.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

TCanvas::TCanvas()
{
    FFont.OnChange = [this] { FontChanged(); };
}

TCanvas::TCanvas(TBitmap& surface) : TCanvas() { FSurface = &surface; }

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(TBitmap* surface, TPoint origin, std::optional<TRect> clip)
{
    FSurface = surface;
    FOrigin = origin;
    FClip = clip;
}

void TCanvas::SetClipRect(std::optional<TRect> clip)
{
    if (Recording())
        Record(clip ? RecordedCall("ClipRect", {clip->Left, clip->Top, clip->Right, clip->Bottom}) : "ClipRect none");
    FClip = clip;
}

void TCanvas::RestoreDefaults(TBitmap* surface)
{
    FRecorder = nullptr;
    SetSurface(surface);
    FPen.FColor = clBlack;
    FBrush.FColor = clWhite;
    FBrush.FStyle = bsSolid;
    FFont.OnChange = [this] { FontChanged(); };
    FFont.Assign(TFont());
    FCopyMode = SRCCOPY;
    FPenPos = {};
}

void TPen::SetColor(TColor color)
{
    FColor = color;
    if (FCanvas.Recording())
        FCanvas.Record("Pen.Color " + RecordedColor(color));
}

void TBrush::SetColor(TColor color)
{
    FColor = color;
    FStyle = bsSolid;
    if (FCanvas.Recording())
        FCanvas.Record("Brush.Color " + RecordedColor(color));
}

void TBrush::SetStyle(TBrushStyle style)
{
    FStyle = style;
    if (FCanvas.Recording())
        FCanvas.Record(style == bsClear ? "Brush.Style bsClear" : "Brush.Style bsSolid");
}

void TCanvas::SetCopyMode(TCopyMode mode)
{
    FCopyMode = mode;
    if (Recording())
        Record("CopyMode " + RecordedCopyMode(mode));
}

TCanvasState TCanvas::State() const { return {FPen.FColor, FBrush.FColor, FBrush.FStyle, FFont, FPenPos, FCopyMode}; }

void TCanvas::SetState(const TCanvasState& state)
{
    FPen.SetColor(state.PenColor);
    FBrush.SetColor(state.BrushColor);
    FBrush.SetStyle(state.BrushStyle);
    FFont.Assign(state.Font);
    SetPenPos(state.PenPos);
    SetCopyMode(state.CopyMode);
}

void TCanvas::FontChanged()
{
    if (Recording())
        Record(RecordedFont(FFont));
}

TRect TCanvas::ClipBox() const
{
    if (!FSurface)
        return {};
    auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    TRect box{clamp(-std::int64_t{FOrigin.X}), clamp(-std::int64_t{FOrigin.Y}),
              clamp(std::int64_t{FSurface->Width()} - FOrigin.X), clamp(std::int64_t{FSurface->Height()} - FOrigin.Y)};
    if (FClip)
        box = IntersectRect(box, *FClip);
    return box.Empty() ? TRect{} : box;
}

TRasterTarget TCanvas::Target()
{
    TRasterTarget target;
    target.Clip = ClipBox();
    if (target.Clip.Empty())
        return {};
    if (FSurface->PixelFormat() != pf32bit)
        FSurface->SetPixelFormat(pf32bit);
    target.Bits = reinterpret_cast<std::uint32_t*>(FSurface->Bits());
    target.StrideWords = FSurface->RowStride() / 4;
    target.OffsetX = FOrigin.X;
    target.OffsetY = FOrigin.Y;
    return target;
}

const std::uint32_t* TCanvas::BrushFill(std::uint32_t& storage) const
{
    if (FBrush.Style() == bsClear)
        return nullptr;
    storage = ColorToPixel(FBrush.Color());
    return &storage;
}

void TCanvas::MoveTo(int x, int y)
{
    if (Recording())
        Record(RecordedCall("MoveTo", {x, y}));
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    if (Recording())
        Record(RecordedCall("LineTo", {x, y}));
    if (DeviceScaled()) {
        DeviceLine(FPenPos, {x, y});
        FPenPos = {x, y};
        return;
    }
    const TRasterTarget target = Target();
    if (!target.Empty())
        RasterLine(target, FPenPos, {x, y}, ColorToPixel(FPen.Color()));
    FPenPos = {x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (Recording())
        Record(RecordedCall("Rectangle", {x1, y1, x2, y2}));
    if (DeviceScaled())
        return DeviceRectangle(x1, y1, x2, y2);
    const TRasterTarget target = Target();
    if (target.Empty())
        return;
    std::uint32_t brush = 0;
    RasterRectangle(target, NormalizedBox(x1, y1, x2, y2), ColorToPixel(FPen.Color()), BrushFill(brush));
}

void TCanvas::FillRect(const TRect& r)
{
    if (Recording())
        Record(RecordedCall("FillRect", {r.Left, r.Top, r.Right, r.Bottom}));
    if (DeviceScaled())
        return DeviceFillRect(r);
    const TRasterTarget target = Target();
    std::uint32_t brush = 0;
    if (!target.Empty() && BrushFill(brush))
        target.FillBox(r.Left, r.Top, r.Right, r.Bottom, brush);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (Recording())
        Record(RecordedCall("Ellipse", {x1, y1, x2, y2}));
    if (DeviceScaled())
        return DeviceEllipse(x1, y1, x2, y2);
    const TRasterTarget target = Target();
    if (target.Empty())
        return;
    std::uint32_t brush = 0;
    RasterEllipse(target, NormalizedBox(x1, y1, x2, y2), ColorToPixel(FPen.Color()), BrushFill(brush));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (Recording())
        Record(RecordedCall("Arc", {x1, y1, x2, y2, x3, y3, x4, y4}));
    if (DeviceScaled())
        return DeviceArc(x1, y1, x2, y2, {x3, y3}, {x4, y4}, false);
    const TRasterTarget target = Target();
    if (target.Empty())
        return;
    // Rays meeting the ellipse in the same point draw the whole ellipse, so the polyline
    // is closed then instead of leaving out the pixel before the start.
    bool whole = false;
    thread_local std::vector<TPoint> arc;  // storage kept between calls
    ArcVerticesInto(NormalizedBox(x1, y1, x2, y2), {x3, y3}, {x4, y4}, arc, &whole);
    RasterPolyline(target, arc, whole, ColorToPixel(FPen.Color()));
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (Recording())
        Record(RecordedCall("Pie", {x1, y1, x2, y2, x3, y3, x4, y4}));
    if (DeviceScaled())
        return DeviceArc(x1, y1, x2, y2, {x3, y3}, {x4, y4}, true);
    const TRasterTarget target = Target();
    if (target.Empty())
        return;
    const TBox64 box = NormalizedBox(x1, y1, x2, y2);
    thread_local std::vector<TPoint> outline;  // storage kept between calls
    ArcVerticesInto(box, {x3, y3}, {x4, y4}, outline);
    if (outline.empty())
        return;
    outline.push_back(EllipseCentre(box));
    std::uint32_t brush = 0;
    if (BrushFill(brush))
        RasterPolygonFill(target, outline, frWinding, brush);
    RasterPolyline(target, outline, true, ColorToPixel(FPen.Color()));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (Recording())
        Record(RecordedPolygon(points));
    if (DeviceScaled())
        return DevicePolygon(points);
    const TRasterTarget target = Target();
    if (target.Empty())
        return;
    std::uint32_t brush = 0;
    if (BrushFill(brush))
        RasterPolygonFill(target, points, frAlternate, brush);
    RasterPolyline(target, points, true, ColorToPixel(FPen.Color()));
}

namespace {

std::string RecordedSize(const TBitmap& bitmap)
{
    return std::to_string(bitmap.Width()) + 'x' + std::to_string(bitmap.Height());
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    if (Recording())
        Record(RecordedCall("Draw", {x, y}) + ' ' + RecordedSize(bitmap));
    const TRasterTarget target = DeviceScaled() ? DeviceTarget() : Target();
    if (target.Empty())
        return;
    // Drawing a bitmap onto itself reads from a copy, so no pixel is read after it changed.
    TBitmap copy;
    const TBitmap* source = &bitmap;
    if (source == FSurface) {
        copy.Assign(bitmap);
        source = &copy;
    }
    if (DeviceScaled())
        return DeviceStretch(x, y, std::int64_t{x} + LogicalLength(source->Width(), source->Scale()),
                             std::int64_t{y} + LogicalLength(source->Height(), source->Scale()), *source);
    RasterStretch(target, x, y, std::int64_t{x} + source->Width(), std::int64_t{y} + source->Height(), *source,
                  FCopyMode);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap)
{
    if (Recording())
        Record(RecordedCall("StretchDraw", {r.Left, r.Top, r.Right, r.Bottom}) + ' ' + RecordedSize(bitmap));
    const TRasterTarget target = DeviceScaled() ? DeviceTarget() : Target();
    if (target.Empty())
        return;
    TBitmap copy;
    const TBitmap* source = &bitmap;
    if (source == FSurface) {
        copy.Assign(bitmap);
        source = &copy;
    }
    if (DeviceScaled())
        return DeviceStretch(r.Left, r.Top, r.Right, r.Bottom, *source);
    RasterStretch(target, r.Left, r.Top, r.Right, r.Bottom, *source, FCopyMode);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (DeviceScaled())
        return DevicePixel(x, y);
    if (!ClipBox().Contains({x, y}))
        return -1;
    return PixelToColor(FSurface->PixelWord(x + FOrigin.X, y + FOrigin.Y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (Recording())
        Record(RecordedCall("Pixels", {x, y}) + ' ' + RecordedColor(color));
    if (DeviceScaled())
        return DeviceSetPixel(x, y, color);
    const TRasterTarget target = Target();
    target.Plot(x, y, ColorToPixel(color));
}

}  // namespace torvane
