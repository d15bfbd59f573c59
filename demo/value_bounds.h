#pragma once
#include <string_view>

#include "torvane/meter/meter.h"

namespace torvane {

// The largest width or height a line of values may give the meter, and the farthest it
// may place it either way: meter-render's limits, so that a line the renderer refuses is
// refused here too, and a picture of the meter stays within a bitmap's bounds.
inline constexpr int MaxValuesSide = 16384;

// Throws Exception for "Width=20000", "Left=-99999" and the like
// (names in any case, values in the stored syntax), and for a size whose picture at the
// form's device scale would not fit in a bitmap; anything else passes, to be written.
void RequireBoundsWithinLimits(const TMeter& meter, std::string_view assignment);

}  // namespace torvane
