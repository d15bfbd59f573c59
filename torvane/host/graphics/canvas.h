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
class TCanvasRasteriser;
class TFontFace;

// Receives every operation and state change of a canvas as one text line, e.g.
// "Pen.Color $00FF0000" or "Rectangle 0 0 305 217" (the full list is in canvas_recorder.cpp).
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

// The drawing state of a canvas that one piece of drawing leaves to the next: pen and
// brush, font, pen position and copy mode. A canvas hands it out with State and takes it
// back with SetState.
struct TCanvasState {
    TColor PenColor = clBlack;         // the pen's colour
    TColor BrushColor = clWhite;       // the brush's colour
    TBrushStyle BrushStyle = bsSolid;  // the brush's style
    TFont Font;                        // the font of TextOut
    TPoint PenPos;                     // where the next LineTo starts
    TCopyMode CopyMode = SRCCOPY;      // how Draw combines with the pixels below
};

// The point of a string that keeps its logical place when the string is set by the
// device font's own advances at a device scale: its left edge, or its centre.
enum TTextAnchor : std::uint8_t { taLeft, taCentre };

// Drawing with the classic GDI pixel rules on a 32-bit surface: boxes are half-open,
// a line leaves out its end point, arcs run counter-clockwise, polygons fill by the
// alternate rule. Every operation is clipped to the surface (and to the clip rectangle
// of a control's canvas). A canvas without a surface accepts every operation and draws
// nothing. A new canvas has a solid white brush, a black pen, SRCCOPY and the default font.
//
// Device scale. Coordinates are logical pixels; the surface's Scale (device pixels per
// logical pixel) says how they reach its pixels. At scale 1 every operation is the
// classic one above, pixel for pixel. At a larger scale every operation is rasterised at
// device resolution, by these rules:
// - A logical edge x (of a box, a clip, the canvas's origin on the surface) lies at
//   device edge DeviceEdge(x) = round(x * scale): boxes that meet in logical pixels meet
//   in device pixels, and logical pixel (x, y) is the block of device pixels
//   [DeviceEdge(x), DeviceEdge(x + 1)) x [DeviceEdge(y), DeviceEdge(y + 1)). Edges are
//   taken on the surface, origin included, so a control's shapes tile with the form's.
// - Rectangle, FillRect and the text cell fill the mapped box; a rectangle's outline is
//   the blocks of its classic outline pixels (a one-pixel pen is `scale` pixels wide).
// - A line, a polygon's outline and a pie's radii are bands `scale` device pixels wide
//   through the device centres of the logical pixels ((x + 0.5) * scale), stepping by
//   device pixels; the band leaves out the end pixel's block as the classic line does.
// - Polygons fill the device pixels whose centres lie inside the polygon through those
//   centres. Ellipses, arcs and pies are the continuous ellipse inscribed in the mapped
//   box: the outline is the ring between it and the ellipse of the box one logical pixel
//   smaller on every side (the classic outline's width), arcs and pies cut from it along
//   the classic rays (from the centre pixel through the given points).
// - Text is drawn with the font at `scale` times its height, glyphs rendered and set by
//   their advances at that size and the kerning pairs of the font's 'kern' table (a font
//   that keeps its kerning only in GPOS is set unkerned), from the device edge of the
//   logical pen position (or around the centre of the logical cell, by TextAnchor), on
//   the device edge of the logical baseline; TextWidth and TextHeight stay logical.
// - Draw and StretchDraw fill the mapped box with the bitmap by nearest neighbour: a
//   bitmap of the surface's scale is copied pixel for pixel, one of scale 1 (an image
//   from a file) enlarged.
// - Pixels reads the device pixel under the logical pixel's centre; setting one fills
//   its block. The recorder's lines are the logical calls, the same at every scale.
// Antialiasing. On a surface that is Antialiased (at any scale, 1 included) the same
// shapes are drawn with coverage: each pixel takes the colour blended by the area of it
// the shape covers (summed over the shape's outline as FreeType's grey rasteriser sums
// it: bands as parallelograms, ellipses and arcs flattened to 1/16 pixel; level and
// upright lines as boxes), text from FreeType's grey glyphs,
// and enlarged bitmaps copied with SRCCOPY are filtered bilinearly. Boxes (Rectangle,
// FillRect, the text cell, Pixels) have device edges and stay sharp.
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
    // Where the canvas's (0, 0) lies on its surface, in logical pixels.
    TPoint Origin() const { return FOrigin; }
    // The surface's pixels (device pixels) that a box of canvas coordinates covers within
    // the clip; empty without a surface.
    TRect SurfaceArea(const TRect& box) const;
    // Device pixels per logical pixel: the surface's Scale, 1 without a surface.
    double Scale() const;
    // The rectangle, in canvas coordinates, that drawing is limited to besides the
    // surface; none: the surface alone.
    std::optional<TRect> ClipRect() const { return FClip; }
    // Replaces that rectangle (none lifts it). Code that narrows the clip of a canvas it
    // was handed puts back what ClipRect returned before.
    void SetClipRect(std::optional<TRect> clip);
    // A box, in canvas coordinates, that the caller paints over wholly with opaque shapes
    // before the surface is shown (none: no such box). Antialiased shapes may leave their
    // pixels inside it undrawn or drawn in part where that saves work; every pixel outside
    // it is drawn as without it. Not recorded; a new canvas has none.
    std::optional<TRect> PaintedOver() const { return FPaintedOver; }
    void SetPaintedOver(std::optional<TRect> box) { FPaintedOver = box; }
    // Edges are drawn with coverage: the surface is Antialiased.
    bool Antialiased() const;
    // The table system colours resolve through: the surface's (the classic scheme without one).
    const TSystemColors& SystemColors() const;
    // Back to the state of a new canvas on `surface`: black pen, solid white brush,
    // SRCCOPY, the default font, pen at (0, 0), no clip, no box painted over and no
    // recorder; nothing is recorded. Lets a bitmap kept between repaints hand out a canvas like a new one.
    void RestoreDefaults(TBitmap* surface);

    // The pen of lines and outlines.
    TPen& Pen() { return FPen; }
    // The brush of fills.
    TBrush& Brush() { return FBrush; }
    // The font of TextOut.
    TFont& Font() { return FFont; }

    // How Draw and StretchDraw combine with the pixels below: SRCCOPY, SRCAND, SRCPAINT,
    // SRCOVER, DSTOUT (copy_mode.h).
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode);
    // Where the next LineTo starts.
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint p) { FPenPos = p; }
    // The pen, brush, font, pen position and copy mode as one value.
    TCanvasState State() const;
    // Takes all of a State back, through the setters (a recorder sees each change).
    void SetState(const TCanvasState& state);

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
    // Part of the ellipse inscribed in the box, counter-clockwise from the ray to (x3, y3)
    // to the ray to (x4, y4), in the pen colour.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The arc closed by two radii to the centre, filled by the brush.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The closed polygon: outlined by the pen, filled by the brush (alternate rule).
    void Polygon(std::span<const TPoint> points);

    // Text with the top-left of its cell at (x, y) in the font's colour; the cell is
    // filled with the brush colour first unless the brush is clear. The pen position
    // moves to (x + TextWidth(text), y).
    void TextOut(int x, int y, const std::string& text);
    // What TextOut keeps in place at a device scale (taLeft on a new canvas); the logical
    // layout, what TextWidth says and what a recorder sees do not change with it.
    TTextAnchor TextAnchor() const { return FTextAnchor; }
    void SetTextAnchor(TTextAnchor anchor) { FTextAnchor = anchor; }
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
    // The rasterisers and the recording layer behind the operations (canvas_device.h).
    friend class TCanvasDevice;

    TBitmap* FSurface = nullptr;
    TPoint FOrigin;
    std::optional<TRect> FClip;
    std::optional<TRect> FPaintedOver;
    TPen FPen{*this};
    TBrush FBrush{*this};
    TFont FFont;
    TCopyMode FCopyMode = SRCCOPY;
    TPoint FPenPos;
    TTextAnchor FTextAnchor = taLeft;
    TCanvasRecorder FRecorder;
    // The faces looked up last, at scale 1 and at the device scale.
    struct TFaceSlot {
        TFontFace* Face = nullptr;  // valid while no face has been released since
        std::uint64_t Releases = 0;
        std::string Name;
        int Height = 0;
        TFontStyles Style;
        double Scale = 1;
        bool Grey = false;
    };
    TFaceSlot FFace;
    TFaceSlot FDeviceFace;
    // The rasteriser of the surface's scale and antialiasing, and the two it was chosen
    // for: chosen again only when they change.
    mutable const TCanvasRasteriser* FRasteriser = nullptr;
    mutable double FRasteriserScale = 0;
    mutable bool FRasteriserAntialiased = false;
};

}  // namespace torvane

#pragma GCC visibility pop
