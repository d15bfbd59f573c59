#pragma once
// The picture of an image needle, turned about the dial centre. Not installed.
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/model/needle_layout.h"

namespace torvane {

// Draws the layout's picture with its pixel (PivotX, PivotY) centred on the centre of
// the dial's pixel (cx, cy) and its +x turned to `angle` (radians, counter-clockwise),
// one picture pixel a logical pixel: its shadow first (the picture's silhouette in
// ShadowColor, ShadowDx and ShadowDy left of and above it) when the layout has an offset.
// Each device pixel takes the picture at its centre, filtered bilinearly on an
// antialiased canvas and blended by the picture's alpha; on an aliased one the nearest
// picture pixel, drawn where its alpha is at least half. Only on a 32-bit surface, within
// the canvas's clip; a recorder sees one NeedleImage line.
void DrawNeedleImage(TCanvas& canvas, const TNeedleLayout& layout, double angle, int cx, int cy);

}  // namespace torvane
