#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// Decoding follows the Unicode "maximal subpart" practice: an ill-formed sequence gives one
// U+FFFD for its longest valid prefix (at least one byte), so the byte after it is read
// again as a possible start of the next character.
namespace {
constexpr char32_t Replacement = 0xFFFD;

struct TLeadByte {
    int Length;                // bytes of the whole sequence, 0 for a byte that cannot lead
    unsigned char SecondLow;   // allowed range of the second byte (rules out overlong forms,
    unsigned char SecondHigh;  // surrogates and values past U+10FFFF)
    char32_t Bits;
};

TLeadByte ClassifyLead(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF, b & 0x1Fu};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF, b & 0x0Fu};
    if (b == 0xED)
        return {3, 0x80, 0x9F, b & 0x0Fu};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF, b & 0x0Fu};
    if (b == 0xF0)
        return {4, 0x90, 0xBF, b & 0x07u};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF, b & 0x07u};
    if (b == 0xF4)
        return {4, 0x80, 0x8F, b & 0x07u};
    return {0, 0, 0, 0};
}
}  // namespace

char32_t NextCodePoint(std::string_view utf8, std::size_t& pos)
{
    if (pos >= utf8.size())
        return Replacement;
    const unsigned char lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80)
        return lead;
    const TLeadByte form = ClassifyLead(lead);
    char32_t value = form.Bits;
    for (int i = 1; i < form.Length; ++i) {
        if (pos >= utf8.size())
            return Replacement;
        const unsigned char b = static_cast<unsigned char>(utf8[pos]);
        const unsigned char low = i == 1 ? form.SecondLow : 0x80;
        const unsigned char high = i == 1 ? form.SecondHigh : 0xBF;
        if (b < low || b > high)
            return Replacement;
        value = (value << 6) | (b & 0x3Fu);
        ++pos;
    }
    return form.Length == 0 ? Replacement : value;
}

}  // namespace torvane
