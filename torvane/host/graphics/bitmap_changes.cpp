#include "torvane/host/graphics/bitmap_changes.h"

namespace torvane {

namespace {

bool Meet(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Covers(const TRect& outer, const TRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}

}  // namespace

// A change over all of the newest place (a region drawn again and again, a picture copied
// whole) takes that place: an answer about a generation between the two is the same either
// way. Growing a place by anything else would make older changes look newer.
void TBitmap::TChangeLog::Add(std::uint64_t generation, const TRect& area)
{
    if (area.Empty())
        return;
    if (Count > 0) {
        TPlace& last = Places[(First + Count - 1) % kLength];
        if (Covers(area, last.Area)) {
            last = {generation, area};
            return;
        }
    }
    if (Count == kLength) {
        Floor = Places[First].Generation;
        First = (First + 1) % kLength;
        --Count;
    }
    Places[(First + Count) % kLength] = {generation, area};
    ++Count;
}

bool TBitmap::TChangeLog::Touched(std::uint64_t since, const TRect& area) const
{
    if (since < Floor)
        return true;
    for (std::size_t i = Count; i-- > 0;) {
        const TPlace& place = Places[(First + i) % kLength];
        if (place.Generation <= since)
            return false;
        if (Meet(place.Area, area))
            return true;
    }
    return false;
}

}  // namespace torvane
