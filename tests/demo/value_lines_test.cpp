// The lines of `torvane --values` applied to the demonstration meter: numbers and
// Name=Value writes in order, lines split anywhere between reads, and the report of each
// bad line with its number.
#include <gtest/gtest.h>

#include <limits>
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
                        {"values line 2: the line is longer than 65536 bytes"}},
        // Sizes and positions within meter-render's bounds, the line reported otherwise.
        TValueLinesCase{"WidthOverTheLimit", {"Width=20000\n7\n"}, false, 7,
                        {"values line 1: Width 20000 is more than the limit of 16384 pixels"}},
        TValueLinesCase{"HeightInHexOverTheLimit", {"height = $8000\n"}, false, 0,
                        {"values line 1: height 32768 is more than the limit of 16384 pixels"}},
        TValueLinesCase{"LeftOutsideTheLimit", {"Left=-16385\n"}, false, 0,
                        {"values line 1: Left -16385 is outside the limit of -16384 to 16384 pixels"}},
        TValueLinesCase{"TopOutsideTheLimit", {"TOP=2147483647\n"}, false, 0,
                        {"values line 1: TOP 2147483647 is outside the limit of -16384 to 16384 pixels"}},
        // What is echoed of a line: one line of text, short.
        TValueLinesCase{"ControlBytesEscaped", {"\x01\x1b[2J\n"}, false, 0,
                        {"values line 1: '\\x01\\x1B[2J' is not a number or Name=Value"}},
        TValueLinesCase{"NulInALine", {std::string("4\0" "2\n", 4)}, false, 0,
                        {"values line 1: '4\\x002' is not a number or Name=Value"}},
        TValueLinesCase{"LongBadLineShortened", {std::string(1000, 'x') + "\n"}, false, 0,
                        {"values line 1: '" + std::string(40, 'x') + "...' is not a number or Name=Value"}},
        TValueLinesCase{"LongPropertyNameShortened", {std::string(1000, 'F') + "=1\n"}, false, 0,
                        {"values line 1: TMeter has no property '" + std::string(60, 'F') + "...'"}},
        // A UTF-8 byte order mark is no part of the first line.
        TValueLinesCase{"ByteOrderMark", {"\xEF\xBB\xBF" "42\n"}, false, 42, {}},
        TValueLinesCase{"ByteOrderMarkSplitAcrossReads", {"\xEF", "\xBB\xBF" "42\n"}, false, 42, {}},
        TValueLinesCase{"ByteOrderMarkOnlyAtTheStart", {"1\n\xEF\xBB\xBF" "2\n"}, false, 1,
                        {"values line 2: '\xEF\xBB\xBF" "2' is not a number or Name=Value"}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// At a device scale of 2 a size within the side limits can still make a picture no
// bitmap holds: the line is refused before the meter takes it.
TEST_F(Form1Test, SizeTooLargeAtTheFormsScaleIsRefused)
{
    form->SetScale(2);
    std::vector<std::string> reports;
    TValueLines lines(*meter, [&](const std::string& message) { reports.push_back(message); });
    lines.Feed("Height=5000\nWidth=14000\n");
    EXPECT_EQ(reports,
              std::vector<std::string>{"values line 2: Width 14000 makes the meter too large to draw at scale 2.00"});
    EXPECT_EQ(meter->Height(), 5000);
    EXPECT_EQ(meter->Width(), 305);
}

// Of the numbers of one piece only the newest reaches the meter (a burst costs one
// write); a line of another kind sees the number before it written first, and a NaN
// does not replace the number before it.
struct TWritesCase {
    const char* Name;
    std::string Piece;
    std::vector<double> Writes;
    const char* Caption = "''";
};

void PrintTo(const TWritesCase& c, std::ostream* os) { *os << c.Name; }

class ValueWrites : public Form1Test, public ::testing::WithParamInterface<TWritesCase> {};

TEST_P(ValueWrites, NewestNumberOfAPieceWins)
{
    std::vector<double> writes;
    TValueLines lines(
        *meter, [](const std::string&) {},
        [&](double value) {
            writes.push_back(value);
            meter->SetValue(value);
        });
    lines.Feed(GetParam().Piece);
    EXPECT_EQ(testing::PrintToString(writes), testing::PrintToString(GetParam().Writes));
    EXPECT_EQ(GetPropertyText(*meter, "Caption"), GetParam().Caption);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pieces, ValueWrites,
    ::testing::Values(
        TWritesCase{"BurstOfNumbers", "1\n2\n3\n", {3}},
        TWritesCase{"PropertyBetweenNumbers", "1\n2\nCaption='a'\n3\n4\n", {2, 4}, "'a'"},
        TWritesCase{"BadLineBetweenNumbers", "1\nx\n2\n", {1, 2}},
        TWritesCase{"NaNAfterANumber", "30\nnan\n", {30}},
        TWritesCase{"NaNAlone", "nan\n", {std::numeric_limits<double>::quiet_NaN()}},
        TWritesCase{"NumberAfterNaN", "nan\n5\n", {5}},
        TWritesCase{"CommentsAndBlanksHoldNothing", "1\n# c\n\n2\n", {2}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace

}  // namespace torvane
