#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// The meter's enumerations. Their numeric values (from 0, in declaration order) are part
// of the stored form description and must not be reordered.

// Shape of the dial; the number is the angular span of the scale in degrees.
enum TMeterLayout : std::uint8_t { mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360 };

// How a background image fills the control.
enum TBkgFill : std::uint8_t { bfSimple, bfStretch, bfTile };

// Which pair of colours the frame is drawn with.
enum TColorScheme : std::uint8_t { csBWG, csSystem };

// The frame around the meter.
enum TFrameStyle : std::uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };

// Scale span in degrees of a layout. A value outside the enumeration (only a corrupt
// stored description can produce one) gets the span of mlCirc90, the constructor's layout.
constexpr int LayoutScaleSpan(TMeterLayout layout)
{
    switch (layout) {
    case mlCirc90: return 90;
    case mlCirc120: return 120;
    case mlCirc180: return 180;
    case mlCirc270: return 270;
    case mlCirc300: return 300;
    case mlCirc360: return 360;
    }
    return 90;
}

}  // namespace torvane

#pragma GCC visibility pop
