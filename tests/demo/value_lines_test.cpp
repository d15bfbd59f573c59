// The lines of `torvane --values` applied to the demonstration meter: numbers and
// Name=Value writes in order, lines split anywhere between reads, and the report of each
// bad line with its number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/value_lines.h"
#include "tests/demo/form1_fixture.h"
#include "torvane/host/controls/property_access.h"

namespace torvane {

namespace {

struct TValueLinesCase {
    const char* Name;
    std::vector<std::string> Reads;  // the pieces as they arrive
    bool Ended;                      // the input ends after the last piece
    double Value;                    // Meter1's Value afterwards (it starts at 0)
    std::vector<std::string> Reports;
    const char* Layout = "mlCirc300";  // MeterLayout afterwards
    const char* Caption = "''";        // Caption afterwards, in the stored syntax
};

void PrintTo(const TValueLinesCase& c, std::ostream* os)
{
    *os << c.Name << ":";
    for (const std::string& read : c.Reads) {
        if (read.size() > 40) {
            *os << " [" << read.size() << " bytes]";
            continue;
        }
        *os << " [";
        for (const char ch : read)
            *os << (ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : std::string(1, ch));
        *os << "]";
    }
    *os << (c.Ended ? " <end>" : "") << " -> Value " << c.Value;
    for (const std::string& report : c.Reports)
        *os << ", \"" << report << '"';
}

class ValueLines : public Form1Test, public ::testing::WithParamInterface<TValueLinesCase> {};

TEST_P(ValueLines, AppliedInOrderAndBadLinesReportedOnce)
{
    const TValueLinesCase& c = GetParam();
    std::vector<std::string> reports;
    TValueLines lines(*meter, [&](const std::string& message) { reports.push_back(message); });
    for (const std::string& read : c.Reads)
        lines.Feed(read);
    if (c.Ended)
        lines.Finish();
    EXPECT_EQ(meter->Value(), c.Value);
    EXPECT_EQ(reports, c.Reports);
    EXPECT_EQ(GetPropertyText(*meter, "MeterLayout"), c.Layout);
    EXPECT_EQ(GetPropertyText(*meter, "Caption"), c.Caption);
}

const std::string LongLine(MaxValueLineLength + 1, '7');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, ValueLines,
    ::testing::Values(
        TValueLinesCase{"Number", {"42.5\n"}, false, 42.5, {}},
        TValueLinesCase{"NumberWithSignAndExponent", {"+1e1\n", "-2.5E1\n"}, false, -25, {}},
        TValueLinesCase{"PropertyByName", {"Caption='kPa'\n"}, false, 0, {}, "mlCirc300", "'kPa'"},
        TValueLinesCase{"ValueByName", {"Value=12\n"}, false, 12, {}},
        TValueLinesCase{"BurstInOrder", {"10\nMeterLayout=mlCirc90\n20\n30\n"}, false, 30, {}, "mlCirc90"},
        TValueLinesCase{"BlanksAroundTheLine", {"  \t17 \t\n"}, false, 17, {}},
        TValueLinesCase{"BlankLinesAndCommentsCounted", {"\n   \n# 99\nabc\n"}, false, 0,
                        {"values line 4: 'abc' is not a number or Name=Value"}},
        TValueLinesCase{"BadNumberSkippedTheRestApplied", {"10\n4x2\n20\n"}, false, 20,
                        {"values line 2: '4x2' is not a number or Name=Value"}},
        TValueLinesCase{"TwoSigns", {"++5\n"}, false, 0, {"values line 1: '++5' is not a number or Name=Value"}},
        TValueLinesCase{"UnknownProperty", {"Foo=1\n"}, false, 0, {"values line 1: TMeter has no property 'Foo'"}},
        TValueLinesCase{"BadPropertyValue", {"MeterLayout=mlFoo\n", "5\n"}, false, 5,
                        {"values line 1: Invalid value for TMeter.MeterLayout: 'mlFoo'"}},
        TValueLinesCase{"CarriageReturnLineFeed", {"30\r\n", "Caption='a'\r\n"}, false, 30, {}, "mlCirc300", "'a'"},
        TValueLinesCase{"PartialLineWaitsForItsEnd", {"4"}, false, 0, {}},
        TValueLinesCase{"PartialLineThenTheRest", {"4", "5\n6"}, false, 45, {}},
        TValueLinesCase{"LastLineWithoutNewlineAtTheEnd", {"4", "5\n6"}, true, 6, {}},
        TValueLinesCase{"EndAfterNewlineAppliesNothingMore", {"7\n"}, true, 7, {}},
        TValueLinesCase{"NaNLeavesTheNeedle", {"50\nnan\n"}, false, 50, {}},
        TValueLinesCase{"InfinityAtTheEndOfTheScale", {"inf\n"}, false, 120, {}},
        TValueLinesCase{"MinusInfinityAtTheStart", {"-Infinity\n"}, false, -120, {}},
        TValueLinesCase{"OverlongLineSkippedOnce", {LongLine.substr(0, 1000), LongLine.substr(1000) + "\n8\n"}, false,
                        8, {"values line 1: the line is longer than 65536 bytes"}},
        TValueLinesCase{"OverlongLastLineAtTheEnd", {"3\n" + LongLine}, true, 3,
                        {"values line 2: the line is longer than 65536 bytes"}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace

}  // namespace torvane
