#pragma once
// Where the readout goes: pure functions of the dial's measures, so that every position
// can be checked without drawing.
#include "torvane/host/graphics/types.h"
#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/model/meter_types.h"
#include "torvane/meter/model/readout.h"

namespace torvane {

// Space in pixels between the readout and the anchor or the bottom rim.
constexpr int kReadoutGap = 4;
// Columns of BackColor left and right of the text when the readout is not transparent.
constexpr int kReadoutPadding = 2;

// What the readout's place depends on besides the text's size.
struct TReadoutFrame {
    TReadoutPosition Position = rpBelowPivot;
    TMeterLayout Layout = mlCirc90;
    int PivotX = 0;  // the needles' pivot
    int PivotY = 0;
    int AnchorRadius = 0;  // half the height of what covers the pivot, 0 when nothing does
    int DialBottom = 0;    // the first row of the bottom rim, Height - RimBottom
};

// The top-left corner of a text of `width` x `height`, centred on the pivot's column.
TPoint ReadoutTopLeft(const TReadoutFrame& frame, int width, int height);

// The dial window, between the rims and inside the window bevel, within the bitmap of
// `width` x `height`: the readout is clipped to it.
TRect ReadoutClip(int width, int height, int rimTop, int rimBottom, int rimSide);

}  // namespace torvane
