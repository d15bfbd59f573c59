// Text from an input echoed in a one-line message: control bytes escaped, cut short, a
// UTF-8 character never split.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo/printable_text.h"

namespace torvane {

namespace {

struct TPrintableCase {
    const char* Name;
    // A std::string rather than a C string, so that a row can hold a NUL byte: NulKept passes the
    // length 3 for "a\0b".
    std::string Text;
    // Counts bytes of Text before escaping, and the dots come on top: with 3, a run of \x01 bytes
    // gives three four-character escapes and "...", 15 characters.
    std::size_t Longest;
    // With a limit of 3, "ab" and a two-byte character give "ab...", since the third byte would be
    // half a character.
    std::string Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TPrintableCase.
void PrintTo(const TPrintableCase& c, std::ostream* os) { *os << c.Name << " (at most " << c.Longest << " bytes)"; }

class PrintableTextTest : public ::testing::TestWithParam<TPrintableCase> {};

TEST_P(PrintableTextTest, FitsOneLine)
{
    EXPECT_EQ(PrintableText(GetParam().Text, GetParam().Longest), GetParam().Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PrintableTextTest,
    ::testing::Values(
        TPrintableCase{"Plain", "kPa 42", 40, "kPa 42"},
        TPrintableCase{"ControlBytes", "a\x01\x1b[2Jb\n\r\t", 40, "a\\x01\\x1B[2Jb\\x0A\\x0D\\x09"},
        TPrintableCase{"NulKept", std::string("a\0b", 3), 40, "a\\x00b"},
        TPrintableCase{"Delete", "\x7f", 40, "\\x7F"},
        TPrintableCase{"Cut", "abcdef", 4, "abcd..."},
        TPrintableCase{"ExactlyTheLimit", "abcd", 4, "abcd"},
        TPrintableCase{"CutBeforeASplitCharacter", "ab\xC3\xA9", 3, "ab..."},
        TPrintableCase{"UTF8Kept", "\xC3\xA9t\xC3\xA9", 40, "\xC3\xA9t\xC3\xA9"},
        TPrintableCase{"LongLineOfControlBytes", std::string(100000, '\x01'), 3, "\\x01\\x01\\x01..."}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(QuotedForMessageTest, QuotesAtMostFortyBytes)
{
    EXPECT_EQ(QuotedForMessage("x"), "'x'");
    // One byte over the limit; the quotes and dots are not counted in the forty.
    EXPECT_EQ(QuotedForMessage(std::string(41, 'y')), "'" + std::string(40, 'y') + "...'");
}

}  // namespace

}  // namespace torvane
