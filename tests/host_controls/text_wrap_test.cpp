// Breaking a label's caption into lines.
#include <gtest/gtest.h>

#include "torvane/host/controls/text_wrap.h"

namespace torvane {

namespace {

// Every character is 10 pixels wide.
int Width(const std::string& s) { return static_cast<int>(s.size()) * 10; }

struct WrapCase {
    const char* Text;
    int Width;
    bool WordWrap;
    std::vector<std::string> Lines;
};

}  // namespace

// The width is inclusive: "one two three" is 13 characters, 130 pixels, and fits in 130 but not in
// 129. Blanks at a break are dropped, leading ones are kept, and a word wider than the limit stays
// whole. CR, LF and CRLF each end one line, even with wrapping off.
TEST(WrapText, BreaksAtBlanksBeforeAWordThatWouldReachPastTheWidth)
{
    const WrapCase cases[] = {
        {"", 100, true, {""}},
        {"one two three", 130, true, {"one two three"}},
        {"one two three", 129, true, {"one two", "three"}},
        {"one two three", 70, true, {"one two", "three"}},
        {"one two three", 69, true, {"one", "two", "three"}},
        {"a  b", 10, true, {"a", "b"}},
        {"trailing blank ", 140, true, {"trailing blank"}},
        {"  lead", 60, true, {"  lead"}},
        {"overlongword x", 50, true, {"overlongword", "x"}},
        {"line\r\nbreak\nhere", 1000, true, {"line", "break", "here"}},
        {"no wrap at all here", 30, false, {"no wrap at all here"}},
        {"first\rsecond", 30, false, {"first", "second"}},
    };
    // The last argument is the measuring function above, not the case's Width.
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapText(c.Text, c.Width, c.WordWrap, Width), c.Lines) << '"' << c.Text << "\" in " << c.Width;
}

}  // namespace torvane
