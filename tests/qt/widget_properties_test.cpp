// The widget's Qt properties write the meter through its own setters, and the meter's
// limit events come out as signals, once each and in the meter's order.
#include <QVariant>
#include <ostream>
#include <string>
#include <vector>

#include "widget_fixture.h"

namespace torvane {

namespace {

// One write by property name and its two effects: what the model then holds, and what the property
// reads back. The two are checked apart, so a property that only remembers its own value fails.
struct PropertyCase {
    const char* name;
    const char* property;
    QVariant written;
    // May look at something other than the property written: a minimum of 200 is above the maximum
    // of 120, and the check is that the maximum has moved to 201.
    std::function<bool(const TMeterModel&)> landed;
    // Differs from the written value where the meter clamps or refuses it: 500 reads back as 120,
    // and the format "{:s}" as an empty string.
    QVariant readBack;
};

void PrintTo(const PropertyCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.property << " = " << c.written.toString().toStdString();
}

class WidgetProperty : public ::testing::TestWithParam<PropertyCase> {};

// Goes through QObject's properties by name, the way QML or Designer would, so the conversion from
// QVariant is tested too; "Circ270" given as a string must arrive as the enum value.
TEST_P(WidgetProperty, SetPropertyLandsInTheMeter)
{
    const PropertyCase& c = GetParam();
    TorvaneMeterWidget widget;
    // Written straight to the model, so the cases start from known bounds. The clamping to 120 and
    // the refusal of a logarithmic scale both depend on them.
    DemoSettings(widget.meter());
    // This is true when the property exists and the value converts to its type. A value the meter
    // then refuses still counts as written, and only the two checks below show the refusal.
    ASSERT_TRUE(widget.setProperty(c.property, c.written));
    EXPECT_TRUE(c.landed(widget.meter()));
    EXPECT_EQ(widget.property(c.property), c.readBack);
}

// The demonstration settings: -120 to 120, thresholds -20 and 50, mlCirc300, "kPa".
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Properties, WidgetProperty,
    ::testing::Values(
        PropertyCase{"Value", "value", 42.5, [](const TMeterModel& m) { return m.Value() == 42.5; }, 42.5},
        PropertyCase{"ValueIsClamped", "value", 500.0, [](const TMeterModel& m) { return m.Value() == 120; }, 120.0},
        PropertyCase{"SecondaryValue", "secondaryValue", -7.0, [](const TMeterModel& m) { return m.ValueSec() == -7; },
                     -7.0},
        PropertyCase{"Minimum", "minimum", -100.0, [](const TMeterModel& m) { return m.MeterMinValue() == -100; },
                     -100.0},
        PropertyCase{"MinimumAboveMaximumMovesIt", "minimum", 200.0,
                     [](const TMeterModel& m) { return m.MeterMaxValue() == 201; }, 200.0},
        PropertyCase{"Maximum", "maximum", 80.0, [](const TMeterModel& m) { return m.MeterMaxValue() == 80; }, 80.0},
        PropertyCase{"ThresholdLow", "thresholdLow", -60.0, [](const TMeterModel& m) { return m.ThresholdLow() == -60; },
                     -60.0},
        PropertyCase{"ThresholdHigh", "thresholdHigh", 90.0, [](const TMeterModel& m) { return m.ThresholdHigh() == 90; },
                     90.0},
        PropertyCase{"LayoutByName", "meterLayout", QString("Circ270"),
                     [](const TMeterModel& m) { return m.MeterLayout() == mlCirc270 && m.Geometry().ScaleSpan == 270; },
                     QVariant::fromValue(TorvaneMeterWidget::Circ270)},
        PropertyCase{"LayoutByEnum", "meterLayout", QVariant::fromValue(TorvaneMeterWidget::Circ90),
                     [](const TMeterModel& m) { return m.MeterLayout() == mlCirc90; },
                     QVariant::fromValue(TorvaneMeterWidget::Circ90)},
        PropertyCase{"CaptionInUtf8", "caption", QString::fromUtf8("\u00b0C"),
                     [](const TMeterModel& m) { return m.Caption() == "\u00b0C"; }, QString::fromUtf8("\u00b0C")},
        PropertyCase{"ReadoutVisible", "readoutVisible", true, [](const TMeterModel& m) { return m.Readout().Visible(); },
                     true},
        PropertyCase{"ReadoutFormat", "readoutFormat", QString("{:+.1f} kPa"),
                     [](const TMeterModel& m) { return m.Readout().Format() == "{:+.1f} kPa"; }, QString("{:+.1f} kPa")},
        PropertyCase{"ReadoutFormatRefusedKeepsTheOldOne", "readoutFormat", QString("{:s}"),
                     [](const TMeterModel& m) { return m.Readout().Format().empty(); }, QString()},
        PropertyCase{"NeedleShapeByName", "needleShape", QString("Path"),
                     [](const TMeterModel& m) { return m.NeedleLayout().Shape() == nsPath; },
                     QVariant::fromValue(TorvaneMeterWidget::Path)},
        PropertyCase{"NeedlePath", "needlePath", QString("M 0 -3 L 100 0 L 0 3 Z"),
                     [](const TMeterModel& m) { return m.NeedleLayout().ParsedPath().Figures.size() == 1; },
                     QString("M 0 -3 L 100 0 L 0 3 Z")},
        PropertyCase{"NeedlePathRefusedKeepsTheOldOne", "needlePath", QString("M 0 0 Q 1"),
                     [](const TMeterModel& m) { return m.NeedleLayout().Path().empty(); }, QString()},
        PropertyCase{"LogarithmicRefusedBelowZero", "logarithmic", true,
                     [](const TMeterModel& m) { return !m.Logarithmic(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(WidgetLogarithmic, TakenWhileTheBoundsArePositive)
{
    TorvaneMeterWidget widget;
    // Both bounds are made positive before the scale is switched. In the other order the switch
    // could be refused, as LogarithmicRefusedBelowZero shows for a minimum of -120.
    widget.setProperty("minimum", 1.0);
    widget.setProperty("maximum", 1000.0);
    widget.setProperty("logarithmic", true);
    EXPECT_TRUE(widget.meter().Logarithmic());
    EXPECT_EQ(widget.property("logarithmic"), QVariant(true));
}

// A run of property writes and the signals it raises, in order.
struct SignalCase {
    const char* name;
    std::vector<std::pair<const char*, QVariant>> writes;
    // The trailing underscore is needed because Qt defines "signals" as a macro. An empty list
    // means that no signal may come.
    std::vector<std::string> signals_;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class WidgetSignals : public ::testing::TestWithParam<SignalCase> {};

// Applies all the writes and then compares the whole list, so a missing, extra or misplaced signal
// fails. Writing 100, 0, -50 and 10 passes above 50, back between the thresholds, below -20 and
// back again, which gives overflow, normalRange, underflow, normalRange.
TEST_P(WidgetSignals, EachLimitEventOnceInTheMetersOrder)
{
    const SignalCase& c = GetParam();
    TorvaneMeterWidget widget;
    // Done before the connections are made, so that events raised while setting up are not
    // recorded.
    DemoSettings(widget.meter());
    // One list for all three signals keeps their order relative to each other, which a separate
    // spy for each signal would lose.
    std::vector<std::string> raised;
    // A lambda connected without a receiver object is called directly, so the list is complete
    // when setProperty returns and no event loop has to run.
    QObject::connect(&widget, &TorvaneMeterWidget::overflow, [&] { raised.push_back("overflow"); });
    QObject::connect(&widget, &TorvaneMeterWidget::normalRange, [&] { raised.push_back("normalRange"); });
    QObject::connect(&widget, &TorvaneMeterWidget::underflow, [&] { raised.push_back("underflow"); });
    // ASSERT, because the expected list makes no sense once one write has not been taken.
    for (const auto& [property, value] : c.writes)
        ASSERT_TRUE(widget.setProperty(property, value)) << property;
    // A repeated value and a repeated clamp differ here: writing 0 over 0 raises nothing, while
    // 200 and then 300, both clamped to 120, raise overflow twice. A value equal to the low
    // threshold counts as underflow.
    EXPECT_EQ(raised, c.signals_);
}

// Value starts at 0, between the thresholds -20 and 50; the range is -120 to 120.
INSTANTIATE_TEST_SUITE_P(
    Writes, WidgetSignals,
    ::testing::Values(
        SignalCase{"AboveHighIsOverflow", {{"value", 100.0}}, {"overflow"}},
        SignalCase{"OnLowIsUnderflow", {{"value", -20.0}}, {"underflow"}},
        SignalCase{"ThroughTheRange",
                   {{"value", 100.0}, {"value", 0.0}, {"value", -50.0}, {"value", 10.0}},
                   {"overflow", "normalRange", "underflow", "normalRange"}},
        SignalCase{"SameValueRaisesNothing", {{"value", 0.0}}, {}},
        SignalCase{"ClampedAgainRaisesAgain", {{"value", 200.0}, {"value", 300.0}}, {"overflow", "overflow"}},
        SignalCase{"ThresholdOverTheValueIsUnderflow", {{"thresholdLow", 5.0}}, {"underflow"}},
        SignalCase{"ThresholdUnderTheValueIsOverflow", {{"thresholdHigh", -5.0}}, {"overflow"}},
        SignalCase{"BoundsRaiseNothing", {{"minimum", -50.0}, {"maximum", 60.0}}, {}},
        SignalCase{"HiddenSecondNeedleIsQuiet", {{"secondaryValue", 100.0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace torvane
