// Placeholder: state only, drawing not yet implemented.
#include "host/graphics/canvas.h"

#include "host/graphics/bitmap.h"

TCanvas::TCanvas() = default;
TCanvas::TCanvas(TBitmap& surface) : FSurface(&surface) {}
TCanvas::~TCanvas() = default;

// Replaces surface, origin and clip together, so an empty clip also drops the previous one. Only
// the surface's address is kept, so the bitmap must outlive its use here.
void TCanvas::SetSurface(TBitmap* surface, TPoint origin, std::optional<TRect> clip)
{
    FSurface = surface;
    FOrigin = origin;
    FClip = clip;
}

void TPen::SetColor(TColor color) { FColor = color; }
// Choosing a colour also makes the brush solid, so a caller wanting another style must call
// SetStyle after SetColor, not before.
void TBrush::SetColor(TColor color)
{
    FColor = color;
    FStyle = bsSolid;
}
void TBrush::SetStyle(TBrushStyle style) { FStyle = style; }
void TCanvas::SetCopyMode(TCopyMode mode) { FCopyMode = mode; }
void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }
// The end point becomes the pen position: after MoveTo(0, 0) and LineTo(5, 0) it is (5, 0).
void TCanvas::LineTo(int x, int y) { FPenPos = {x, y}; }
void TCanvas::Rectangle(int, int, int, int) {}
void TCanvas::FillRect(const TRect&) {}
void TCanvas::Ellipse(int, int, int, int) {}
void TCanvas::Arc(int, int, int, int, int, int, int, int) {}
void TCanvas::Pie(int, int, int, int, int, int, int, int) {}
void TCanvas::Polygon(std::span<const TPoint>) {}
void TCanvas::TextOut(int, int, const std::string&) {}
int TCanvas::TextWidth(const std::string&) { return 0; }
int TCanvas::TextHeight(const std::string&) { return 0; }
void TCanvas::Draw(int, int, const TBitmap&) {}
void TCanvas::StretchDraw(const TRect&, const TBitmap&) {}
TColor TCanvas::Pixel(int, int) const { return -1; }
void TCanvas::SetPixel(int, int, TColor) {}
