#pragma once
#pragma GCC visibility push(default)
// The dial face of a repaint: background, scale bands, scale and caption, the stages that
// do not read the needle values. A TFaceCache keeps the pixels and the canvas state those
// stages left, under a key naming everything they read, so that a repaint whose key is
// unchanged (a Value or ValueSec write, a drag step) copies the face instead of drawing it.
#include <bit>
#include <cstdint>
#include <string>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/meter_types.h"

namespace torvane {

// Doubles are held as their bits: -0.0 and 0.0 label differently, and a NaN never matches.
inline std::uint64_t FaceBits(double x) { return std::bit_cast<std::uint64_t>(x); }

struct TFaceKey {
    // The repaint's bitmap and the dial geometry.
    int Width = 0;
    int Height = 0;
    std::uint64_t Scale = 0; // device pixels per logical pixel
    bool Antialiased = false;
    int ScaleSpan = 0;
    std::uint64_t ScaleRadius = 0;
    int DialCenterX = 0;
    int DialCenterY = 0;
    // Background: the image's name and contents (a generation counted at every load), the
    // fill mode, the colour and the control's font that the background leaves selected.
    std::string BackGroundImg;
    std::uint64_t BkgndImageGeneration = 0;
    TBkgFill BkgndFillMode = bfSimple;
    TColor ColorBakG = 0;
    TFont Font;
    // Scale bands, with the angles of the range ends and thresholds.
    bool ScaleBkVisible = false;
    std::uint64_t ScaleBkWidth = 0;
    TColor ColorSclBkLow = 0;
    TColor ColorSclBkNorm = 0;
    TColor ColorSclBkHigh = 0;
    std::uint64_t ScaleStartAngle = 0;
    std::uint64_t ThresholdLowAngle = 0;
    std::uint64_t ThresholdHighAngle = 0;
    std::uint64_t ScaleEndAngle = 0;
    int ScaleRadiusRounded = 0;
    // Scale line, ticks and labels.
    bool ScaleVisible = false;
    TColor ColorScale = 0;
    bool MeterScaleLine = false;
    bool MeterShortTicks = false;
    int MeterNrTicks = 0;
    int MeterDecPlaces = 0;
    std::uint64_t MeterMinValue = 0;
    std::uint64_t MeterMaxValue = 0;
    bool Logarithmic = false;
    // Caption.
    std::string Caption;
    TFont FontCaption;

    friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
};

// The face of the last repaint that drew one: its key, its pixels (a 32-bit bitmap of the
// key's size at its scale) and the canvas state after the caption. A cache of an unchanged size
// allocates nothing.
class TFaceCache {
public:
    bool Holds(const TFaceKey& key) const { return FValid && key == FKey; }
    // Keeps the pixels of `bitmap` (32 bits, the key's size) and the state of its canvas.
    void Capture(const TFaceKey& key, TBitmap& bitmap);
    // Copies the kept pixels onto `bitmap` (32 bits, the key's size) through its canvas,
    // which must not be recording, and sets that canvas to the kept state.
    void Restore(TBitmap& bitmap) const;
    void Clear() { FValid = false; }

private:
    bool FValid = false;
    TFaceKey FKey;
    TBitmap FPixels;
    TColor FPenColor = 0;
    TColor FBrushColor = 0;
    TBrushStyle FBrushStyle = bsSolid;
    TFont FFont;
    TPoint FPenPos;
    TCopyMode FCopyMode = SRCCOPY;
};

}  // namespace torvane

#pragma GCC visibility pop
