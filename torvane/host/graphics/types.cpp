/*
 * Rectangle intersection, and integer addition and subtraction that clamp instead of overflowing.
 */
#include "torvane/host/graphics/types.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace torvane {

TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Columns 0..4 and 8..9 give Left 8 and Right 5; all such results become the same zero
    // rectangle.
    if (r.Empty())
        return {};
    return r;
}

namespace {
int ToIntRange(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

// Widening one operand first makes the sum 64-bit, so INT_MAX + 1 is exact before clamping.
int SaturatedAdd(int a, int b) { return ToIntRange(std::int64_t{a} + b); }
int SaturatedSub(int a, int b) { return ToIntRange(std::int64_t{a} - b); }

}  // namespace torvane
