#include <algorithm>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

// Short runs, as outlines and narrow shapes draw them, cost less without the call.
inline void FillRun(std::uint32_t* row, std::size_t count, std::uint32_t pixel)
{
    if (count < 8) {
        for (std::size_t i = 0; i < count; ++i)
            row[i] = pixel;
        return;
    }
    FillWords(row, count, pixel);
}

}  // namespace

void TRasterTarget::FillSpan(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint32_t pixel) const
{
    if (y < Clip.Top || y >= Clip.Bottom)
        return;
    x1 = std::max<std::int64_t>(x1, Clip.Left);
    x2 = std::min<std::int64_t>(x2, Clip.Right);
    if (x1 >= x2)
        return;
    FillRun(At(x1, y), static_cast<std::size_t>(x2 - x1), pixel);
}

void TRasterTarget::FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                            std::uint32_t pixel) const
{
    x1 = std::max<std::int64_t>(x1, Clip.Left);
    x2 = std::min<std::int64_t>(x2, Clip.Right);
    y1 = std::max<std::int64_t>(y1, Clip.Top);
    y2 = std::min<std::int64_t>(y2, Clip.Bottom);
    if (x1 >= x2 || y1 >= y2 || Bits == nullptr)
        return;
    const std::size_t count = static_cast<std::size_t>(x2 - x1);
    // Whole rows of a surface without row padding are one run.
    if (static_cast<std::ptrdiff_t>(count) == StrideWords && x1 + OffsetX == 0) {
        FillRun(At(x1, y1), count * static_cast<std::size_t>(y2 - y1), pixel);
        return;
    }
    for (std::int64_t y = y1; y < y2; ++y)
        FillRun(At(x1, y), count, pixel);
}

TBox64 NormalizedBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The outline is the closed path through the four corner pixels, so it covers the
// box's border; a 1 x 1 box has only zero-length sides and draws nothing.
void RasterRectangle(const TRasterTarget& target, const TBox64& box, std::uint32_t pen, const std::uint32_t* fill)
{
    const std::int64_t w = box.Width(), h = box.Height();
    if (w <= 0 || h <= 0 || (w == 1 && h == 1))
        return;
    // Outline and fill in one colour cover the whole box.
    if (fill && *fill == pen) {
        target.FillBox(box.Left, box.Top, box.Right, box.Bottom, pen);
        return;
    }
    if (fill)
        target.FillBox(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1, *fill);
    target.FillSpan(box.Top, box.Left, box.Right, pen);
    target.FillSpan(box.Bottom - 1, box.Left, box.Right, pen);
    const std::int64_t top = std::max<std::int64_t>(box.Top + 1, target.Clip.Top);
    const std::int64_t bottom = std::min<std::int64_t>(box.Bottom - 1, target.Clip.Bottom);
    for (std::int64_t y = top; y < bottom; ++y) {
        target.Plot(box.Left, y, pen);
        target.Plot(box.Right - 1, y, pen);
    }
}

}  // namespace torvane
