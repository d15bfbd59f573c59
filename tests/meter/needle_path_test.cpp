// Needle paths: the SVG path data a needle layout takes (what parses to which figures,
// what is refused and where), the flattening of curves, and a refused path leaving the
// layout as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "torvane/meter/model/needle_layout.h"
#include "torvane/meter/model/needle_path.h"

namespace torvane {

namespace {

// A figure written as its start and the end points of its segments.
struct TFigureEnds {
    TNeedlePoint Start;
    // One point per drawing command. Closing with Z adds no entry, so "M 0 -2 L 100 0 L 0 2 Z" has
    // two ends, not three.
    std::vector<TNeedlePoint> Ends;
};

// Name becomes the last part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
struct TParseCase {
    std::string Name;
    std::string Text;
    std::vector<TFigureEnds> Figures;
};

void PrintTo(const TParseCase& c, std::ostream* out) { *out << '"' << c.Text << '"'; }

class NeedlePathParseTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(NeedlePathParseTest, GivesTheFiguresOfTheText)
{
    const TParseCase& c = GetParam();
    const TNeedlePath path = ParseNeedlePath(c.Text);
    // The counts are asserted, not just expected, here and for the segments below, because the
    // loops index both sides by the table's sizes and a shorter result would be read past its end.
    ASSERT_EQ(path.Figures.size(), c.Figures.size());
    for (std::size_t f = 0; f < c.Figures.size(); ++f) {
        EXPECT_EQ(path.Figures[f].Start, c.Figures[f].Start) << "figure " << f;
        ASSERT_EQ(path.Figures[f].Segments.size(), c.Figures[f].Ends.size()) << "figure " << f;
        // Only end points are compared, which is enough for lines. Where a curve's control points
        // land is checked by the relative cubic test below.
        for (std::size_t s = 0; s < c.Figures[f].Ends.size(); ++s)
            EXPECT_EQ(path.Figures[f].Segments[s].To, c.Figures[f].Ends[s]) << "figure " << f << " segment " << s;
    }
}

// Separators are optional where a number cannot go on: in "M0-2L100-0.5.5 1e1" the minus ends the
// 0 and the 100, and the second dot ends -0.5, giving 0,-2 and then 100,-0.5 and 0.5,10. Pairs
// after a move's first pair are lines, and a move followed by no drawing yields no figure.
const TParseCase kParseCases[] = {
    {"Empty", "", {}},
    {"Blank", "  \n\t", {}},
    {"AbsoluteLines", "M 0 -2 L 100 0 L 0 2 Z", {{{0, -2}, {{100, 0}, {0, 2}}}}},
    {"RelativeLines", "m 0 -2 l 100 2 l -100 2 z", {{{0, -2}, {{100, 0}, {0, 2}}}}},
    {"ImplicitLinesAfterMove", "M0,-2 100,0 0,2z", {{{0, -2}, {{100, 0}, {0, 2}}}}},
    {"HorizontalAndVertical", "M 0 0 H 50 V 5 h -10 v -3", {{{0, 0}, {{50, 0}, {50, 5}, {40, 5}, {40, 2}}}}},
    {"NumbersWithoutSeparators", "M0-2L100-0.5.5 1e1", {{{0, -2}, {{100, -0.5}, {0.5, 10}}}}},
    {"SignedExponents", "M +1e+1 -1E-1 L 2 3", {{{10, -0.1}, {{2, 3}}}}},
    {"CubicAndQuadraticEnds", "M 0 0 C 1 1 2 2 3 3 q 1 1 2 0", {{{0, 0}, {{3, 3}, {5, 3}}}}},
    {"RelativeCurvesEachFromTheEndBefore", "M 10 0 c 1 1 2 2 3 3 c 1 1 2 2 3 3", {{{10, 0}, {{13, 3}, {16, 6}}}}},
    {"TwoFigures", "M 0 0 L 1 0 L 1 1 Z M 5 5 L 6 5 L 6 6 Z", {{{0, 0}, {{1, 0}, {1, 1}}}, {{5, 5}, {{6, 5}, {6, 6}}}}},
    {"DrawingAfterCloseStartsAtTheFigureStart", "M 1 1 L 2 1 Z L 1 2", {{{1, 1}, {{2, 1}}}, {{1, 1}, {{1, 2}}}}},
    {"MoveWithoutDrawingIsDropped", "M 9 9 M 0 0 L 1 1", {{{0, 0}, {{1, 1}}}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, NeedlePathParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return info.param.Name; });

// Both control points and the end count from 10,0, where the segment starts. Were the second
// control point counted from the first, it would come out as 14,6 instead of 13,4.
TEST(NeedlePathParseTest, RelativeCubicControlPointsAreMeasuredFromTheSegmentStart)
{
    const TNeedlePath path = ParseNeedlePath("M 10 0 c 1 2 3 4 5 6");
    const TNeedleSegment& s = path.Figures.at(0).Segments.at(0);
    EXPECT_EQ(s.Kind, TNeedleSegment::Cubic);
    EXPECT_EQ(s.Control1, (TNeedlePoint{11, 2}));
    EXPECT_EQ(s.Control2, (TNeedlePoint{13, 4}));
    EXPECT_EQ(s.To, (TNeedlePoint{15, 6}));
}

struct TRefusalCase {
    std::string Name;
    std::string Text;
    // Counted from 1. It may lie one past the end of the text: "M 0 0 L 5" has 9 characters and
    // the missing number is reported at 10.
    std::size_t Position;
    std::string Says;  // a part of the message
};

// Long texts are cut to 40 characters because the case with 100000 segments is about 600000
// characters long and would swamp a failure message.
void PrintTo(const TRefusalCase& c, std::ostream* out)
{
    *out << '"' << (c.Text.size() > 40 ? c.Text.substr(0, 40) + "..." : c.Text) << "\" at " << c.Position;
}

class NeedlePathRefusalTest : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(NeedlePathRefusalTest, IsRefusedWithThePositionOfTheFault)
{
    const TRefusalCase& c = GetParam();
    try {
        ParseNeedlePath(c.Text);
        // Reached only when nothing was thrown. An exception of another type is not caught here,
        // and the test framework reports it as a failure.
        FAIL() << "accepted";
    } catch (const ENeedlePath& e) {
        EXPECT_EQ(e.Position(), c.Position) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
        // The message must carry the same number as Position(), so that a reader of the text alone
        // finds the same place.
        EXPECT_NE(std::string(e.what()).find("position " + std::to_string(c.Position)), std::string::npos) << e.what();
    }
}

// Each segment adds exactly six characters, since i % 7 stays a single digit. The position
// expected for TooManySegments is worked out from that width, so changing the text here means
// changing that sum.
std::string ManySegments(int n)
{
    std::string text = "M 0 0";
    for (int i = 0; i < n; ++i)
        text += " L 1 " + std::to_string(i % 7);
    return text;
}

// The limit on coordinates applies to the sum of relative moves as well as to the numbers written:
// 9000 + 900 is accepted, and the second 900 makes 10800 and is refused at that number, position
// 20. For TooManySegments, 5 characters of move and 4097 segments of 6 put the fault just after
// the 4097th, at 24588.
const TRefusalCase kRefusalCases[] = {
    {"OnlyMoves", "M 0 0 M 5 5", 11, "only moves"},
    {"DoesNotStartWithMove", "L 1 1", 1, "starts with M"},
    {"UnknownCommand", "M 0 0 A 1 1 0 0 1 5 5", 7, "unknown command 'A'"},
    {"MissingNumber", "M 0 0 L 5", 10, "expected a number"},
    {"NotANumber", "M 0 0 L nan 1", 9, "expected a number"},
    {"Infinity", "M 0 0 L inf 1", 9, "expected a number"},
    {"NumberOutOfRange", "M 0 0 L 10001 0", 9, "out of range"},
    {"HugeNumber", "M 0 0 L 1e999 0", 9, "out of range"},
    {"RelativeMovesLeaveTheRange", "M 9000 0 l 900 0 l 900 0", 20, "leaves the range"},
    {"ControlCharacter", "M 0 0 L 1 1 \x01", 13, "\\x01"},
    {"TooManySegments", ManySegments(100000), 5 + 4097 * 6 + 1, "more than 4096 segments"},
};

INSTANTIATE_TEST_SUITE_P(Texts, NeedlePathRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return info.param.Name; });

// A curve becomes pieces whose points lie on the curve, no farther from it than the
// tolerance between them, and never more than 64 of them.
TEST(NeedlePathFlattenTest, CurvesStayWithinTheTolerance)
{
    const TNeedlePath path = ParseNeedlePath("M 0 0 C 0 40 100 40 100 0 Z");
    for (const double tolerance : {1.0, 0.1, 0.01}) {
        std::vector<TNeedlePoint> points;
        std::vector<std::size_t> ends;
        FlattenNeedlePath(path, tolerance, points, ends);
        // Each entry of ends is the index one past a figure's last point. With a single figure it
        // is simply the number of points.
        ASSERT_EQ(ends, std::vector<std::size_t>{points.size()});
        ASSERT_GE(points.size(), 3u);
        EXPECT_LE(points.size(), 66u);
        // The curve's highest point (t = 1/2) is 30 units up; the chord below it is within the tolerance.
        double highest = 0;
        for (const TNeedlePoint& p : points)
            highest = std::max(highest, p.Y);
        EXPECT_LE(30 - highest, tolerance + 1e-9) << "tolerance " << tolerance;
    }
    std::vector<TNeedlePoint> points;
    std::vector<std::size_t> ends;
    // So small a tolerance would take far more than 64 pieces, so the cap decides the count. The
    // closing Z adds no point of its own.
    FlattenNeedlePath(path, 1e-12, points, ends);
    EXPECT_EQ(points.size(), 65u);  // the start and 64 pieces
}

TEST(NeedleLayoutPathTest, ARefusedPathLeavesTheLayoutAsItWas)
{
    TNeedleLayout layout;
    int changes = 0;
    layout.OnChange = [&changes](TObject*) { ++changes; };
    layout.SetPath("M 0 -2 L 100 0 L 0 2 Z");
    EXPECT_EQ(changes, 1);
    // The text breaks off after the move and half of a pair, so a parser writing straight into the
    // layout would already have replaced the old figures by the time it throws.
    EXPECT_THROW(layout.SetPath("M 0 -2 L 100"), ENeedlePath);
    EXPECT_EQ(layout.Path(), "M 0 -2 L 100 0 L 0 2 Z");
    EXPECT_EQ(layout.ParsedPath().Figures.at(0).Segments.size(), 2u);
    EXPECT_EQ(changes, 1);
    // An empty text is a valid path without figures, so unlike the refused one it replaces the old
    // path and counts as a change.
    layout.SetPath("");
    EXPECT_TRUE(layout.ParsedPath().Empty());
    EXPECT_EQ(changes, 2);
}

}  // namespace

}  // namespace torvane
