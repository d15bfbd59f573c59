/*
 * Takes the larger left and top and the smaller right and bottom; rectangles that merely touch,
 * such as columns 0..10 and 10..20, give all zeros.
 */
#include "host/graphics/types.h"

#include <algorithm>

TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.Empty())
        return {};
    return r;
}
