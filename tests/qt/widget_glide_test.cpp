// The widget's glide: the meter written frame by frame (the animation's time moved by the
// test, and once on Qt's own timer), the limit signals as the needle passes a threshold,
// a new target on the way, and the writes that take the needle over.
#include <QAbstractAnimation>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/qt/meter_picture.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// A widget with the demonstration settings (-120..120, thresholds -20 and 50) and a
// glide of 300 ms, recording which limit signal each write of the meter raised.
class WidgetGlide : public ::testing::Test {
protected:
    WidgetGlide()
    {
        DemoSettings(Widget.meter());
        Widget.setGlideDuration(300);
        QObject::connect(&Widget, &TorvaneMeterWidget::overflow, [this] { Raised.emplace_back("overflow"); });
        QObject::connect(&Widget, &TorvaneMeterWidget::normalRange, [this] { Raised.emplace_back("normalRange"); });
        QObject::connect(&Widget, &TorvaneMeterWidget::underflow, [this] { Raised.emplace_back("underflow"); });
    }

    QAbstractAnimation& Animation()
    {
        auto* animation = Widget.findChild<QAbstractAnimation*>();
        EXPECT_NE(animation, nullptr);
        return *animation;
    }

    // Moves the glide's time on in steps of 16 ms up to `untilMs`; the meter's value
    // after each step.
    std::vector<double> FramesUntil(int fromMs, int untilMs)
    {
        std::vector<double> values;
        for (int ms = fromMs; ms < untilMs + 16; ms += 16) {
            Animation().setCurrentTime(std::min(ms, untilMs));
            values.push_back(Widget.meter().Value());
        }
        return values;
    }

    TorvaneMeterWidget Widget;
    std::vector<std::string> Raised;
};

const char* SignalFor(double v) { return v >= 50 ? "overflow" : v > -20 ? "normalRange" : "underflow"; }

struct GlideCase {
    const char* name;
    double from, to;
    std::vector<std::string> signalRuns;  // the signals in order, repeats counted once
};

void PrintTo(const GlideCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.from << " -> " << c.to << ", signals";
    for (const std::string& s : c.signalRuns)
        *os << ' ' << s;
}

class WidgetGlideWrites : public WidgetGlide, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(WidgetGlideWrites, RiseOrFallOntoTheTargetWithTheSignalsOfEachWrite)
{
    const GlideCase& c = GetParam();
    Widget.setGlideDuration(0);
    Widget.setValue(c.from);
    Widget.setGlideDuration(300);
    Raised.clear();
    QSignalSpy valueChanges(&Widget, &TorvaneMeterWidget::valueChanged);

    Widget.setValue(c.to);
    EXPECT_EQ(Widget.value(), c.to) << "value() is the value set";
    EXPECT_EQ(Widget.meter().Value(), c.from) << "the needle has not moved yet";
    EXPECT_EQ(Animation().state(), QAbstractAnimation::Running);

