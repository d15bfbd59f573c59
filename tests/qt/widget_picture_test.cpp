// What the widget shows: the meter's own pixels, each a sharp square of the screen's whole
// factor, repainted when the meter draws itself anew and only then.
#include <QEvent>
#include <QPixmap>
#include <QtMath>
#include <ostream>
#include <string>

#include "torvane/qt/meter_picture.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// Every device pixel of the grab inside the picture is the headless meter's pixel under it.
::testing::AssertionResult ShowsThePicture(const QImage& grab, const QImage& meter, const TMeterPicture& picture)
{
    const QImage shown = grab.convertToFormat(QImage::Format_RGB32);
    if (shown.width() < meter.width() * picture.Factor || shown.height() < meter.height() * picture.Factor)
        return ::testing::AssertionFailure() << "grab of " << shown.width() << " x " << shown.height()
                                             << " is smaller than the picture";
    for (int y = 0; y < meter.height() * picture.Factor; ++y)
        for (int x = 0; x < meter.width() * picture.Factor; ++x) {
            const QRgb got = shown.pixel(x + picture.DeviceOffset.x(), y + picture.DeviceOffset.y());
            const QRgb want = meter.pixel(x / picture.Factor, y / picture.Factor);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "device pixel (" << x << ", " << y << ") is " << std::hex << got << ", the meter's pixel ("
                       << std::dec << x / picture.Factor << ", " << y / picture.Factor << ") is " << std::hex << want;
        }
    return ::testing::AssertionSuccess();
}

struct PictureCase {
    const char* name;
    QSize size;
    MeterSettings settings;
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.size.width() << " x " << c.size.height() << ")";
}

class WidgetPicture : public ShownWidget, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(WidgetPicture, GrabIsTheHeadlessMeterPixelForPixel)
{
    const PictureCase& c = GetParam();
    Show(c.size.width(), c.size.height(), c.settings);
    ASSERT_DOUBLE_EQ(Widget->devicePixelRatioF(), ExpectedRatio());
    const TMeterPicture picture = MeterPictureFor(Widget->size(), Widget->devicePixelRatioF());
    ASSERT_EQ(QSize(Widget->meter().Width(), Widget->meter().Height()), picture.MeterSize);
    if (ExpectedRatio() == qFloor(ExpectedRatio())) {
        EXPECT_EQ(picture.MeterSize, c.size) << "at a whole ratio each meter pixel is one square of it";
    }

    const QImage grab = Widget->grab().toImage();
    EXPECT_TRUE(ShowsThePicture(grab, HeadlessPicture(picture.MeterSize, c.settings), picture));
}

INSTANTIATE_TEST_SUITE_P(
    Meters, WidgetPicture,
    ::testing::Values(PictureCase{"DemoDial", {305, 217}, DemoSettings},
                      PictureCase{"HighLampLitAt100",
                                  {305, 217},
                                  [](TMeter& m) {
                                      DemoSettings(m);
                                      m.SetValue(100);
                                  }},
                      PictureCase{"SmallOddSizedDial",
                                  {161, 97},
                                  [](TMeter& m) {
                                      DemoSettings(m);
                                      m.SetMeterLayout(mlCirc180);
                                      m.SetValue(-30);
                                  }},
                      PictureCase{"DefaultMeter", {297, 209}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class WidgetPictureUpdates : public ShownWidget {
protected:
    // Paint events the widget gets while pending events are processed.
    int PaintsAfter(const std::function<void()>& action)
    {
        struct Counter : QObject {
            int Paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                Paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        QCoreApplication::processEvents();
        Widget->installEventFilter(&counter);
        action();
        QCoreApplication::processEvents();
        Widget->removeEventFilter(&counter);
        return counter.Paints;
    }
};

TEST_F(WidgetPictureUpdates, ResizingTheWidgetResizesTheMeter)
{
    Show(305, 217);
    Widget->resize(401, 251);
    QCoreApplication::processEvents();
    const TMeterPicture picture = MeterPictureFor(Widget->size(), Widget->devicePixelRatioF());
    EXPECT_EQ(QSize(Widget->meter().Width(), Widget->meter().Height()), picture.MeterSize);
    EXPECT_TRUE(ShowsThePicture(Widget->grab().toImage(), HeadlessPicture(picture.MeterSize, DemoSettings), picture));
}

TEST_F(WidgetPictureUpdates, RepaintsWhenTheMeterDrawsAndOnlyThen)
{
    Show(305, 217);
    EXPECT_EQ(PaintsAfter([&] { Widget->setValue(0); }), 0) << "the value it already has";
    EXPECT_EQ(PaintsAfter([&] { Widget->meter().SetThresholdHigh(50); }), 0) << "the threshold it already has";
    EXPECT_GE(PaintsAfter([&] { Widget->setValue(30); }), 1);
    EXPECT_GE(PaintsAfter([&] { Widget->meter().SetColorBakG(clYellow); }), 1) << "a write through meter()";
}

} // namespace

}  // namespace torvane
