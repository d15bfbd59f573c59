// Each property's change signal leaves once for each change of the stored value, with
// the value stored, however the change is made (the widget's setter, the meter itself, a
// slot connected to another widget's signal), and never for a write that changes nothing.
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSlider>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "widget_fixture.h"

namespace torvane {

namespace {

using WidgetWrite = std::function<void(TorvaneMeterWidget&)>;

// Every change signal of the widget, as "property=value" in the order of the properties
// and, for one property, of the signals.
class ChangeRecorder {
public:
    // Attaches one spy to each property's change signal. A spy holds only what is emitted after it
    // is made, so the recorder has to be built after the setup writes and before the write under
    // test.
    explicit ChangeRecorder(TorvaneMeterWidget& widget)
    {
        // The meta-object gives the properties at run time, so a property added to the widget is
        // covered here without a change to this class.
        const QMetaObject* meta = widget.metaObject();
        // propertyOffset() is the index of the first property the widget's own class declares;
        // starting there leaves out those inherited from QWidget, several of which, such as
        // geometry, have no change signal.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // A failure that does not stop the loop, so one run names every property that lacks a
            // signal.
            if (!property.hasNotifySignal())
                ADD_FAILURE() << property.name() << " has no change signal";
            // Name and spy are added in the same pass, which keeps index i of both vectors on the
            // same property.
            Names.emplace_back(property.name());
            // Held by pointer because a QSignalSpy can be neither copied nor moved, as growth of
            // the vector would require.
            Spies.push_back(std::make_unique<QSignalSpy>(&widget, property.notifySignal()));
        }
    }

    // Reads the spies without clearing them, so a later call returns the earlier changes again.
    // Time order survives only within one property: a caption written before a threshold is still
    // listed after it.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> changes;
        // The text is the signal's first argument as QVariant converts it, so each change signal
        // must carry its value: 42.5 gives "value=42.5", a bool "true" or "false", and a layout
        // its enumerator's name, as in "meterLayout=Circ90".
        for (std::size_t i = 0; i < Spies.size(); ++i)
            for (const QList<QVariant>& arguments : *Spies[i])
                changes.push_back(Names[i] + "=" + arguments.at(0).toString().toStdString());
        return changes;
    }

private:
    // Parallel to Spies; Changes() pairs the two by index.
    std::vector<std::string> Names;
    std::vector<std::unique_ptr<QSignalSpy>> Spies;
};

// One row of the table: a setup, a write, and the complete list of signals that write may raise.
struct ChangeCase {
    const char* name;
    // Runs after DemoSettings; may be empty, in which case the test skips it.
    WidgetWrite before;  // not recorded
    // Called without a check, so it must hold a function in every case.
    WidgetWrite write;
    // Compared whole and in property order, so side effects have to be listed too. Raising the
    // minimum to 200 over a maximum of 120 moves the maximum to 201 and both values and both
    // thresholds to 200, six entries in all. An empty list demands silence from every property.
    std::vector<std::string> changes;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter, giving
// for example "ValueBySetter -> value=42.5".
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name << " ->";
    for (const std::string& change : c.changes)
        *os << ' ' << change;
}

// Has no state of its own: the test body builds a new widget for each case, so no value or running
// glide passes from one case to the next.
class WidgetChangeSignals : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WidgetChangeSignals, OncePerChangeWithTheStoredValue)
{
    // The parameter outlives the test body, so a reference is enough.
    const ChangeCase& c = GetParam();
    TorvaneMeterWidget widget;
    DemoSettings(widget.meter());
    // Calling an empty std::function throws std::bad_function_call, and kNothing is empty.
    if (c.before)
        c.before(widget);
    // Built only now, so the signals of DemoSettings and of the setup are not counted.
    const ChangeRecorder recorder(widget);
    c.write(widget);
    // No event loop runs between the write and this comparison, so a signal must leave during the
    // write itself to be counted. For the same reason a glide's timed frames add nothing here.
    EXPECT_EQ(recorder.Changes(), c.changes);
}

