#pragma once
// Where the latest changes of a bitmap fell, so that a painter sharing the bitmap can ask
// whether anything touched its part since it last drew there.
#include <array>
#include <cstddef>
#include <cstdint>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/types.h"

namespace torvane {

// A ring of places, oldest first, each with the generation of the newest change it holds.
// Every change within an area after Floor lies within a place of at least its generation;
// dropping the oldest place when the ring is full moves Floor up. Last is the generation
// of the newest change placed, Whole the newest change of every pixel before it.
struct TBitmap::TChangeLog {
    struct TPlace {
        std::uint64_t Generation = 0;
        TRect Area;
    };
    // A dashboard of 64 meters writes a few boxes each per frame.
    static constexpr std::size_t kLength = 512;

    std::array<TPlace, kLength> Places;
    std::size_t First = 0;
    std::size_t Count = 0;
    std::uint64_t Floor = 0;
    std::uint64_t Last = 0;
    std::uint64_t Whole = 0;

    explicit TChangeLog(std::uint64_t generation) : Floor(generation), Last(generation), Whole(generation) {}

    // A change of `generation` within `area`.
    void Add(std::uint64_t generation, const TRect& area);
    // A change after `since` may have touched `area`.
    bool Touched(std::uint64_t since, const TRect& area) const;
};

}  // namespace torvane
