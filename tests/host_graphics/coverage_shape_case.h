// A row of a table of shapes for the coverage rasteriser: a shape and the clip it is
// drawn in.
#pragma once

#include <ostream>

#include "torvane/host/graphics/raster_coverage.h"

namespace torvane {

struct TShapeCase {
    const char* Name;
    void (*Build)(TCoverageShape& shape);
    TRect Clip;
};

inline void PrintTo(const TShapeCase& c, std::ostream* os)
{
    *os << c.Name << " clipped to (" << c.Clip.Left << ", " << c.Clip.Top << ", " << c.Clip.Right << ", "
        << c.Clip.Bottom << ")";
}

}  // namespace torvane
