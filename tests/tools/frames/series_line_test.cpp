// One line of a value series: samples in the separators loggers use, headers, comments,
// and the lines that must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tests/case_name.h"
#include "tools/meter-render/series_line.h"

namespace torvane {

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct LineCase {
    const char* name;
    std::string line;
    bool headerAllowed;
    TSeriesLineKind kind;
    TSeriesSample sample;  // for Sample
    const char* error;     // non-null: the message the line is refused with
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name << ": \"" << c.line << "\""; }

bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class SeriesLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(SeriesLines, ReadAsLoggersWriteThem)
{
    const LineCase& c = GetParam();
    TSeriesSample sample{-1, -1, -1.0};
    if (c.error) {
        try {
            ParseSeriesLine(c.line, c.headerAllowed, sample);
            FAIL() << "no error";
        } catch (const ESeriesLine& error) {
            EXPECT_EQ(error.Message(), c.error);
        }
        return;
    }
    ASSERT_EQ(ParseSeriesLine(c.line, c.headerAllowed, sample), c.kind);
    if (c.kind != TSeriesLineKind::Sample)
        return;
    EXPECT_EQ(sample.Time, c.sample.Time);
    EXPECT_TRUE(SameNumber(sample.Value, c.sample.Value)) << sample.Value;
    ASSERT_EQ(sample.ValueSec.has_value(), c.sample.ValueSec.has_value());
    if (c.sample.ValueSec) {
        EXPECT_TRUE(SameNumber(*sample.ValueSec, *c.sample.ValueSec)) << *sample.ValueSec;
    }
}

constexpr auto Sample = TSeriesLineKind::Sample;
constexpr auto Blank = TSeriesLineKind::Blank;
constexpr auto Header = TSeriesLineKind::Header;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesLines,
    ::testing::Values(
        LineCase{"Spaces", "0.5 42", false, Sample, {0.5, 42, std::nullopt}, nullptr},
        LineCase{"Comma", "0.5,42", false, Sample, {0.5, 42, std::nullopt}, nullptr},
        LineCase{"CommaWithBlanks", " 0.5 ,\t42 , -3 ", false, Sample, {0.5, 42, -3.0}, nullptr},
        LineCase{"Tabs", "1\t\t2.5e1\t7", false, Sample, {1, 25, 7.0}, nullptr},
        LineCase{"CarriageReturn", "2,3\r", false, Sample, {2, 3, std::nullopt}, nullptr},
        LineCase{"PlusSign", "+1 +2", false, Sample, {1, 2, std::nullopt}, nullptr},
        LineCase{"NaNValue", "1 nan", false, Sample, {1, NaN, std::nullopt}, nullptr},
        LineCase{"InfinitiesAsValues", "1 -inf INF", false, Sample, {1, -Inf, Inf}, nullptr},
        LineCase{"Empty", "", true, Blank, {}, nullptr},
        LineCase{"OnlyBlanks", " \t\r", false, Blank, {}, nullptr},
        LineCase{"Comment", "  # speed log", false, Blank, {}, nullptr},
        LineCase{"CommentGluedToHash", "#1 2", false, Blank, {}, nullptr},
        LineCase{"Header", "time,speed", true, Header, {}, nullptr},
        LineCase{"HeaderNotAllowedLater", "time,speed", false, Sample, {}, "the time 'time' is not a number"},
        LineCase{"NumericFirstLineIsNoHeader", "0 1", true, Sample, {0, 1, std::nullopt}, nullptr},
        LineCase{"MistypedFirstSampleIsNoHeader", "O.5 42", true, Sample, {}, "the time 'O.5' is not a number"},
        LineCase{"HeaderWithAUnitNumberIsData", "time 2", true, Sample, {}, "the time 'time' is not a number"},
        LineCase{"ControlBytesEscaped", "1 4\x01\x1b[2J", false, Sample, {}, "the value '4\\x01\\x1B[2J' is not a number"},
        LineCase{"LongFieldShortened", "1 1234567890123456789012345678901234567890x", false, Sample, {},
                 "the value '1234567890123456789012345678901234567890...' is not a number"},
        LineCase{"OneField", "5", false, Sample, {}, "expected TIME VALUE [VALUE_SEC], found 1 field"},
        LineCase{"FourFields", "1 2 3 4", false, Sample, {}, "expected TIME VALUE [VALUE_SEC], found 4 fields"},
        LineCase{"TwoCommas", "1,,2", false, Sample, {}, "the value '' is not a number"},
        LineCase{"TrailingComma", "1,2,", false, Sample, {}, "the second value '' is not a number"},
        LineCase{"BadValue", "1 4x", false, Sample, {}, "the value '4x' is not a number"},
        LineCase{"DecimalComma", "1 4;5", false, Sample, {}, "the value '4;5' is not a number"},
        LineCase{"DoubleSign", "1 +-4", false, Sample, {}, "the value '+-4' is not a number"},
        LineCase{"NaNTime", "nan 4", false, Sample, {}, "the time 'nan' is not a finite number"},
        LineCase{"InfiniteTime", "inf 4", false, Sample, {}, "the time 'inf' is not a finite number"},
        LineCase{"OutOfRange", "1 1e999", false, Sample, {}, "the value '1e999' is not a number"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace

}  // namespace torvane
