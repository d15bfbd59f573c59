#pragma once

namespace torvane {

// The largest width or height meter-render paints, and the farthest its meter may stand
// from the form's corner: 16384 x 16384 pixels take 1 GiB per bitmap.
inline constexpr int MaxRenderSide = 16384;

}  // namespace torvane
