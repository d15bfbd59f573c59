/*
 * Checks the UTF-8 decoder that text drawing steps through. NextCodePoint reads one code point at
 * a position and moves that position itself, and Decode repeats this until the view is used up.
 * The table covers well-formed and ill-formed bytes, and the bounds tests call the decoder
 * directly to check where it leaves the position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/graphics/font_engine.h"
#include "tests/case_name.h"

namespace torvane {

namespace {
std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        // Each call has to consume at least one byte and stay within the view; the loop relies on
        // that to finish.
        const std::size_t before = pos;
        out.push_back(NextCodePoint(text, pos));
        if (pos <= before || pos > text.size())
            ADD_FAILURE() << "position did not advance within the text";
    }
    return out;
}

struct TUtf8Case {
    const char* What;
    // A std::string rather than a pointer, because one case holds a zero byte and needs an
    // explicit length of 3.
    std::string Bytes;
    std::vector<char32_t> CodePoints;
};

constexpr char32_t R = 0xFFFD;

void PrintTo(const TUtf8Case& c, std::ostream* os) { *os << c.What; }

class Utf8DecodeTest : public testing::TestWithParam<TUtf8Case> {};

// E2 82 followed by "(" gives one replacement, as both bytes begin a valid sequence, and the
// bracket survives. E0 80 AF gives three, as 80 may not follow E0 and neither later byte can start
// a sequence.
TEST_P(Utf8DecodeTest, DecodesToTheExpectedCodePoints)
{
    EXPECT_EQ(Decode(GetParam().Bytes), GetParam().CodePoints) << GetParam().What;
}

// Ill-formed input gives one U+FFFD per maximal valid prefix, so what follows survives.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8DecodeTest,
    testing::Values(
        TUtf8Case{"ascii", "Ab-1", {'A', 'b', '-', '1'}},
        TUtf8Case{"embedded nul", std::string("a\0b", 3), {'a', 0, 'b'}}, TUtf8Case{"two bytes", "\xC3\xA9", {0xE9}},
        TUtf8Case{"smallest two bytes", "\xC2\x80", {0x80}}, TUtf8Case{"three bytes", "\xE2\x82\xAC", {0x20AC}},
        TUtf8Case{"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        TUtf8Case{"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        TUtf8Case{"mixed", "a\xC3\xA9\xE2\x82\xAC", {'a', 0xE9, 0x20AC}}, TUtf8Case{"truncated two", "\xC3", {R}},
        TUtf8Case{"truncated three", "\xE2\x82", {R}}, TUtf8Case{"truncated four", "\xF0\x9F\x98", {R}},
        TUtf8Case{"truncated then ascii",
                  "\xE2\x82"
                  "A",
                  {R, 'A'}},
        TUtf8Case{"bad continuation", "\xC3(", {R, '('}}, TUtf8Case{"bad third byte", "\xE2\x82(", {R, '('}},
        TUtf8Case{"lone continuation", "\x80\xBF", {R, R}}, TUtf8Case{"overlong two", "\xC0\xAF", {R, R}},
        TUtf8Case{"overlong three", "\xE0\x80\xAF", {R, R, R}},
        TUtf8Case{"overlong four", "\xF0\x80\x80\xAF", {R, R, R, R}}, TUtf8Case{"surrogate", "\xED\xA0\x80", {R, R, R}},
        TUtf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        TUtf8Case{"never a lead", "\xF5\x80\xFF", {R, R, R}}),
    [](const auto& info) { return case_name::Of(info.param.What); });

TEST(Utf8BoundsTest, StopsAtTheEndOfTheViewNotOfTheBuffer)
{
    // The buffer holds the whole euro sign but the view ends after two bytes. Reading on would
    // give U+20AC and position 3.
    const char euro[] = "\xE2\x82\xAC";
    std::size_t pos = 0;
    EXPECT_EQ(NextCodePoint(std::string_view(euro, 2), pos), R);
    EXPECT_EQ(pos, 2u);
}

// The return value alone does not reveal the end, since bad bytes give the same one; a caller must
// compare the position with the size, as Decode does.
TEST(Utf8BoundsTest, AtTheEndGivesReplacementAndStays)
{
    std::size_t pos = 1;
    EXPECT_EQ(NextCodePoint("a", pos), R);
    EXPECT_EQ(pos, 1u);
}
}  // namespace

}  // namespace torvane
