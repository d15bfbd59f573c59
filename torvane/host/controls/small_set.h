#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <initializer_list>

namespace torvane {

// A Pascal-style set over an 8-bit enumeration of at most 32 elements: element of
// ordinal i is bit i (bit value 1 << i).
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    // The set of the listed elements.
    constexpr TSet(std::initializer_list<E> elements)
    {
        for (E e : elements)
            Include(e);
    }
    // The set whose bits are `bits`.
    static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }

    // The set holds e.
    constexpr bool Contains(E e) const { return (FBits >> static_cast<unsigned>(e)) & 1u; }
    // Adds e.
    constexpr void Include(E e) { FBits |= Bit(e); }
    // Removes e.
    constexpr void Exclude(E e) { FBits &= ~Bit(e); }
    // Holds nothing.
    constexpr bool Empty() const { return FBits == 0; }
    // The set as bits, bit i for the element of ordinal i.
    constexpr std::uint32_t Bits() const { return FBits; }

    // Union.
    constexpr TSet operator+(TSet other) const { return FromBits(FBits | other.FBits); }
    // Difference.
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    // Intersection.
    constexpr TSet operator*(TSet other) const { return FromBits(FBits & other.FBits); }
    // The same elements.
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t FBits = 0;
};

}  // namespace torvane

#pragma GCC visibility pop
