#pragma once
// What each stage after the needles reads, and nothing else: the painter fills these from
// the model, and each stage is a function of its input (and of the canvas it draws on),
// so a stage cannot reach anything its input does not name. Each input compares, so that
// a test or a cache can tell whether a stage would draw the same. Not installed.
#include <cstdint>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/color.h"
#include "torvane/meter/model/meter_theme.h"
#include "torvane/meter/model/meter_types.h"

namespace torvane {

// The opaque rims around the dial window.
struct TCoverInput {
    int RimTop = 0;
    int RimBottom = 0;
    int RimSide = 0;
    TColor Color = 0;  // ColorCover
    friend bool operator==(const TCoverInput&, const TCoverInput&) = default;
};
void PaintCover(TCanvas& canvas, const TCoverInput& cover);

// The anchor over the needles' pivot (a disc, half a disc on a pedestal, or an image),
// interleaved with the window bevel.
struct TAnchorInput {
    int RimTop = 0;
    int RimBottom = 0;
    int RimSide = 0;
    int DialCenterX = 0;
    int DialCenterY = 0;
    TMeterLayout Layout = mlCirc90;
    bool Covered = false;  // AnchorCovered
    int Size = 0;          // AnchorSize
    // The anchor image and its mask when one is loaded (nullptr: none), with a count of
    // the model's image loads, since the bitmaps stay the same objects across loads.
    const TBitmap* Image = nullptr;
    const TBitmap* Mask = nullptr;
    std::uint64_t ImageLoads = 0;
    TMeterBevel Bevel;  // the window bevel's and the disc rim's light and shadow
    friend bool operator==(const TAnchorInput&, const TAnchorInput&) = default;
};
void PaintAnchor(TCanvas& canvas, const TAnchorInput& anchor);

// The two limit lamps in the top rim.
struct TLampInput {
    int RimTop = 0;
    int RimSide = 0;
    bool HighOn = false;   // LimWatchHighOn
    bool LowOn = false;    // LimWatchLowOn
    bool HighLit = false;  // LimWatchHighAct
    bool LowLit = false;   // LimWatchLowAct
    TColor ActColor = 0;
    TColor PsvColor = 0;
    TMeterBevel Bevel;  // the lamps' sockets
    friend bool operator==(const TLampInput&, const TLampInput&) = default;
};
// Where the lamps' squares stand in a meter W logical pixels wide.
TPoint HighLampAt(const TLampInput& lamps, int W);
TPoint LowLampAt(const TLampInput& lamps);
// The box of a lamp's square with its top left at `at`, with kLampMargin around it.
TRect LampBox(TPoint at);
// The high lamp, then the low one, each where it is on.
void PaintLamps(TCanvas& canvas, const TLampInput& lamps);

// The frame along the meter's outer edge.
struct TFrameInput {
    TFrameStyle Style = fsNone;
    TColor ShadowColor = 0;  // FrameShadowColor
    TColor LightColor = 0;   // FrameLightColor
    TColor BackColor = 0;    // ColorBakG, the line of fsNone
    friend bool operator==(const TFrameInput&, const TFrameInput&) = default;
};
void PaintFrame(TCanvas& canvas, const TFrameInput& frame);

}  // namespace torvane
