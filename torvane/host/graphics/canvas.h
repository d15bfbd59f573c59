#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "torvane/host/graphics/color.h"
#include "torvane/host/graphics/copy_mode.h"
#include "torvane/host/graphics/font.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

class TBitmap;
class TCanvas;
class TFontFace;
struct TRasterTarget;

// Receives every operation and state change of a canvas as one text line, e.g.
// "Pen.Color $00FF0000" or "Rectangle 0 0 305 217" (the full list is in canvas.cpp).
using TCanvasRecorder = std::function<void(std::string_view line)>;

// Whether the brush fills (bsSolid) or leaves interiors alone (bsClear).
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

// The pen: always solid and one pixel wide; it overwrites the pixels it draws.
class TPen {
public:
    // Colour of lines and outlines.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);

private:
    friend class TCanvas;
    explicit TPen(TCanvas& canvas) : FCanvas(canvas) {}
    TCanvas& FCanvas;
    TColor FColor = clBlack;
};

// The brush: fills shape interiors and the text cell. Setting a colour makes a clear
// brush solid.
class TBrush {
public:
    // Colour of fills.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // bsSolid fills, bsClear leaves interiors and text cells as they are.
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

private:
    friend class TCanvas;
    explicit TBrush(TCanvas& canvas) : FCanvas(canvas) {}
    TCanvas& FCanvas;
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// Drawing with the classic GDI pixel rules on a 32-bit surface: boxes are half-open,
// a line leaves out its end point, arcs run counter-clockwise, polygons fill by the
// alternate rule. Every operation is clipped to the surface (and to the clip rectangle
// of a control's canvas). A canvas without a surface accepts every operation and draws
// nothing. A new canvas has a solid white brush, a black pen, SRCCOPY and the default font.
class TCanvas {
public:
    // A canvas without a surface: it accepts everything and draws nothing.
    TCanvas();
    // A canvas that draws on `surface`.
    explicit TCanvas(TBitmap& surface);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Draws on `surface` (converted to 32 bits on the first drawing), with the canvas's
    // (0, 0) at `origin` of the surface and everything clipped to `clip`, given in canvas
    // coordinates, as well as to the surface. nullptr: a canvas that draws nothing.
    void SetSurface(TBitmap* surface, TPoint origin = {}, std::optional<TRect> clip = {});
    // The bitmap drawn on, or nullptr.
    TBitmap* Surface() const { return FSurface; }
    // Back to the state of a new canvas on `surface`: black pen, solid white brush,
    // SRCCOPY, the default font, pen at (0, 0), no clip and no recorder; nothing is
    // recorded. Lets a bitmap kept between repaints hand out a canvas like a new one.
    void RestoreDefaults(TBitmap* surface);

    // The pen of lines and outlines.
    TPen& Pen() { return FPen; }
    // The brush of fills.
    TBrush& Brush() { return FBrush; }
    // The font of TextOut.
    TFont& Font() { return FFont; }

    // How Draw and StretchDraw combine with the pixels below: SRCCOPY, SRCAND, SRCPAINT.
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode);
    // Where the next LineTo starts.
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint p) { FPenPos = p; }

    // Moves the pen position without drawing.
    void MoveTo(int x, int y);
    // A line in the pen colour from the pen position to (x, y), leaving out (x, y); the pen moves there.
    void LineTo(int x, int y);
    // The box from (x1, y1) to (x2, y2), right and bottom exclusive: outlined by the pen, filled by the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The same for a TRect.
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // The brush alone over the half-open box, no outline (what controls fill with).
    void FillRect(const TRect& r);
    // The ellipse inscribed in the box: outlined by the pen, filled by the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Part of the ellipse inscribed in the box, counter-clockwise from the ray to (x3, y3) to the ray to (x4, y4), in the pen colour.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The arc closed by two radii to the centre, filled by the brush.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The closed polygon: outlined by the pen, filled by the brush (alternate rule).
    void Polygon(std::span<const TPoint> points);

    // Text with the top-left of its cell at (x, y) in the font's colour; the cell is
    // filled with the brush colour first unless the brush is clear. The pen position
    // moves to (x + TextWidth(text), y).
    void TextOut(int x, int y, const std::string& text);
    // Width in pixels of `text` in the current font.
    int TextWidth(const std::string& text);
    // Height in pixels of the text cell in the current font.
    int TextHeight(const std::string& text);

    // The bitmap at its own size with its top-left at (x, y), combined by CopyMode.
    void Draw(int x, int y, const TBitmap& bitmap);
    // The bitmap scaled into r (right and bottom exclusive), combined by CopyMode.
    void StretchDraw(const TRect& r, const TBitmap& bitmap);

    // Pixels[x, y]: the colour at a point, -1 outside the drawable area.
    TColor Pixel(int x, int y) const;
    // Sets one pixel (nothing outside the drawable area).
    void SetPixel(int x, int y, TColor color);

    // Receives a text line for every later operation (nullptr: stop recording).
    void SetRecorder(TCanvasRecorder recorder) { FRecorder = std::move(recorder); }
    // A recorder is attached.
    bool Recording() const { return static_cast<bool>(FRecorder); }
    // Hands a line to the recorder, if any.
    void Record(std::string_view line) const
    {
        if (FRecorder)
            FRecorder(line);
    }

private:
    friend class TCanvasPainter;

    // Where the next drawing goes: the surface (converted to 32 bits) clipped to the
    // drawable area; empty when there is no surface.
    TRasterTarget Target();
    // The drawable area in canvas coordinates: the surface less the origin offset,
    // within the clip rectangle.
    TRect ClipBox() const;
    // The brush's pixel in `storage` when it fills, else nullptr.
    const std::uint32_t* BrushFill(std::uint32_t& storage) const;
    // The face of the current font, looked up again only when name, height or style change.
    TFontFace& Face();
    void FontChanged();

    TBitmap* FSurface = nullptr;
    TPoint FOrigin;
    std::optional<TRect> FClip;
    TPen FPen{*this};
    TBrush FBrush{*this};
    TFont FFont;
    TCopyMode FCopyMode = SRCCOPY;
    TPoint FPenPos;
    TCanvasRecorder FRecorder;
    TFontFace* FFace = nullptr; // valid while no face has been released since
    std::uint64_t FFaceReleases = 0;
    std::string FFaceName;
    int FFaceHeight = 0;
    TFontStyles FFaceStyle;
};

}  // namespace torvane

#pragma GCC visibility pop
