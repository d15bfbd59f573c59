#pragma once
// What a meter's last repaint left on the control's surface, so that the repaint of a
// value write can tell whether the surface still shows that picture and then redraw and
// copy only the rectangle where the needles, the readout and the lamps changed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "torvane/host/graphics/types.h"

namespace torvane {

class TBitmap;

// Logical pixels around a needle's outline points that its pen band (half a logical
// pixel at any scale), the antialiased fringe (a device pixel) and the rounding of the
// changed rectangle's edges to device pixels (one more) may reach.
constexpr int kNeedleMargin = 2;
// The same for an aliased bitmap of a whole device scale, where a shape's pixels stay
// within the blocks of the logical pixels of its points and device edges need no
// rounding: one pixel to spare.
constexpr int kSharpNeedleMargin = 1;
// Logical pixels around a lamp's 10 x 10 square, for the same reasons.
constexpr int kLampMargin = 2;

// Boxes holding what the needles draw, up to four strips of each (empty: none).
using TNeedleBoxes = std::array<TRect, 8>;

struct TShownPicture {
    // The surface shows the kept bitmap's picture, which the fields below describe; false
    // until a repaint on the kept bitmap has finished, and from the start of every repaint.
    bool Valid = false;
    // Where the picture was copied: the surface (nullptr: none), its generation right
    // after the copy, the origin of the control's canvas on it, the control's origin (as
    // the caller gave it) and the clip of the control's canvas.
    const TBitmap* Surface = nullptr;
    std::uint64_t SurfaceGeneration = 0;
    TPoint CanvasOrigin;
    TPoint Origin;
    std::optional<TRect> Clip;
    // The kept bitmap's generation when the picture was finished.
    std::uint64_t KeptGeneration = 0;
    // Boxes in logical pixels holding every pixel the needle stage and the readout drew
    // (empty: nothing), and whether each lamp showed lit.
    TNeedleBoxes Needles;
    TRect Readout;
    // The box of each marker (empty: it drew nothing), in the markers' order.
    std::vector<TRect> Markers;
    bool HighLampLit = false;
    bool LowLampLit = false;
    // A value repaint found the surface drawn on by something else before.
    bool OthersDrew = false;
};

// A box grown point by point in 64 bits, so that far-out outline points cannot overflow.
class TBoxBuilder {
public:
    void Add(std::int64_t x, std::int64_t y)
    {
        FLeft = std::min(FLeft, x);
        FTop = std::min(FTop, y);
        FRight = std::max(FRight, x);
        FBottom = std::max(FBottom, y);
    }
    // The pixels of the points added, `margin` pixels wider on every side, held to the
    // int range; empty when no point was added.
    TRect Box(int margin) const
    {
        if (FLeft > FRight)
            return {};
        const auto clamp = [](std::int64_t v) {
            return static_cast<int>(
                std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        };
        return {clamp(FLeft - margin), clamp(FTop - margin), clamp(FRight + 1 + margin), clamp(FBottom + 1 + margin)};
    }

private:
    std::int64_t FLeft = std::numeric_limits<std::int64_t>::max();
    std::int64_t FTop = std::numeric_limits<std::int64_t>::max();
    std::int64_t FRight = std::numeric_limits<std::int64_t>::min();
    std::int64_t FBottom = std::numeric_limits<std::int64_t>::min();
};

// The boxes of a repaint that changed, a handful at most.
class TChangedBoxes {
public:
    // Places past the boxes held are left unset: making, clearing and copying a set of
    // boxes costs only the boxes it holds (a value repaint makes several).
    TChangedBoxes() {}
    TChangedBoxes(const TChangedBoxes& other) : FCount(other.FCount)
    {
        std::memcpy(FStorage, other.FStorage, FCount * sizeof(TRect));
    }
    TChangedBoxes& operator=(const TChangedBoxes& other)
    {
        FCount = other.FCount;
        std::memmove(FStorage, other.FStorage, FCount * sizeof(TRect));
        return *this;
    }
    // Adds a box; an empty one adds nothing. A box whose union with one already there is
    // no larger than the two apart grows that one instead (the readout's old and new
    // boxes, needles that moved a little), and once all places are taken the last box
    // grows to hold it.
    void Add(const TRect& box);
    const TRect* begin() const { return Boxes(); }
    const TRect* end() const { return Boxes() + FCount; }
    // All boxes in one.
    TRect Union() const;

private:
    static constexpr std::size_t kPlaces = 24;
    TRect* Boxes() { return reinterpret_cast<TRect*>(FStorage); }
    const TRect* Boxes() const { return reinterpret_cast<const TRect*>(FStorage); }

    alignas(TRect) unsigned char FStorage[kPlaces * sizeof(TRect)];
    std::size_t FCount = 0;
};

// The smallest box holding both; an empty box adds nothing.
inline TRect UnionOfBoxes(const TRect& a, const TRect& b)
{
    if (a.Empty())
        return b.Empty() ? TRect{} : b;
    if (b.Empty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// The box `by` pixels wider on every side (held to the int range); empty stays empty.
inline TRect InflatedBox(const TRect& r, int by)
{
    if (r.Empty())
        return {};
    return {SaturatedSub(r.Left, by), SaturatedSub(r.Top, by), SaturatedAdd(r.Right, by), SaturatedAdd(r.Bottom, by)};
}

// In a double: the box of the whole int range has more pixels than an int64 holds.
inline double BoxArea(const TRect& r)
{
    return r.Empty() ? 0 : static_cast<double>(std::int64_t{r.Right} - r.Left) * (std::int64_t{r.Bottom} - r.Top);
}

inline void TChangedBoxes::Add(const TRect& box)
{
    if (box.Empty())
        return;
    TRect* boxes = Boxes();
    for (std::size_t i = 0; i < FCount; ++i) {
        const TRect both = UnionOfBoxes(boxes[i], box);
        if (BoxArea(both) <= BoxArea(boxes[i]) + BoxArea(box)) {
            boxes[i] = both;
            return;
        }
    }
    if (FCount < kPlaces)
        ::new (static_cast<void*>(boxes + FCount++)) TRect(box);
    else
        boxes[kPlaces - 1] = UnionOfBoxes(boxes[kPlaces - 1], box);
}

inline TRect TChangedBoxes::Union() const
{
    TRect all;
    for (const TRect& box : *this)
        all = UnionOfBoxes(all, box);
    return all;
}

}  // namespace torvane
