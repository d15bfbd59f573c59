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

// 1.5 x 305 = 457.5 rounds to 458 device pixels: the meter keeps the widget's size and
// is drawn at a phase where 305 meter pixels take 458. 1.33 x 100 = 133 device pixels:
// 107 meter pixels at 1.25 reach 134, 106 only 132.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ratios, MeterPicture,
    ::testing::Values(PictureCase{"One", {305, 217}, 1.0, 1.0, {305, 217}, {305, 217}},
                      PictureCase{"Two", {305, 217}, 2.0, 2.0, {610, 434}, {305, 217}},
                      PictureCase{"Three", {305, 217}, 3.0, 3.0, {915, 651}, {305, 217}},
                      PictureCase{"OneAndAHalfEvenSize", {300, 200}, 1.5, 1.5, {450, 300}, {300, 200}},
                      PictureCase{"OneAndAHalfOddSizeKeepsTheWidgetsSize", {305, 217}, 1.5, 1.5, {458, 326}, {305, 217}},
                      PictureCase{"OnePointOneDrawsAtOne", {100, 60}, 1.1, 1.0, {110, 66}, {110, 66}},
                      PictureCase{"OnePointThreeThreeDrawsAtOneAndAQuarter", {100, 60}, 1.33, 1.25, {133, 80},
                                  {107, 64}},
                      PictureCase{"JustBelowTwoIsTwo", {100, 60}, 1.9999999, 2.0, {200, 120}, {100, 60}},
                      PictureCase{"BelowOneDrawsAtOne", {100, 60}, 0.75, 1.0, {75, 45}, {75, 45}},
                      PictureCase{"AboveFourDrawsAtFour", {100, 60}, 5.0, 4.0, {500, 300}, {125, 75}},
                      PictureCase{"EmptyWidget", {0, 0}, 2.0, 2.0, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// At every ratio off the quarters the meter's device pixels cover the widget's, and one
// meter pixel fewer would not: the picture fills the widget and overhangs it by less than
// a meter pixel.
TEST(MeterPictureFit, FewestMeterPixelsThatCoverTheWidget)
{
    for (qreal ratio : {1.1, 1.2, 1.33, 2.2, 3.4, 3.9}) {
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

// At every ratio of the quarters and wherever the widget sits, the meter has the widget's
// size and its device pixels at its phase are exactly the ones Qt gives the widget (both
// edges rounded, halves up): no meter pixel beyond the widget, no widget pixel without one.
TEST(MeterPictureFit, QuarterRatiosFillTheWidgetExactlyWhereverItSits)
{
    for (int quarters = 4; quarters <= 16; ++quarters) {
        const qreal ratio = quarters / 4.0;
        for (QSize logical : {QSize(1, 1), QSize(48, 49), QSize(101, 51), QSize(305, 217), QSize(640, 482)}) {
            for (int at = 0; at < 8; ++at) {
                const TMeterPicture p = MeterPictureFor(logical, ratio, QPoint(at, 3 * at));
                ASSERT_EQ(p.MeterSize, logical) << "ratio " << ratio;
                const QSize qtSize(qRound((at + logical.width()) * ratio) - qRound(at * ratio),
                                   qRound((3 * at + logical.height()) * ratio) - qRound(3 * at * ratio));
                EXPECT_EQ(p.DeviceSize, qtSize) << "ratio " << ratio << " at " << at;
                EXPECT_EQ(p.SurfaceSize() - QSize(p.SurfaceOffset().x(), p.SurfaceOffset().y()), qtSize)
                    << "ratio " << ratio << ", " << logical.width() << " x " << logical.height() << " at " << at;
            }
        }
    }
}

TEST(MeterPicturePoints, WidgetPointsMapBackToTheirMeterPixel)
{
    for (qreal ratio : {1.0, 1.1, 1.33, 1.5, 2.0, 2.5, 3.0, 3.5}) {
        const TMeterPicture p = MeterPictureFor({101, 61}, ratio, {1, 2});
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

// A 101 x 61 widget at (0, 0) takes 152 x 92 device pixels, the meter's at phase (1, 1):
// there meter pixel 0 is device pixels 0 and 1, meter pixel 1 device pixel 2.
TEST(MeterPicturePoints, DevicePixelsAtOneAndAHalfAtAnOddPhase)
{
    const TMeterPicture p = MeterPictureFor({101, 61}, 1.5);
    ASSERT_EQ(p.Phase, QPoint(1, 1));
    ASSERT_EQ(p.DeviceSize, QSize(152, 92));
    EXPECT_EQ(p.MeterPoint({0.9, 1.4}), QPoint(0, 1));
    EXPECT_EQ(p.MeterPoint({1.34, 2.0}), QPoint(1, 2));
    EXPECT_EQ(p.WidgetPoint({0, 1}), QPointF(1.0 / 1.5, 2.5 / 1.5));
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