    std::vector<double> values{c.from};
    std::vector<std::string> runs;
    for (int ms = 16; ms < 300 + 16; ms += 16) {
        Animation().setCurrentTime(std::min(ms, 300));
        const double v = Widget.meter().Value();
        if (v != values.back()) {
            EXPECT_EQ(Raised, std::vector<std::string>{SignalFor(v)}) << "the write of " << v;
            if (runs.empty() || runs.back() != SignalFor(v))
                runs.emplace_back(SignalFor(v));
            EXPECT_TRUE(c.to > c.from ? v > values.back() : v < values.back()) << v << " after " << values.back();
        }
        Raised.clear();
        values.push_back(v);
    }
    EXPECT_EQ(values.back(), c.to);
    EXPECT_EQ(runs, c.signalRuns);
    EXPECT_EQ(Animation().state(), QAbstractAnimation::Stopped);
    ASSERT_EQ(valueChanges.count(), 1) << "valueChanged once, when the value is set";
    EXPECT_EQ(valueChanges.at(0).at(0).toDouble(), c.to);
    EXPECT_EQ(Widget.value(), c.to);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Glides, WidgetGlideWrites,
    ::testing::Values(GlideCase{"RiseAcrossTheHighThreshold", 0, 100, {"normalRange", "overflow"}},
                      GlideCase{"FallAcrossBothThresholds", 100, -66, {"overflow", "normalRange", "underflow"}},
                      GlideCase{"RiseWithinTheNormalBand", 0, 45, {"normalRange"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WidgetGlide, ANewValueOnTheWayTurnsFromWhereTheNeedleIs)
{
    Widget.setValue(100);
    FramesUntil(16, 112);
    const double shown = Widget.meter().Value();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);
    QSignalSpy valueChanges(&Widget, &TorvaneMeterWidget::valueChanged);
    Widget.setValue(-66);
    EXPECT_EQ(Widget.meter().Value(), shown);
    ASSERT_EQ(valueChanges.count(), 1);
    EXPECT_EQ(valueChanges.at(0).at(0).toDouble(), -66);
    const std::vector<double> values = FramesUntil(0, 300);
    EXPECT_EQ(values.front(), shown) << "the new glide starts where the needle stands";
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_EQ(values.back(), -66);
}

// A right-button drag to the meter pixel 60 to the left of the dial centre; the value
// in that direction.
double DragLeftOfTheCentre(TorvaneMeterWidget& w)
{
    const TDialGeometry& dial = w.meter().Geometry();
    const QPoint pixel(dial.DialCenterX - 60, dial.DialCenterY);
    const QPointF at = MeterPictureFor(w.size(), w.devicePixelRatioF()).WidgetPoint(pixel);
    const auto send = [&w, at](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, at, QPointF(w.mapToGlobal(at)), button, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton);
    send(QEvent::MouseMove, Qt::NoButton);
    double value = 0;
    EXPECT_TRUE(w.meter().PosToMeterValue(pixel.x(), pixel.y(), value));
    return value;
}

struct TakeOverCase {
    const char* name;
    std::function<double(TorvaneMeterWidget&)> write;  // the value where the write leaves the needle
};

void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

class WidgetGlideTakeOver : public WidgetGlide, public ::testing::WithParamInterface<TakeOverCase> {};

// The needle stays where the other write put it, and value() follows it.
TEST_P(WidgetGlideTakeOver, EndsTheGlideWhereItPutsTheNeedle)
{
    const TakeOverCase& c = GetParam();
    Widget.setValue(100);
    FramesUntil(16, 64);
    QSignalSpy valueChanges(&Widget, &TorvaneMeterWidget::valueChanged);
    const double value = c.write(Widget);
    EXPECT_EQ(Widget.meter().Value(), value);
    EXPECT_EQ(Widget.value(), value);
    ASSERT_FALSE(valueChanges.isEmpty());
    EXPECT_EQ(valueChanges.last().at(0).toDouble(), value) << "valueChanged reports where the needle stays";
    EXPECT_EQ(Animation().state(), QAbstractAnimation::Stopped);
    Animation().setCurrentTime(200);
    EXPECT_EQ(Widget.meter().Value(), value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Writes, WidgetGlideTakeOver,
    ::testing::Values(
        TakeOverCase{"ThroughTheMeter", [](auto& w) { w.meter().SetValue(-10); return -10.0; }},
        TakeOverCase{"ByARightButtonDrag", DragLeftOfTheCentre},
        TakeOverCase{"ByANewMaximumBelowTheNeedle", [](auto& w) { w.setMaximum(5); return 5.0; }},
        TakeOverCase{"ByAnInfiniteValue", [](auto& w) { w.setValue(-HUGE_VAL); return -120.0; }},
        TakeOverCase{"ByASlotOfTheOverflowSignal",
                     [](auto& w) {
                         QObject::connect(&w, &TorvaneMeterWidget::overflow, &w, [&w] { w.meter().SetValue(-10); });
                         w.template findChild<QAbstractAnimation*>()->setCurrentTime(200);
                         return -10.0;
                     }},
        TakeOverCase{"ByAValueWithoutGlide", [](auto& w) { w.setGlideDuration(0); w.setValue(7); return 7.0; }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// On a logarithmic scale the glide eases the needle's angle: half-way through the time it
// has turned 7/8 of the way, whatever the decades.
TEST_F(WidgetGlide, OnALogarithmicScaleTheAngleEasesOut)
{
    Widget.setMinimum(1);
    Widget.setMaximum(10000);
    Widget.setLogarithmic(true);
    Widget.setValue(1);
    Widget.setGlideDuration(0);
    Widget.setValue(1);
    Widget.setGlideDuration(300);
    Widget.setValue(10000);
    Animation().setCurrentTime(150);
    const double covered = static_cast<double>(Widget.meter().ScaleMap().Position(Widget.meter().Value()));
    EXPECT_NEAR(covered, 7.0 / 8, 1e-9);
}

// Qt's own animation timer drives the glide in a running program, and the widget shows
// the frames on the way.
TEST_F(WidgetGlide, QtsTimerCarriesTheNeedleToTheTarget)
{
    Widget.resize(305, 217);
    Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    Widget.setGlideDuration(120);
    std::vector<double> painted;
    Widget.OnMeterRendered = [&](TObject*, TCanvas&) { painted.push_back(Widget.meter().Value()); };
    Widget.setValue(60);
    for (int waited = 0; waited < 5000 && Widget.meter().Value() != 60; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(Widget.meter().Value(), 60);
    ASSERT_GE(painted.size(), 2u) << "frames on the way";
    EXPECT_LT(painted.front(), 60);
    for (std::size_t i = 1; i < painted.size(); ++i)
        EXPECT_GE(painted[i], painted[i - 1]) << "frame " << i;
    EXPECT_EQ(Raised.back(), "overflow");
}

}  // namespace

}  // namespace torvane
