#pragma once
#include <cstdint>

namespace torvane {

// Pixel coordinates of the paint stages are 32-bit sums that wrap around, like the dial
// geometry's integer steps. Rims, anchor sizes and shadow offsets are stored unchecked, so
// a value at an end of the int range gives a defined (far off-surface) coordinate that the
// canvas clips, instead of an overflow; for every ordinary value the result is the plain
// sum or difference.

inline int WrapAdd(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int WrapSub(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace torvane
