#pragma once
// The dial face of a repaint: background, scale bands, scale and caption, the stages that
// do not read the needle values. The meter gathers everything those stages read into one
// TFaceKey before they run; the stages are functions of that key (and of the label hook
// that the meter hands them), so a stage cannot read anything the key does not name. The
// key is also what a TFaceCache keeps the face's pixels under, so that a repaint whose key
// is unchanged (a Value or ValueSec write, a drag step) copies the face instead of drawing it.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/font.h"
#include "torvane/meter/model/meter_types.h"
#include "torvane/meter/render/needle_outline.h"
#include "torvane/meter/render/scale_painter.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

// A double of the key, compared by its bits: -0.0 and 0.0 label differently.
struct TFaceDouble {
    double Value = 0;
    operator double() const { return Value; }
    friend bool operator==(TFaceDouble a, TFaceDouble b)
    {
        return std::bit_cast<std::uint64_t>(a.Value) == std::bit_cast<std::uint64_t>(b.Value);
    }
};

struct TFaceKey {
    // The repaint's size in logical pixels, the device scale and the dial geometry.
    int Width = 0;
    int Height = 0;
    TFaceDouble Scale;  // device pixels per logical pixel
    TPoint Phase;       // where the bitmap holds the meter's (0, 0) (PicturePhase)
    bool Antialiased = false;
    bool Transparent = false;  // drawn for a transparent surface (afPremultiplied)
    int ScaleSpan = 0;
    TFaceDouble ScaleRadius;
    int DialCenterX = 0;
    int DialCenterY = 0;
    // Background: the image's name and the loaded image with a generation counted at
    // every load (the image object stays the same across loads), the fill mode, the
    // colour and the control's font that the background leaves selected.
    std::string BackGroundImg;
    const TBitmap* BkgndImage = nullptr;
    std::uint64_t BkgndImageGeneration = 0;
    TBkgFill BkgndFillMode = bfSimple;
    TColor ColorBakG = 0;
    TFont Font;
    // Scale bands, with the angles of the range ends and thresholds.
    bool ScaleBkVisible = false;
    TFaceDouble ScaleBkWidth;
    TColor ColorSclBkLow = 0;
    TColor ColorSclBkNorm = 0;
    TColor ColorSclBkHigh = 0;
    TFaceDouble ScaleStartAngle;
    TFaceDouble ThresholdLowAngle;
    TFaceDouble ThresholdHighAngle;
    TFaceDouble ScaleEndAngle;
    int ScaleRadiusRounded = 0;
    // Scale line, ticks and labels.
    bool ScaleVisible = false;
    TColor ColorScale = 0;
    bool MeterScaleLine = false;
    bool MeterShortTicks = false;
    int MeterNrTicks = 0;
    int MeterDecPlaces = 0;
    TFaceDouble MeterMinValue;
    TFaceDouble MeterMaxValue;
    bool Logarithmic = false;
    // Caption.
    std::string Caption;
    TFont FontCaption;
    // What system colours resolve to; last, as the largest and the least often changed.
    TSystemColors SystemColors{};

    friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
};

// The face stages in their order, each drawing in the canvas state the one before left.
// `labelHook` (may be empty) is called before each scale label is drawn.
void PaintFace(TCanvas& canvas, const TFaceKey& face, const TScaleLabelHook& labelHook);
void PaintBackground(TCanvas& canvas, const TFaceKey& face);
void PaintScaleBands(TCanvas& canvas, const TFaceKey& face);
void PaintScale(TCanvas& canvas, const TFaceKey& face, const TScaleLabelHook& labelHook);
void PaintCaption(TCanvas& canvas, const TFaceKey& face);

// The face of the last repaint that drew one: its key, its pixels (a 32-bit bitmap of the
// key's size) and the canvas state after the caption. A cache of an unchanged size
// allocates nothing.
class TFaceCache {
public:
    bool Holds(const TFaceKey& key) const { return FValid && key == FKey; }
    // Keeps the pixels of `bitmap` (32 bits, the key's size) and the state of its canvas.
    void Capture(const TFaceKey& key, TBitmap& bitmap);
    // Copies the kept pixels onto `bitmap` (32 bits, the key's size) through its canvas,
    // which must not be recording, and hands that canvas the kept state.
    void Restore(TBitmap& bitmap) const;
    // Copies the kept pixels within `area` (logical pixels) only, and no state; the
    // canvas's clip is lifted afterwards and its copy mode is SRCCOPY.
    void RestorePixels(TBitmap& bitmap, const TRect& area) const;
    void Clear() { FValid = false; }
    // The canvas state after the caption, as kept.
    const TCanvasState& State() const { return FState; }

private:
    bool FValid = false;
    TFaceKey FKey;
    TBitmap FPixels;
    TCanvasState FState;
};

// What a renderer keeps from one repaint for the next: the off-screen bitmap, the face
// cache, the key of the repaint in progress (kept to reuse its strings and fonts) and
// what the last picture showed where.
struct TMeterRepaint {
    std::unique_ptr<TBitmap> Bitmap;
    TFaceCache Face;
    TFaceKey Key;
    TShownPicture Shown;
    // The boxes of the canvas (logical pixels) the last repaint copied.
    TChangedBoxes Changed;
    // The needles of the repaint under way, kept for their vectors' capacity.
    TNeedleOutlines Outlines;
    // A repaint on the kept bitmap is under way (a hook's repaint then takes a new bitmap).
    bool Painting = false;
    // The readout's text and fonts, kept so that a value repaint allocates nothing.
    std::string ReadoutText;
    TFont ReadoutDrawFont;
    TFont ReadoutSavedFont;
};

}  // namespace torvane