// A default-constructed, empty function, which the test recognises and skips.
const WidgetWrite kNothing;
// At namespace scope, so the setups without captures can call it before starting a glide of their
// own. The duration must be above zero, since at 0 a value goes straight to the needle.
const WidgetWrite kGlide = [](TorvaneMeterWidget& w) { w.setGlideDuration(300); };
// Pairs with the cases that leave the second needle hidden: the expected signal is the same either
// way.
const WidgetWrite kShowSecondNeedle = [](TorvaneMeterWidget& w) { w.meter().NeedleLayoutSec().SetVisible(true); };

// The demonstration settings: -120 to 120, thresholds -20 and 50, mlCirc300, "kPa",
// both values 0, the second needle hidden; the widget's meter antialiased.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Writes, WidgetChangeSignals,
    ::testing::Values(
        ChangeCase{"ValueBySetter", kNothing, [](auto& w) { w.setValue(42.5); }, {"value=42.5"}},
        ChangeCase{"ValueThroughTheMeter", kNothing, [](auto& w) { w.meter().SetValue(5); }, {"value=5"}},
        ChangeCase{"ValueByProperty", kNothing, [](auto& w) { w.setProperty("value", -3.25); }, {"value=-3.25"}},
        ChangeCase{"ValueBeyondTheMaximumReportsTheMaximum", kNothing, [](auto& w) { w.setValue(500); },
                   {"value=120"}},
        ChangeCase{"ValueClampedAgainIsNoChange", [](auto& w) { w.setValue(500); },
                   [](auto& w) { w.setValue(300); }, {}},
        ChangeCase{"SameValueIsQuiet", kNothing, [](auto& w) { w.setValue(0); }, {}},
        ChangeCase{"TwoWritesTwoSignals", kNothing,
                   [](auto& w) {
                       // Starts from the demonstration value 0, so this write and the next are
                       // both real changes and neither may be merged into the other.
                       w.setValue(10);
                       // Takes the other route, past the widget's setter, and must be reported
                       // through the same signal.
                       w.meter().SetValue(-10);
                   },
                   {"value=10", "value=-10"}},
        ChangeCase{"HiddenSecondValueBySetter", kNothing, [](auto& w) { w.setSecondaryValue(-7); },
                   {"secondaryValue=-7"}},
        ChangeCase{"ShownSecondValueThroughTheMeter", kShowSecondNeedle, [](auto& w) { w.meter().SetValueSec(-7); },
                   {"secondaryValue=-7"}},
        // A hidden second needle's write changes nothing on the picture, and is reported
        // at once all the same.
        ChangeCase{"HiddenSecondValueThroughTheMeter", kNothing, [](auto& w) { w.meter().SetValueSec(-7); },
                   {"secondaryValue=-7"}},
        ChangeCase{"MinimumAboveTheMaximumMovesEverything", kNothing, [](auto& w) { w.setMinimum(200); },
                   {"value=200", "secondaryValue=200", "minimum=200", "maximum=201", "thresholdLow=200",
                    "thresholdHigh=200"}},
        ChangeCase{"MaximumThroughTheMeterPullsTheValueDown", [](auto& w) { w.setValue(100); },
                   [](auto& w) { w.meter().SetMeterMaxValue(30); },
                   {"value=30", "maximum=30", "thresholdHigh=30"}},
        ChangeCase{"SameMinimumIsQuiet", kNothing, [](auto& w) { w.setMinimum(-120); }, {}},
        ChangeCase{"ThresholdLowPushesTheHighOne", kNothing, [](auto& w) { w.setThresholdLow(70); },
                   {"thresholdLow=70", "thresholdHigh=70"}},
        ChangeCase{"ThresholdHighThroughTheMeter", kNothing, [](auto& w) { w.meter().SetThresholdHigh(60); },
                   {"thresholdHigh=60"}},
        ChangeCase{"LayoutBySetter", kNothing, [](auto& w) { w.setMeterLayout(TorvaneMeterWidget::Circ90); },
                   {"meterLayout=Circ90"}},
        ChangeCase{"LayoutThroughTheMeter", kNothing, [](auto& w) { w.meter().SetMeterLayout(mlCirc180); },
                   {"meterLayout=Circ180"}},
        ChangeCase{"NeedleShapeThroughTheMeter", kNothing, [](auto& w) { w.meter().NeedleLayout().SetShape(nsTapered); },
                   {"needleShape=Tapered"}},
        ChangeCase{"NeedlePathBySetter", kNothing, [](auto& w) { w.setNeedlePath("M0-2 100 0 0 2z"); },
                   {"needlePath=M0-2 100 0 0 2z"}},
        ChangeCase{"RefusedNeedlePathIsQuiet", kNothing, [](auto& w) { w.setNeedlePath("M 0 0 L"); }, {}},
        ChangeCase{"SecondNeedleShapeIsNotTheNeedleShape", kNothing,
                   [](auto& w) { w.meter().NeedleLayoutSec().SetShape(nsLine); }, {}},
        ChangeCase{"SameLayoutIsQuiet", kNothing, [](auto& w) { w.setMeterLayout(TorvaneMeterWidget::Circ300); },
                   {}},
        ChangeCase{"CaptionThroughTheMeter", kNothing, [](auto& w) { w.meter().SetCaption("\u00b0C"); },
                   {"caption=\u00b0C"}},
        // The meter repaints on every caption write, changed or not.
        ChangeCase{"SameCaptionIsQuiet", kNothing, [](auto& w) { w.setCaption("kPa"); }, {}},
        ChangeCase{"LogarithmicTaken", [](auto& w) { w.setMinimum(1); }, [](auto& w) { w.setLogarithmic(true); },
                   {"logarithmic=true"}},
        ChangeCase{"LogarithmicRefusedIsQuiet", kNothing, [](auto& w) { w.setLogarithmic(true); }, {}},
        ChangeCase{"DragMovesNeedleBySetter", kNothing, [](auto& w) { w.setDragMovesNeedle(false); },
                   {"dragMovesNeedle=false"}},
        ChangeCase{"SameDragMovesNeedleIsQuiet", kNothing, [](auto& w) { w.setDragMovesNeedle(true); }, {}},
        ChangeCase{"AntialiasedBySetter", kNothing, [](auto& w) { w.setAntialiased(false); },
                   {"antialiased=false"}},
        ChangeCase{"AntialiasedThroughTheMeter", [](auto& w) { w.setAntialiased(false); },
                   [](auto& w) { w.meter().SetAntialiased(true); }, {"antialiased=true"}},
        ChangeCase{"SameAntialiasedIsQuiet", kNothing, [](auto& w) { w.setAntialiased(true); }, {}},
        ChangeCase{"ReadoutVisibleBySetter", kNothing, [](auto& w) { w.setReadoutVisible(true); },
                   {"readoutVisible=true"}},
        ChangeCase{"ReadoutFormatThroughTheMeter", kNothing,
                   [](auto& w) { w.meter().Readout().SetFormat("{:.1f} kPa"); }, {"readoutFormat={:.1f} kPa"}},
        ChangeCase{"RefusedReadoutFormatIsQuiet", [](auto& w) { w.setReadoutFormat("{:.2f}"); },
                   [](auto& w) { w.setReadoutFormat("{} and {}"); }, {}},
        ChangeCase{"GlideDurationBySetter", kNothing, [](auto& w) { w.setGlideDuration(250); },
                   {"glideDuration=250"}},
        ChangeCase{"NegativeGlideDurationIsZero", [](auto& w) { w.setGlideDuration(250); },
                   [](auto& w) { w.setGlideDuration(-5); }, {"glideDuration=0"}},
        ChangeCase{"SameGlideDurationIsQuiet", kNothing, [](auto& w) { w.setGlideDuration(-5); }, {}},
        // A glide reports the value set once, when it is set; its frames come later.
        ChangeCase{"GlidingValueOnceWhenSet", kGlide, [](auto& w) { w.setValue(42.5); }, {"value=42.5"}},
        ChangeCase{"GlidingValueBeyondTheMaximumReportsTheMaximum", kGlide, [](auto& w) { w.setValue(500); },
                   {"value=120"}},
        ChangeCase{"GlidingToTheSameTargetIsQuiet", [](auto& w) { kGlide(w); w.setValue(40); },
                   [](auto& w) { w.setValue(40); }, {}},
        ChangeCase{"GlidingValueToWhereTheNeedleIsIsQuiet", kGlide, [](auto& w) { w.setValue(0); }, {}},
        ChangeCase{"AWriteThroughTheMeterEndsAGlide", [](auto& w) { kGlide(w); w.setValue(40); },
                   [](auto& w) { w.meter().SetValue(-10); }, {"value=-10"}},
        ChangeCase{"NaNLeavesAGlideGoing", [](auto& w) { kGlide(w); w.setValue(40); },
                   [](auto& w) { w.setValue(std::nan("")); }, {}},
        ChangeCase{"AnInfiniteValueJumpsToTheMaximum", [](auto& w) { kGlide(w); w.setValue(40); },
                   [](auto& w) { w.setValue(HUGE_VAL); }, {"value=120"}},
        ChangeCase{"RepaintAloneIsQuiet", kNothing, [](auto& w) { w.meter().SetColorBakG(clYellow); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(WidgetSlots, ASliderMovesTheMeter)
{
    TorvaneMeterWidget widget;
    DemoSettings(widget.meter());
    QSlider slider(Qt::Horizontal);
    // Lies inside the meter's -120 to 120, so no slider position is clamped on its way to the
    // meter.
    slider.setRange(-100, 100);
    // The signal's int converts implicitly to the slot's number type. Both objects live in one
    // thread, so the slot runs inside slider.setValue() and the checks below need no waiting.
    ASSERT_TRUE(QObject::connect(&slider, &QSlider::valueChanged, &widget, &TorvaneMeterWidget::setValue));
    QSignalSpy changes(&widget, &TorvaneMeterWidget::valueChanged);
    // QSlider emits only on a change: it stands at 0 after setRange, so 35 and then -100 each give
    // one signal.
    slider.setValue(35);
    EXPECT_EQ(widget.value(), 35);
    slider.setValue(-100);
    // Reads the meter rather than the widget: no glide duration is set here, so the needle has to
    // be at the value at once.
    EXPECT_EQ(widget.meter().Value(), -100);
    // Stops the test on a wrong count, before at(1) could index past the end of the list.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).toDouble(), -100);
}

// A slot that writes the meter again gets the signals of its own write, once each, and
// the first write's signal is not repeated.
TEST(WidgetSlots, ASlotWritingAgainGetsOneSignalPerChange)
{
    TorvaneMeterWidget widget;
    DemoSettings(widget.meter());
    int calls = 0;  // bounded, so that a repeated signal fails the test instead of recursing
    // Connected before the recorder's spies, and Qt calls slots in the order of connection, so
    // this one runs before the spy sees the same signal. The recorder's sorting by property keeps
    // that from affecting the expected list.
    QObject::connect(&widget, &TorvaneMeterWidget::valueChanged, &widget, [&widget, &calls](double value) {
        // The first three calls write and a fourth returns; the expected run makes one call.
        if (++calls > 3)
            return;
        // QString::number gives "80" for 80.0, which differs from the caption "kPa" and so counts
        // as one change.
        widget.setCaption(QString::number(value));
        // Moves the high threshold from 50 to 80, which stays above the low one at -20 and below
        // the maximum of 120, so no other property is pulled along.
        widget.meter().SetThresholdHigh(value);
    });
    const ChangeRecorder recorder(widget);
    widget.setValue(80);
    // The caption comes last although the slot writes it before the threshold, because the list
    // follows the order of the properties.
    EXPECT_EQ(recorder.Changes(), (std::vector<std::string>{"value=80", "thresholdHigh=80", "caption=80"}));
}

}  // namespace

}  // namespace torvane
