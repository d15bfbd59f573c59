#pragma once
// A needle placed on the dial for one repaint: what the needle stage draws and what the
// changed-box repaint bounds. Not installed.
#include <cstddef>
#include <vector>

#include "torvane/host/graphics/types.h"
#include "torvane/meter/model/needle_path.h"

namespace torvane {

struct TPlacedNeedle {
    // The polygons in logical pixels, each point rounded and less the layout's shadow
    // offset (the shadow's place; the needle lies the offset further on), drawn one
    // after the other; Ends holds the index one past each polygon's last point. For an
    // image needle: the four corners of the picture.
    std::vector<TPoint> Points;
    std::vector<std::size_t> Ends;
    // The layout's picture is drawn, turned by Angle (radians) about the dial centre.
    bool Image = false;
    double Angle = 0;
};

// Both needles of a repaint; the vectors keep their capacity from repaint to repaint.
struct TNeedleOutlines {
    TPlacedNeedle Sec;
    TPlacedNeedle Main;
    bool SecVisible = false;
    std::vector<TNeedlePoint> Flat;  // a path flattened, in needle units
    std::vector<std::size_t> FlatEnds;
    std::vector<TPoint> Skipped;  // points left out of a straight stretch
};

}  // namespace torvane
