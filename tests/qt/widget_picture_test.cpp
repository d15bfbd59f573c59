// What the widget shows: the meter drawn natively at the widget's device pixel ratio, one
// picture pixel on each device pixel, aliased or antialiased, repainted when the meter
// draws itself anew and only then, and again when the ratio changes.
#include <QEvent>
#include <QPixmap>
#include <QtMath>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/qt/meter_picture.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// Every device pixel of the widget's grab is the natively drawn meter's pixel at the same
// place: the picture fills the widget from its top-left corner.
::testing::AssertionResult ShowsThePicture(const QImage& grab, const QImage& meter, const TMeterPicture& picture)
{
    // Both sides of the comparison are read with pixel(), whose value includes alpha. RGB32 has no
    // alpha of its own and reads as opaque, so only the colours can differ.
    const QImage shown = grab.convertToFormat(QImage::Format_RGB32);
    // The size comes first because the loops below run over the grab's own size; a grab that is
    // too small would otherwise pass on the pixels it has.
    if (shown.size() != picture.DeviceSize)
        return ::testing::AssertionFailure() << "grab of " << shown.width() << " x " << shown.height() << ", not "
                                             << picture.DeviceSize.width() << " x " << picture.DeviceSize.height();
    // The meter may be larger than the widget, and what lies past the right and bottom edges is
    // not compared. It must not be smaller, or pixel() would be asked for places outside the
    // image.
    if (meter.width() < shown.width() || meter.height() < shown.height())
        return ::testing::AssertionFailure() << "the meter's " << meter.width() << " x " << meter.height()
                                             << " device pixels do not cover the widget";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb got = shown.pixel(x, y);
            const QRgb want = meter.pixel(x, y);
            // Ends at the first difference, going row by row from the top, so the message names
            // the topmost differing pixel.
            if (got != want)
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ") is " << std::hex << got
                                                     << ", the meter's is " << want;
        }
    return ::testing::AssertionSuccess();
}

// The widget's picture is the meter drawn natively at the picture's scale.
::testing::AssertionResult ShowsTheNativeMeter(TorvaneMeterWidget& widget, const MeterSettings& settings)
{
    // Worked out from the widget's present size and ratio at each call, so the check also holds
    // after a resize or a change of ratio.
    const TMeterPicture picture = MeterPictureFor(widget.size(), widget.devicePixelRatioF());
    if (QSize(widget.meter().Width(), widget.meter().Height()) != picture.MeterSize)
        return ::testing::AssertionFailure()
               << "the meter is " << widget.meter().Width() << " x " << widget.meter().Height();
    // The expected image is built from the settings alone and takes nothing from the widget's
    // model. A write that the widget missed, or did not redraw, therefore shows up as a differing
    // pixel.
    return ShowsThePicture(widget.grab().toImage(),
                           HeadlessPicture(picture.MeterSize, settings, picture.Scale, picture.Phase), picture);
}

// Returns settings that first apply the given ones, if any, and then fix the antialiasing. The
// lambda copies its captures, so the result may outlive both arguments.
MeterSettings Smoothed(bool antialiased, const MeterSettings& settings)
{
    return [=](TMeterModel& m) {
        // DefaultMeter and others pass nullptr, meaning a meter with nothing else written.
        if (settings)
            settings(m);
        // Written last, so the case's flag wins over whatever the settings did to it.
        m.SetAntialiased(antialiased);
    };
}

// One meter to draw: the widget's size in logical pixels and what to write to the model, where
// nullptr means nothing. The name becomes the test's suffix, so it must be unique in the suite and
// made of letters and digits.
struct PictureCase {
    const char* name;
    QSize size;
    MeterSettings settings;
    bool antialiased;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// in place of a dump of the object's bytes.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.size.width() << " x " << c.size.height() << ", "
        << (c.antialiased ? "antialiased" : "aliased") << ")";
}

// Runs at ratios 1, 1.5 and 2 of the offscreen screen (QT_SCALE_FACTOR, see CMakeLists.txt).
class WidgetPicture : public ShownWidget, public ::testing::WithParamInterface<PictureCase> {};

// The same settings go to the shown widget and to the expected drawing. Each size in the table
// below is odd both ways, so at 1.5 no side comes to whole device pixels: 161 x 97 is 241.5 x
// 145.5, and the rounding is tested too.
TEST_P(WidgetPicture, GrabIsTheMeterDrawnNativelyAtTheRatio)
{
    const PictureCase& c = GetParam();
    const MeterSettings settings = Smoothed(c.antialiased, c.settings);
    Show(c.size.width(), c.size.height(), settings);
    // Stops the test if the screen does not have the ratio this run is meant for; the comparison
    // below would pass at any ratio and hide that.
    ASSERT_DOUBLE_EQ(Widget->devicePixelRatioF(), ExpectedRatio());
    const TMeterPicture picture = MeterPictureFor(Widget->size(), Widget->devicePixelRatioF());
    // True at 1 and 2, false at 1.5, where qFloor gives 1 and the meter's size need not be the
    // widget's.
    if (ExpectedRatio() == qFloor(ExpectedRatio())) {
        EXPECT_EQ(picture.MeterSize, c.size) << "at a whole ratio the meter has the widget's size";
    }
    EXPECT_TRUE(ShowsTheNativeMeter(*Widget, settings));
}

