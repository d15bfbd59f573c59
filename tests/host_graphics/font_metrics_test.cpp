/*
 * Pins the arithmetic that turns a face's design metrics, in font units, into whole pixels. A
 * requested height first becomes a pixels-per-em size through PixelsPerEm, and ScaledMetrics then
 * scales the face's values to that size. MsSansSerifMetrics replaces the cell of such a result
 * with the one Windows uses, while CellMetrics starts from an ascent and descent already in
 * pixels. KeepDecorationsInCell finally limits underline and strike-out to the cell. The inputs
 * are written out here, so no font needs to be installed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "torvane/host/graphics/font_metrics.h"
#include "tests/case_name.h"

namespace torvane {

namespace {
// DejaVu Sans as its tables describe it.
TFaceDesignMetrics DejaVuSans()
{
    TFaceDesignMetrics d;
    d.UnitsPerEm = 2048;
    d.HasWinMetrics = true;
    d.WinAscent = 1901;
    d.WinDescent = 483;
    // The cell is 2384 units high, more than the em of 2048, so a positive height gives a smaller
    // em than the same negative height.
    d.CellUnits = 1901 + 483;
    // Font units count upwards from the baseline, so below it is negative. The pixel metrics count
    // an underline downwards, so this comes back as a positive 2 at 100 pixels.
    d.UnderlinePosition = -40;
    d.UnderlineThickness = 90;
    d.StrikeoutPosition = 530;
    d.StrikeoutSize = 102;
    return d;
}

// A negative Height asks for the em size itself, a positive one for the whole cell, and 0 for the
// default size.
struct TPpemCase {
    int Height;
    bool MsSansSerif;
    int Ppem;
};

void PrintTo(const TPpemCase& c, std::ostream* os)
{
    *os << "Height " << c.Height << (c.MsSansSerif ? " MS Sans Serif" : " DejaVu Sans");
}

class PixelsPerEmTest : public testing::TestWithParam<TPpemCase> {};

TEST_P(PixelsPerEmTest, MapsTheFontHeight)
{
    const TPpemCase& c = GetParam();
    EXPECT_EQ(PixelsPerEm(c.Height, DejaVuSans(), c.MsSansSerif), c.Ppem) << c.Height;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PixelsPerEmTest,
                         testing::Values(TPpemCase{-13, false, 13}, TPpemCase{-11, true, 11},
                                         TPpemCase{0, false, 11},                          // the default 8 points
                                         TPpemCase{15, false, 13},                         // 15 * 2048 / 2384 = 12.9
                                         TPpemCase{16, false, 14},                         // 13.7
                                         TPpemCase{13, true, 11}, TPpemCase{16, true, 13}, // Windows cells
                                         TPpemCase{1, false, 1}, TPpemCase{1, true, 1},    // never below one pixel
                                         TPpemCase{-5000, false, MaxPixelsPerEm},
                                         TPpemCase{std::numeric_limits<int>::min(), false, MaxPixelsPerEm},
                                         TPpemCase{std::numeric_limits<int>::max(), true, MaxPixelsPerEm}),
                         [](const auto& info) {
                             // Heights 16 and 1 occur for both faces, so the face is part of the
                             // name; googletest requires the names in a suite to differ.
                             return case_name::OfNumber(info.param.Height) +
                                    (info.param.MsSansSerif ? "_MsSansSerif" : "_DejaVuSans");
                         });
// clang-format on

TEST(PixelsPerEmTest, FaceWithoutCellTakesPositiveHeightAsEm)
{
    // Default metrics describe no cell to divide by, so 14 is taken as the em instead of being
    // scaled down.
    EXPECT_EQ(PixelsPerEm(14, TFaceDesignMetrics{}, false), 14);
}

TEST(ScaledMetricsTest, DejaVuSansAtThirteenPixels)
{
    // The ascent is 1901 * 13 / 2048 = 12.07 and the descent 483 * 13 / 2048 = 3.07.
    const TFontMetrics m = ScaledMetrics(DejaVuSans(), 13);
    EXPECT_EQ(m.Ascent, 12);
    EXPECT_EQ(m.Descent, 3);
    EXPECT_EQ(m.Height, 15);
    EXPECT_EQ(m.UnderlinePosition, 0);   // 40 units below the baseline: the row right under it
    EXPECT_EQ(m.UnderlineThickness, 1);  // 0.57 px, at least one row
    EXPECT_EQ(m.StrikeoutPosition, 3);   // 530 * 13 / 2048 = 3.4
}

TEST(ScaledMetricsTest, DecorationsGrowWithTheSize)
{
    // Results go to the nearest pixel, not down: the ascent is 92.8, the descent 23.6, the
    // underline 1.95 below the baseline and the strike-out 25.9 above it.
    const TFontMetrics m = ScaledMetrics(DejaVuSans(), 100);
    EXPECT_EQ(m.Ascent, 93);
    EXPECT_EQ(m.Descent, 24);
    EXPECT_EQ(m.UnderlinePosition, 2);
    EXPECT_EQ(m.UnderlineThickness, 4);
    EXPECT_EQ(m.StrikeoutPosition, 26);
}

TEST(CellMetricsTest, WithoutTablesTheStrikeOutSitsAtAThirdOfTheAscent)
{
    // The strike-out falls back to 12 / 3 = 4, and the underline still gets its minimum of one
    // row.
    const TFontMetrics m = CellMetrics(12, 3, TFaceDesignMetrics{}, 13);
    EXPECT_EQ(m.Height, 15);
    EXPECT_EQ(m.StrikeoutPosition, 4);
    EXPECT_EQ(m.UnderlineThickness, 1);
}

struct TMsCase {
    int Ppem;
    int Ascent;
    int Descent;
};

void PrintTo(const TMsCase& c, std::ostream* os) { *os << c.Ppem << " pixels per em"; }

class MsSansSerifMetricsTest : public testing::TestWithParam<TMsCase> {};

TEST_P(MsSansSerifMetricsTest, KeepsTheWindowsCell)
{
    const TMsCase& c = GetParam();
    const TFontMetrics m = MsSansSerifMetrics(ScaledMetrics(DejaVuSans(), c.Ppem), c.Ppem);
    EXPECT_EQ(m.Ascent, c.Ascent);
    EXPECT_EQ(m.Descent, c.Descent);
    EXPECT_EQ(m.Height, c.Ascent + c.Descent);
    // The underline must end within the descent. At 1 pixel per em the descent is 0, so one row is
    // allowed there.
    EXPECT_LE(m.UnderlinePosition + m.UnderlineThickness, std::max(1, m.Descent));
}

INSTANTIATE_TEST_SUITE_P(Table, MsSansSerifMetricsTest,
                         testing::Values(TMsCase{11, 11, 2}, TMsCase{13, 13, 3}, TMsCase{8, 8, 2}, TMsCase{16, 16, 3},
                                         TMsCase{24, 24, 5}, TMsCase{1, 1, 0}),
                         [](const auto& info) { return "Ppem" + std::to_string(info.param.Ppem); });

// The underline's thickness is cut from 3 to the descent of 2, which leaves room only at position
// 0, and the strike-out comes down from 9 to the ascent of 5.
TEST(KeepDecorationsInCellTest, PullsDecorationsBackIntoTheCell)
{
    TFontMetrics m;
    m.Ascent = 5;
    m.Descent = 2;
    m.UnderlinePosition = 4;
    m.UnderlineThickness = 3;
    m.StrikeoutPosition = 9;
    KeepDecorationsInCell(m);
    EXPECT_EQ(m.UnderlineThickness, 2);
    EXPECT_EQ(m.UnderlinePosition, 0);
    EXPECT_EQ(m.StrikeoutPosition, 5);
}
}  // namespace

}  // namespace torvane
