#pragma once
#include <array>
#include <cstddef>
#include <optional>

namespace torvane {

// The kerning of glyph pairs looked up before, in one face at one size: a text's pairs
// recur on every repaint, and the font's own look-up searches its whole table each time.
// Each pair has one slot, chosen by its hash; a later pair of the same slot takes it over.
class TKerningCache {
public:
    std::optional<int> Find(unsigned left, unsigned right) const
    {
        const TSlot& slot = FSlots[SlotOf(left, right)];
        if (!slot.Filled || slot.Left != left || slot.Right != right)
            return std::nullopt;
        return slot.Value;
    }
    void Insert(unsigned left, unsigned right, int value) { FSlots[SlotOf(left, right)] = {left, right, value, true}; }

private:
    struct TSlot {
        unsigned Left = 0;
        unsigned Right = 0;
        int Value = 0;
        bool Filled = false;
    };
    static constexpr std::size_t Slots = 256;
    static std::size_t SlotOf(unsigned left, unsigned right) { return (left * 31u + right) % Slots; }

    std::array<TSlot, Slots> FSlots{};
};

}  // namespace torvane
