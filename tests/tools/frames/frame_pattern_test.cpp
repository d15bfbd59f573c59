// The names of a PNG sequence.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tools/meter-render/frame_pattern.h"

namespace torvane {

namespace {

// One row gives a pattern, a frame index and the outcome. The number in %0Nd is a least width, not
// a limit: 42 under %05d becomes 00042, but 12345 under %03d stays 12345. Without the 0 the
// filling is spaces, and %% comes out as one percent sign.
struct PatternCase {
    // Becomes the test's name, so it must be unique within the table and made of letters, digits
    // and underscores.
    const char* name;
    std::string pattern;
    std::int64_t index;
    std::string expected;  // the file name, or the error
};

// GoogleTest finds this by the argument's type and prints a row with it; otherwise it would show
// the struct as raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.pattern << " #" << c.index; }

// Constructing the pattern and naming the frame share one try, so a row passes whichever of the
// two reports the error.
std::string NameOrError(const PatternCase& c)
{
    try {
        return TFramePattern(c.pattern).Name(c.index);
    } catch (const Exception& error) {
        return error.Message();
    }
}

class FramePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FramePatterns, NameEachFrame) { EXPECT_EQ(NameOrError(GetParam()), GetParam().expected); }

// The ending shared by the table's error rows. Being a std::string, it can be appended to a
// literal with +.
const std::string Hint = " (one %d is needed, e.g. frame-%05d.png)";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FramePatterns,
    ::testing::Values(PatternCase{"ZeroPadded", "f-%05d.png", 42, "f-00042.png"},
                      PatternCase{"WiderThanPadding", "%03d.png", 12345, "12345.png"},
                      PatternCase{"Plain", "dir/%d", 7, "dir/7"},
                      PatternCase{"SpacePadded", "%4d", 7, "   7"},
                      PatternCase{"PercentSign", "100%%-%02d%%", 3, "100%-03%"},
                      PatternCase{"NoConversion", "frame.png", 0, "--frames 'frame.png' has no %d" + Hint},
                      PatternCase{"OnlyPercentSigns", "a%%b", 0, "--frames 'a%%b' has no %d" + Hint},
                      PatternCase{"Two", "%d-%d", 0, "--frames '%d-%d' has more than one %d" + Hint},
                      PatternCase{"OtherConversion", "%s.png", 0,
                                  "--frames '%s.png' has a '%' that is not %d, %0Nd or %%" + Hint},
                      PatternCase{"TrailingPercent", "f%", 0, "--frames 'f%' has a '%' that is not %d, %0Nd or %%" + Hint},
                      PatternCase{"HugeWidth", "%0999999999999d", 0,
                                  "--frames '%0999999999999d' asks for more than 18 digits" + Hint},
                      PatternCase{"NumberInADirectory", "run%d/f.png", 0,
                                  "--frames 'run%d/f.png' has its %d in a directory name, not in the file name" +
                                      Hint}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });
// clang-format on

// Which names a pattern can produce, whatever the frame count: the same-file check of a
// run rests on it.
struct CanNameCase {
    const char* name;
    std::string pattern;
    std::string fileName;
    // True when at least one frame index yields fileName.
    bool produced;
};

void PrintTo(const CanNameCase& c, std::ostream* os)
{
    *os << c.pattern << (c.produced ? " can name " : " never names ") << c.fileName;
}

class FramePatternNames : public ::testing::TestWithParam<CanNameCase> {};

TEST_P(FramePatternNames, ProducedOrNot)
{
    EXPECT_EQ(TFramePattern(GetParam().pattern).CanName(GetParam().fileName), GetParam().produced);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, FramePatternNames,
    ::testing::Values(CanNameCase{"Plain", "f%d.png", "f7.png", true},
                      CanNameCase{"PlainLarge", "f%d.png", "f123456.png", true},
                      CanNameCase{"PlainZeroLedIsNot", "f%d.png", "f07.png", false},
                      CanNameCase{"PlainZero", "f%d.png", "f0.png", true},
                      CanNameCase{"PaddedShortIsNot", "f%03d.png", "f7.png", false},
                      CanNameCase{"Padded", "f%03d.png", "f007.png", true},
                      CanNameCase{"PaddedWider", "f%03d.png", "f1234.png", true},
                      CanNameCase{"PaddedZero", "f%03d.png", "f000.png", true},
                      CanNameCase{"SpacePadded", "f%3d.png", "f  7.png", true},
                      CanNameCase{"NoDigits", "f%d.png", "f.png", false},
                      CanNameCase{"OtherSuffix", "f%d.png", "f7.txt", false},
                      CanNameCase{"Letters", "f%d.png", "fx.png", false},
                      CanNameCase{"Directory", "out/f%d.png", "out/f3.png", true},
                      CanNameCase{"OtherDirectory", "out/f%d.png", "f3.png", false},
                      CanNameCase{"TooManyDigits", "f%d.png", "f12345678901234567890.png", false}),
    [](const ::testing::TestParamInfo<CanNameCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
