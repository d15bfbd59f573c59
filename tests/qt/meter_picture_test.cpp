// How a meter fills a widget at a device pixel ratio: the device scale it is drawn at,
// the widget's device pixels and the meter's size that covers them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "torvane/host/graphics/device_scale.h"
#include "torvane/qt/meter_picture.h"

namespace torvane {

namespace {

struct PictureCase {
    const char* name;
    QSize logical;
    qreal ratio;
    double scale;
    QSize deviceSize;
    QSize meterSize;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.logical.width() << " x " << c.logical.height() << " at ratio " << c.ratio;
}

class MeterPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(MeterPicture, ScaleDeviceSizeAndMeterSize)
{
    const PictureCase& c = GetParam();
    const TMeterPicture p = MeterPictureFor(c.logical, c.ratio);
    EXPECT_EQ(p.Scale, c.scale);
    EXPECT_EQ(p.DeviceSize, c.deviceSize);
    EXPECT_EQ(p.MeterSize, c.meterSize);
}

// 1.5 x 305 = 457.5 rounds to 458 device pixels, which 305 meter pixels at 1.5 (457)
// do not cover and 306 (459) do. 1.33 x 100 = 133 device pixels: 107 meter pixels at
// 1.25 reach 134, 106 only 132.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ratios, MeterPicture,
    ::testing::Values(PictureCase{"One", {305, 217}, 1.0, 1.0, {305, 217}, {305, 217}},
                      PictureCase{"Two", {305, 217}, 2.0, 2.0, {610, 434}, {305, 217}},
                      PictureCase{"Three", {305, 217}, 3.0, 3.0, {915, 651}, {305, 217}},
                      PictureCase{"OneAndAHalfEvenSize", {300, 200}, 1.5, 1.5, {450, 300}, {300, 200}},
                      PictureCase{"OneAndAHalfOddSizeTakesOneMorePixel", {305, 217}, 1.5, 1.5, {458, 326}, {306, 218}},
                      PictureCase{"OnePointOneDrawsAtOne", {100, 60}, 1.1, 1.0, {110, 66}, {110, 66}},
                      PictureCase{"OnePointThreeThreeDrawsAtOneAndAQuarter", {100, 60}, 1.33, 1.25, {133, 80},
                                  {107, 64}},
                      PictureCase{"JustBelowTwoIsTwo", {100, 60}, 1.9999999, 2.0, {200, 120}, {100, 60}},
                      PictureCase{"BelowOneDrawsAtOne", {100, 60}, 0.75, 1.0, {75, 45}, {75, 45}},
                      PictureCase{"AboveFourDrawsAtFour", {100, 60}, 5.0, 4.0, {500, 300}, {125, 75}},
                      PictureCase{"EmptyWidget", {0, 0}, 2.0, 2.0, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// At every ratio the meter's device pixels cover the widget's, and one meter pixel fewer
// would not: the picture fills the widget and overhangs it by less than a meter pixel.
TEST(MeterPictureFit, FewestMeterPixelsThatCoverTheWidget)
{
    for (qreal ratio : {1.0, 1.1, 1.2, 1.25, 1.33, 1.5, 1.75, 2.0, 2.2, 2.5, 3.0, 3.4, 4.0}) {
        for (QSize logical : {QSize(1, 1), QSize(48, 48), QSize(101, 51), QSize(305, 217), QSize(640, 481)}) {
            const TMeterPicture p = MeterPictureFor(logical, ratio);
            ASSERT_TRUE(IsDeviceScale(p.Scale)) << "ratio " << ratio;
            EXPECT_LE(std::abs(p.Scale - ratio), 0.125) << "ratio " << ratio;
            for (auto [meter, device] : {std::pair{p.MeterSize.width(), p.DeviceSize.width()},
                                         std::pair{p.MeterSize.height(), p.DeviceSize.height()}}) {
                EXPECT_GE(DeviceLength(meter, p.Scale), device) << "ratio " << ratio << ", " << logical.width();
                EXPECT_LT(DeviceLength(meter - 1, p.Scale), device) << "ratio " << ratio << ", " << logical.width();
            }
        }
    }
}

TEST(MeterPicturePoints, WidgetPointsMapBackToTheirMeterPixel)
{
    for (qreal ratio : {1.0, 1.1, 1.33, 1.5, 2.0, 2.5, 3.0, 3.5}) {
        const TMeterPicture p = MeterPictureFor({100, 60}, ratio);
        for (QPoint pixel : {QPoint(0, 0), QPoint(7, 3), QPoint(p.MeterSize.width() - 1, p.MeterSize.height() - 1)})
            EXPECT_EQ(p.MeterPoint(p.WidgetPoint(pixel)), pixel) << "ratio " << ratio;
    }
}

// At 1.5 logical pixel x of the widget starts at device pixel 1.5 x: meter pixel 10 is
// device pixel 15 (widget 10 to 10.67), meter pixel 11 device pixels 16 and 17.
TEST(MeterPicturePoints, DevicePixelsAtOneAndAHalf)
{
    const TMeterPicture p = MeterPictureFor({100, 60}, 1.5);
    EXPECT_EQ(p.MeterPoint({10.0, 10.6}), QPoint(10, 10));
    EXPECT_EQ(p.MeterPoint({10.7, 11.9}), QPoint(11, 11));
    EXPECT_EQ(p.MeterPoint({12.0, 0.0}), QPoint(12, 0));
    EXPECT_EQ(p.MeterPoint({-0.1, -10.0}), QPoint(-1, -10)) << "left of and above the picture";
}

// At 1.1 the meter is drawn at scale 1 over the widget's device pixels: a meter pixel is
// a device pixel, and widget point x lies over meter pixel 1.1 x.
TEST(MeterPicturePoints, DevicePixelsAtOnePointOne)
{
    const TMeterPicture p = MeterPictureFor({100, 60}, 1.1);
    EXPECT_EQ(p.MeterPoint({10.0, 50.0}), QPoint(11, 55));
    EXPECT_EQ(p.MeterPoint({99.99, 59.99}), QPoint(109, 65));
}

}  // namespace

}  // namespace torvane
