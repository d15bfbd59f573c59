#pragma once
// What a rasteriser draws with: the target of one operation and the canvas's state as
// pixels. It is the canvas's own view of itself, built for each drawing operation.
#include <cstdint>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/raster.h"

namespace torvane {

class TCanvasRasteriser;

class TCanvasDevice {
public:
    TCanvasDevice(TCanvas& canvas, const TRasterTarget& target) : FCanvas(canvas), FTarget(target) {}

    // The surface's pixels that this operation may change.
    const TRasterTarget& Target() const { return FTarget; }
    // The target's pixels in the box the caller paints over (PaintedOver), empty without
    // one, for a rasteriser that can leave them.
    TRect Hidden() const;
    // Device pixels per logical pixel, as the rasteriser was chosen for.
    double Scale() const { return FCanvas.FRasteriserScale; }
    // The canvas's (0, 0) on the surface, in logical pixels.
    TPoint Origin() const { return FCanvas.FOrigin; }
    // The device edge of logical canvas edge x (or y): the origin added, then scaled.
    std::int64_t DeviceX(std::int64_t x) const { return DeviceEdge(x + FCanvas.FOrigin.X, Scale()); }
    std::int64_t DeviceY(std::int64_t y) const { return DeviceEdge(y + FCanvas.FOrigin.Y, Scale()); }

    // The pen's pixel. A pen of clNone reaches a rasteriser only for a shape that fills
    // (the canvas leaves out the rest): its outline then takes the brush's colour, so
    // that the shape is its fill alone.
    std::uint32_t Pen() const
    {
        const TColor pen = FCanvas.FPen.Color();
        return PixelOf(pen == clNone ? FCanvas.FBrush.Color() : pen);
    }
    // The brush's pixel, or nullptr when the brush is clear or clNone.
    const std::uint32_t* Fill() const
    {
        if (!Fills(FCanvas))
            return nullptr;
        FBrush = PixelOf(FCanvas.FBrush.Color());
        return &FBrush;
    }
    // The pixel of the font's colour.
    std::uint32_t Ink() const { return PixelOf(FCanvas.FFont.Color()); }
    // The pixel of a colour on this surface: system colours resolved through the surface's
    // table, opaque where the surface carries alpha.
    std::uint32_t PixelOf(TColor color) const
    {
        auto bits = static_cast<std::uint32_t>(color);
        // A system colour is an entry of the table (black past its end); its $00BBGGRR
        // bytes, as any other colour's, swapped into the pixel.
        if ((bits & 0xFF000000u) == 0xFF000000u) {
            const TSystemColors& table = FCanvas.FSurface ? FCanvas.FSurface->SystemColors() : ClassicSystemColors();
            const std::uint32_t index = bits & 0xFFu;
            bits = index < table.size() ? static_cast<std::uint32_t>(table[index]) : 0;
        }
        return ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu) | FTarget.OpaqueAlpha;
    }
    // The pen's and the font's colours.
    static TColor PenColor(const TCanvas& canvas) { return canvas.FPen.Color(); }
    static TColor FontColor(const TCanvas& canvas) { return canvas.FFont.Color(); }
    // The brush fills: solid and of a colour.
    static bool Fills(const TCanvas& canvas)
    {
        return canvas.FBrush.Style() != bsClear && canvas.FBrush.Color() != clNone;
    }
    TCopyMode CopyMode() const { return FCanvas.FCopyMode; }
    const TFont& Font() const { return FCanvas.FFont; }
    TTextAnchor TextAnchor() const { return FCanvas.FTextAnchor; }
    // The face of the canvas's font at `scale` times its height.
    TFontFace& Face(double scale = 1, bool grey = false) const { return Face(FCanvas, scale, grey); }

    // The face of a canvas's font, looked up again only when name, height, style, scale or
    // greyness change, or a face was released since.
    static TFontFace& Face(TCanvas& canvas, double scale = 1, bool grey = false);
    // The rasteriser of the canvas's surface as it is now.
    static const TCanvasRasteriser& Rasteriser(const TCanvas& canvas);
    // Records the operation, then has the rasteriser draw it unless it cannot reach the
    // drawable area (canvas.cpp).
    template <typename TOp>
    static void Perform(TCanvas& canvas, const TOp& op);

private:
    TCanvas& FCanvas;
    const TRasterTarget& FTarget;  // the operation's, which outlives the device
    mutable std::uint32_t FBrush = 0;
};

}  // namespace torvane