// 100 lies inside the range of -120 to 120 and above the high threshold of 50. The value is
// written after DemoSettings so that it replaces the one set there.
const MeterSettings kHighLampLit = [](TMeterModel& m) {
    DemoSettings(m);
    m.SetValue(100);
};
// The value of -30 lies under the low threshold of -20, so this dial covers the other end of the
// range from kHighLampLit.
const MeterSettings kSmallHalfDial = [](TMeterModel& m) {
    DemoSettings(m);
    m.SetMeterLayout(mlCirc180);
    m.SetValue(-30);
};

INSTANTIATE_TEST_SUITE_P(Meters, WidgetPicture,
                         ::testing::Values(PictureCase{"DemoDial", {305, 217}, DemoSettings, false},
                                           PictureCase{"DemoDialSmooth", {305, 217}, DemoSettings, true},
                                           PictureCase{"HighLampLitAt100", {305, 217}, kHighLampLit, false},
                                           PictureCase{"SmallOddSizedDial", {161, 97}, kSmallHalfDial, false},
                                           PictureCase{"SmallOddSizedDialSmooth", {161, 97}, kSmallHalfDial, true},
                                           PictureCase{"DefaultMeter", {297, 209}, nullptr, false},
                                           PictureCase{"DefaultMeterSmooth", {297, 209}, nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is written to this widget, so it shows the defaults: the property and the model must
// agree on antialiasing, and the picture must be that of an untouched model with only antialiasing
// turned on.
TEST(WidgetPictureDefaults, TheWidgetDrawsSmoothly)
{
    TorvaneMeterWidget widget;
    EXPECT_TRUE(widget.antialiased());
    EXPECT_TRUE(widget.meter().Antialiased());
    widget.resize(161, 97);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(ShowsTheNativeMeter(widget, Smoothed(true, nullptr)));
}

// Ratios a screen may have, fractional ones included, each drawn at its quarter.
struct RatioCase {
    const char* name;
    qreal ratio;
    bool antialiased;
};

void PrintTo(const RatioCase& c, std::ostream* os)
{
    *os << c.name << " (ratio " << c.ratio << ", " << (c.antialiased ? "antialiased" : "aliased") << ")";
}

// Not built on ShownWidget: the ratio here comes from the widget under test, so one run covers
// them all whatever the screen's ratio is.
class WidgetPictureAtRatio : public ::testing::TestWithParam<RatioCase> {};

// Of the ratios below, 1.1 lies nearest to 1.0 and 1.33 nearest to 1.25, while 1.5, 2 and 2.5 are
// quarters already.
TEST_P(WidgetPictureAtRatio, GrabIsTheMeterDrawnNativelyAtTheNearestQuarter)
{
    const RatioCase& c = GetParam();
    RatioWidget widget;
    // Set before the first show, so that the ratio does not change during this test;
    // WidgetPictureScreenChange covers a change.
    widget.Ratio = c.ratio;
    widget.resize(161, 97);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The flag has to be written in the aliased cases too, since a new widget draws smoothly.
    const MeterSettings settings = Smoothed(c.antialiased, kSmallHalfDial);
    settings(widget.meter());
    EXPECT_TRUE(ShowsTheNativeMeter(widget, settings));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ratios, WidgetPictureAtRatio,
                         ::testing::Values(RatioCase{"OnePointOne", 1.1, false},
                                           RatioCase{"OnePointThreeThree", 1.33, false},
                                           RatioCase{"OnePointThreeThreeSmooth", 1.33, true},
                                           RatioCase{"OneAndAHalf", 1.5, false},
                                           RatioCase{"OneAndAHalfSmooth", 1.5, true},
                                           RatioCase{"TwoSmooth", 2.0, true},
                                           RatioCase{"TwoAndAHalf", 2.5, false},
                                           RatioCase{"FivePastTheLargestScale", 5.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Qt tells a widget of a move to another screen with ScreenChangeInternal: the meter is
// drawn again at the new ratio at once, before the next paint.
TEST(WidgetPictureScreenChange, TheMeterFollowsTheNewRatio)
{
    RatioWidget widget;
    widget.resize(161, 97);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    kSmallHalfDial(widget.meter());
    // Changing the field alone tells the widget nothing; the event sent below does.
    widget.Ratio = 2;
    QEvent screenChange(QEvent::ScreenChangeInternal);
    // sendEvent returns only after the widget has handled the event, so the meter can be checked
    // at once, without running the event loop.
    QCoreApplication::sendEvent(&widget, &screenChange);
    EXPECT_TRUE(ShowsTheNativeMeter(widget, Smoothed(true, kSmallHalfDial)));
}

// A picture shown, then writes one at a time, each grabbed: the widget redraws only the
// changed boxes after a value write and everything after any other, and every grab is
// the meter drawn afresh with all the writes so far.
struct WriteStep {
    // A step's write is used twice: on the live widget, and again in each later replay on a fresh
    // model. It must therefore depend on nothing but the model it is given.
    const char* name;
    MeterSettings write;
};

class WidgetPictureAfterWrites : public ShownWidget {};

TEST_F(WidgetPictureAfterWrites, EachGrabIsTheMeterWithAllWritesSoFar)
{
    // clang-format off
    const WriteStep steps[] = {
        {"ValueIntoTheNormalBand",    [](TMeterModel& m) { m.SetValue(30); }},
        {"ValueOverTheHighThreshold", [](TMeterModel& m) { m.SetValue(100); }},
        {"CoverColourAlone",          [](TMeterModel& m) { m.SetColorCover(clYellow); }},
        {"HighLampHidden",            [](TMeterModel& m) { m.SetLimWatchHighOn(false); }},
        {"ValueBack",                 [](TMeterModel& m) { m.SetValue(-50); }},
        {"SecondNeedleShown",         [](TMeterModel& m) { m.NeedleLayoutSec().SetVisible(true); }},
        {"SecondValue",               [](TMeterModel& m) { m.SetValueSec(80); }},
    };
    // clang-format on
    Show(305, 217);
    // The list starts with what the widget shows before the first step. The ASSERT after it ends
    // the test if that start is already wrong, since every later comparison builds on it.
    std::vector<MeterSettings> sofar{Smoothed(true, DemoSettings)};
    ASSERT_TRUE(ShowsTheNativeMeter(*Widget, sofar.front()));
    for (const WriteStep& step : steps) {
        // All steps run in one test, so the trace is what tells which step a failure belongs to.
        SCOPED_TRACE(step.name);
        step.write(Widget->meter());
        sofar.push_back(step.write);
        // Replays the whole list in order on the expected meter, which is drawn in one go.
        // Anything left over from a partial redraw of the widget then differs. Holding the list by
        // reference is fine, as the lambda is used only within this pass of the loop.
        const MeterSettings all = [&sofar](TMeterModel& m) {
            for (const MeterSettings& s : sofar)
                s(m);
        };
        EXPECT_TRUE(ShowsTheNativeMeter(*Widget, all));
    }
}

class WidgetPictureUpdates : public ShownWidget {
protected:
    // Paint events the widget gets while pending events are processed.
    int PaintsAfter(const std::function<void()>& action)
    {
        // Has no Q_OBJECT because it declares no signals or slots and only overrides a virtual
        // method.
        struct Counter : QObject {
            int Paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                Paints += event->type() == QEvent::Paint;
                // False passes the event on, so the widget still paints while it is being counted.
                return false;
            }
        } counter;
        // Clears paints still pending from earlier work, which would otherwise be counted as the
        // action's.
        QCoreApplication::processEvents();
        Widget->installEventFilter(&counter);
        action();
        // An update only asks for a paint, which arrives when events are processed. Several
        // requests may merge into one paint, so callers check for none or for at least one, not
        // for an exact number.
        QCoreApplication::processEvents();
        Widget->removeEventFilter(&counter);
        return counter.Paints;
    }
};

// The meter takes its new size from the resize alone; nothing is written to it here, and the
// settings from before must still be in place.
TEST_F(WidgetPictureUpdates, ResizingTheWidgetResizesTheMeter)
{
    Show(305, 217);
    Widget->resize(401, 251);
    QCoreApplication::processEvents();
    const TMeterPicture picture = MeterPictureFor(Widget->size(), Widget->devicePixelRatioF());
    EXPECT_EQ(QSize(Widget->meter().Width(), Widget->meter().Height()), picture.MeterSize);
    EXPECT_TRUE(ShowsTheNativeMeter(*Widget, Smoothed(true, DemoSettings)));
}

TEST_F(WidgetPictureUpdates, RepaintsWhenTheMeterDrawsAndOnlyThen)
{
    // The checks for no paint come first and rest on the demonstration settings, with the value at
    // 0, the high threshold at 50 and the second needle hidden.
    Show(305, 217);
    EXPECT_EQ(PaintsAfter([&] { Widget->setValue(0); }), 0) << "the value it already has";
    EXPECT_EQ(PaintsAfter([&] { Widget->meter().SetThresholdHigh(50); }), 0) << "the threshold it already has";
    EXPECT_EQ(PaintsAfter([&] { Widget->setSecondaryValue(-7); }), 0) << "the value of the hidden second needle";
    EXPECT_GE(PaintsAfter([&] { Widget->setValue(30); }), 1);
    EXPECT_GE(PaintsAfter([&] { Widget->meter().SetColorBakG(clYellow); }), 1) << "a write through meter()";
}

}  // namespace

}  // namespace torvane
