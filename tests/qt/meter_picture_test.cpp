// How a meter fills a widget at a device pixel ratio: the whole factor, the meter's size
// and where the picture sits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "torvane/qt/meter_picture.h"

namespace torvane {

namespace {

struct PictureCase {
    const char* name;
    QSize logical;
    qreal ratio;
    int factor;
    QSize meterSize;
    QPoint offset;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.logical.width() << " x " << c.logical.height() << " at ratio " << c.ratio;
}

class MeterPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(MeterPicture, FactorSizeAndOffset)
{
    const PictureCase& c = GetParam();
    const TMeterPicture p = MeterPictureFor(c.logical, c.ratio);
    EXPECT_EQ(p.Factor, c.factor);
    EXPECT_EQ(p.MeterSize, c.meterSize);
    EXPECT_EQ(p.DeviceOffset, c.offset);
}

// 1.5 x 305 = 457.5 rounds to 458 device pixels, 1.5 x 217 = 325.5 to 326.
INSTANTIATE_TEST_SUITE_P(
    Ratios, MeterPicture,
    ::testing::Values(PictureCase{"One", {305, 217}, 1.0, 1, {305, 217}, {0, 0}},
                      PictureCase{"Two", {305, 217}, 2.0, 2, {305, 217}, {0, 0}},
                      PictureCase{"Three", {305, 217}, 3.0, 3, {305, 217}, {0, 0}},
                      PictureCase{"OneAndAHalfFillsAtFactorOne", {305, 217}, 1.5, 1, {458, 326}, {0, 0}},
                      PictureCase{"TwoAndAHalfCentresTheOddPixel", {305, 217}, 2.5, 2, {381, 271}, {0, 0}},
                      PictureCase{"TwoAndAQuarter", {101, 51}, 2.25, 2, {113, 57}, {0, 0}},
                      PictureCase{"SevenFourthsLeavesOnePixel", {101, 51}, 1.75, 1, {177, 89}, {0, 0}},
                      PictureCase{"ThreeAndAHalfCentresTwoPixels", {100, 60}, 3.5, 3, {116, 70}, {1, 0}},
                      PictureCase{"JustBelowTwoIsTwo", {100, 60}, 1.9999999, 2, {100, 60}, {0, 0}},
                      PictureCase{"BelowOneIsOne", {100, 60}, 0.75, 1, {75, 45}, {0, 0}},
                      PictureCase{"EmptyWidget", {0, 0}, 2.0, 2, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeterPicturePoints, WidgetPointsMapBackToTheirMeterPixel)
{
    for (qreal ratio : {1.0, 1.5, 2.0, 2.5, 3.0, 3.5}) {
        const TMeterPicture p = MeterPictureFor({100, 60}, ratio);
        for (QPoint pixel : {QPoint(0, 0), QPoint(7, 3), QPoint(p.MeterSize.width() - 1, p.MeterSize.height() - 1)})
            EXPECT_EQ(p.MeterPoint(p.WidgetPoint(pixel)), pixel) << "ratio " << ratio;
    }
}

TEST(MeterPicturePoints, PointsLeftOfAndAboveThePictureAreNegative)
{
    const TMeterPicture p = MeterPictureFor({100, 60}, 3.5); // offset (1, 0)
    EXPECT_EQ(p.MeterPoint({0.0, 0.0}), QPoint(-1, 0));
    EXPECT_EQ(p.MeterPoint({-10.0, -10.0}), QPoint(-12, -12));
}

} // namespace

}  // namespace torvane
