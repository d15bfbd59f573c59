// Canvas state and the operations. Each operation is handed as one value to the recording
// layer (canvas_recorder.cpp) and then, unless it cannot reach the drawable area, to the
// rasteriser of the surface (canvas_rasteriser.h).
#include "torvane/host/graphics/canvas.h"

#include <algorithm>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/canvas_operations.h"
#include "torvane/host/graphics/canvas_rasteriser.h"
#include "torvane/host/graphics/canvas_reach.h"
#include "torvane/host/graphics/canvas_recorder.h"
#include "torvane/host/graphics/font_engine.h"

namespace torvane {

TRect TCanvasDevice::Hidden() const
{
    const std::optional<TRect>& box = FCanvas.FPaintedOver;
    if (!box)
        return {};
    const TBox64 reach{box->Left, box->Top, box->Right, box->Bottom};
    return IntersectRect(FTarget.Clip, Rasteriser(FCanvas).Area(FCanvas.FSurface, FCanvas.FOrigin, *box, reach).Clip);
}

const TCanvasRasteriser& TCanvasDevice::Rasteriser(const TCanvas& canvas)
{
    const double scale = canvas.FSurface ? canvas.FSurface->Scale() : 1.0;
    const bool antialiased = canvas.FSurface && canvas.FSurface->Antialiased();
    if (!canvas.FRasteriser || scale != canvas.FRasteriserScale || antialiased != canvas.FRasteriserAntialiased) {
        canvas.FRasteriser = &RasteriserFor(scale, antialiased);
        canvas.FRasteriserScale = scale;
        canvas.FRasteriserAntialiased = antialiased;
    }
    return *canvas.FRasteriser;
}

namespace {

TDrawOp WithSource(const TDrawOp& op, const TBitmap& source) { return {op.X, op.Y, source}; }

// Operations whose every colour is clNone draw nothing: a line or arc of such a pen, a
// shape of such a pen with a clear or clNone brush, text of such a font on a clear cell.
bool PenOnly(const TCanvas& canvas) { return TCanvasDevice::PenColor(canvas) == clNone; }
bool PenAndBrush(const TCanvas& canvas) { return PenOnly(canvas) && !TCanvasDevice::Fills(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TLineOp&) { return PenOnly(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TArcOp& op) { return op.Pie ? PenAndBrush(canvas) : PenOnly(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TRectangleOp&) { return PenAndBrush(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TEllipseOp&) { return PenAndBrush(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TPolygonOp&) { return PenAndBrush(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TFillRectOp&) { return !TCanvasDevice::Fills(canvas); }
bool DrawsNothing(const TCanvas& canvas, const TTextOp&)
{
    return TCanvasDevice::FontColor(canvas) == clNone && !TCanvasDevice::Fills(canvas);
}
bool DrawsNothing(const TCanvas&, const TSetPixelOp& op) { return op.Color == clNone; }
bool DrawsNothing(const TCanvas&, const TDrawOp&) { return false; }
bool DrawsNothing(const TCanvas&, const TStretchDrawOp&) { return false; }
TStretchDrawOp WithSource(const TStretchDrawOp& op, const TBitmap& source) { return {op.Box, source}; }

// The pixels within `within` (surface pixels) that a box of canvas coordinates covers on
// the surface. A surface of scale 1 needs no rounding: the common case, done per operation.
TRect SurfacePixels(const TBitmap& surface, TPoint origin, const TRect& within, const TBox64& box)
{
    const double scale = surface.Scale();
    const auto edge = [scale](std::int64_t v, int o) { return scale == 1 ? v + o : DeviceEdge(v + o, scale); };
    const TRect area{static_cast<int>(std::max<std::int64_t>(edge(box.Left, origin.X), within.Left)),
                     static_cast<int>(std::max<std::int64_t>(edge(box.Top, origin.Y), within.Top)),
                     static_cast<int>(std::min<std::int64_t>(edge(box.Right, origin.X), within.Right)),
                     static_cast<int>(std::min<std::int64_t>(edge(box.Bottom, origin.Y), within.Bottom))};
    return area.Empty() ? TRect{} : area;
}

// The storage of a surface that keeps track of its changes, for an operation drawing on
// `target`: the change lies in its footprint within the target's drawable area, which a
// rasteriser of scale 1 gives in canvas coordinates (shifted by the offset) and the
// others in surface pixels. Out of line: most surfaces do not keep track.
template <typename TOp>
[[gnu::noinline]] std::uint8_t* TrackedBits(TBitmap& surface, TPoint origin, const TRasterTarget& target, const TOp& op)
{
    const TRect& clip = target.Clip;
    return surface.BitsFor(SurfacePixels(surface, origin,
                                         {clip.Left + target.OffsetX, clip.Top + target.OffsetY,
                                          clip.Right + target.OffsetX, clip.Bottom + target.OffsetY},
                                         Footprint(op, surface.Scale())));
}

}  // namespace

template <typename TOp>
void TCanvasDevice::Perform(TCanvas& canvas, const TOp& op)
{
    RecordCall(canvas, op);
    if (DrawsNothing(canvas, op))
        return;
    const TCanvasRasteriser& rasteriser = Rasteriser(canvas);
    TRasterTarget target = rasteriser.Area(canvas.FSurface, canvas.FOrigin, canvas.FClip, Reach(op));
    if (target.Clip.Empty())
        return;
    // Only an operation that draws converts the surface and counts as a change of its pixels.
    TBitmap& surface = *canvas.FSurface;
    if (surface.PixelFormat() != pf32bit)
        surface.SetPixelFormat(pf32bit);
    if (surface.TracksChanges()) [[unlikely]]
        target.Bits = reinterpret_cast<std::uint32_t*>(TrackedBits(surface, canvas.FOrigin, target, op));
    else
        target.Bits = reinterpret_cast<std::uint32_t*>(surface.Bits());
    target.StrideWords = static_cast<unsigned>(surface.RowStride()) / 4;  // never negative: one shift
    target.OpaqueAlpha = surface.AlphaFormat() == afPremultiplied ? 0xFF000000u : 0;
    const TCanvasDevice device(canvas, target);
    if constexpr (requires { op.Source; }) {
        if (&op.Source == canvas.FSurface) {
            // Drawing a bitmap onto itself reads from a copy, so no pixel is read after it changed.
            TBitmap copy;
            copy.Assign(op.Source);
            return rasteriser.Draw(device, WithSource(op, copy));
        }
    }
    rasteriser.Draw(device, op);
}

namespace {

// Font changes are recorded as they happen.
void WatchFont(TCanvas& canvas)
{
    canvas.Font().OnChange = [&canvas] { RecordCall(canvas, TFontOp{canvas.Font()}); };
}

}  // namespace

TCanvas::TCanvas() { WatchFont(*this); }

TCanvas::TCanvas(TBitmap& surface) : TCanvas() { FSurface = &surface; }

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(TBitmap* surface, TPoint origin, std::optional<TRect> clip)
{
    FSurface = surface;
    FOrigin = origin;
    FClip = clip;
}

TRect TCanvas::SurfaceArea(const TRect& box) const
{
    if (!FSurface)
        return {};
    TRect within{0, 0, FSurface->Width(), FSurface->Height()};
    if (FClip)
        within = SurfacePixels(*FSurface, FOrigin, within, {FClip->Left, FClip->Top, FClip->Right, FClip->Bottom});
    return SurfacePixels(*FSurface, FOrigin, within, {box.Left, box.Top, box.Right, box.Bottom});
}

double TCanvas::Scale() const { return FSurface ? FSurface->Scale() : 1.0; }

bool TCanvas::Antialiased() const { return FSurface && FSurface->Antialiased(); }

const TSystemColors& TCanvas::SystemColors() const
{
    return FSurface ? FSurface->SystemColors() : ClassicSystemColors();
}

void TCanvas::SetClipRect(std::optional<TRect> clip)
{
    RecordCall(*this, TClipRectOp{clip});
    FClip = clip;
}

void TCanvas::RestoreDefaults(TBitmap* surface)
{
    FRecorder = nullptr;
    SetSurface(surface);
    FPaintedOver.reset();
    FPen.FColor = clBlack;
    FBrush.FColor = clWhite;
    FBrush.FStyle = bsSolid;
    WatchFont(*this);
    static const TFont defaults;  // assigned from, rather than a new font built and dropped each time
    FFont.Assign(defaults);
    FCopyMode = SRCCOPY;
    FPenPos = {};
    FTextAnchor = taLeft;
}

void TPen::SetColor(TColor color)
{
    FColor = color;
    RecordCall(FCanvas, TPenColorOp{color});
}

void TBrush::SetColor(TColor color)
{
    FColor = color;
    FStyle = bsSolid;
    RecordCall(FCanvas, TBrushColorOp{color});
}

void TBrush::SetStyle(TBrushStyle style)
{
    FStyle = style;
    RecordCall(FCanvas, TBrushStyleOp{style});
}

void TCanvas::SetCopyMode(TCopyMode mode)
{
    FCopyMode = mode;
    RecordCall(*this, TCopyModeOp{mode});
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

void TCanvas::MoveTo(int x, int y)
{
    RecordCall(*this, TMoveToOp{{x, y}});
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    TCanvasDevice::Perform(*this, TLineOp{FPenPos, {x, y}});
    FPenPos = {x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) { TCanvasDevice::Perform(*this, TRectangleOp{x1, y1, x2, y2}); }

void TCanvas::FillRect(const TRect& r) { TCanvasDevice::Perform(*this, TFillRectOp{r}); }

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) { TCanvasDevice::Perform(*this, TEllipseOp{x1, y1, x2, y2}); }

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TCanvasDevice::Perform(*this, TArcOp{x1, y1, x2, y2, {x3, y3}, {x4, y4}, false});
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TCanvasDevice::Perform(*this, TArcOp{x1, y1, x2, y2, {x3, y3}, {x4, y4}, true});
}

void TCanvas::Polygon(std::span<const TPoint> points) { TCanvasDevice::Perform(*this, TPolygonOp{points}); }

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    TFontFace& face = TCanvasDevice::Face(*this);
    const int width = face.TextWidth(text);
    TCanvasDevice::Perform(*this, TTextOp{x, y, text, width, face.Metrics().Height});
    FPenPos = {static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x} + width, INT32_MIN, INT32_MAX)), y};
}

int TCanvas::TextWidth(const std::string& text)
{
    const int width = text.empty() ? 0 : TCanvasDevice::Face(*this).TextWidth(text);
    RecordCall(*this, TTextWidthOp{text, width});
    return width;
}

int TCanvas::TextHeight(const std::string& text)
{
    const int height = text.empty() ? 0 : TCanvasDevice::Face(*this).Metrics().Height;
    RecordCall(*this, TTextHeightOp{text, height});
    return height;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) { TCanvasDevice::Perform(*this, TDrawOp{x, y, bitmap}); }

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap)
{
    TCanvasDevice::Perform(*this, TStretchDrawOp{r, bitmap});
}

TColor TCanvas::Pixel(int x, int y) const
{
    return TCanvasDevice::Rasteriser(*this).Pixel(FSurface, FOrigin, FClip, x, y);
}

void TCanvas::SetPixel(int x, int y, TColor color) { TCanvasDevice::Perform(*this, TSetPixelOp{x, y, color}); }

}  // namespace torvane
