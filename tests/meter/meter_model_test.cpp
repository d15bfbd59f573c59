// The model on its own: a listener hears each effective write once, with the aspects it
// touched, and nothing of a write that stores what was there; the limit events come
// before the listener; a listener may remove itself while it is told.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "torvane/meter/model/meter_model.h"

namespace torvane {

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Indexed by the numeric value of TMeterAspect, so the order must follow the enumeration from
// maValue to maLook. A new aspect needs its name at the matching position.
const char* const kAspectNames[] = {"Value",  "ValueSec", "Limits",   "Range", "Face",
                                    "Needle", "Readout",  "Geometry", "Look"};

// Turns a set of aspects into one comparable string. The names come out in enumeration order,
// whatever order the model added them in, so a set of maLimits and maValue reads "Value+Limits".
// An empty set reads "nothing", which keeps a notification without aspects distinct from no
// notification at all.
std::string AspectsText(TMeterAspects aspects)
{
    std::string text;
    for (int a = maValue; a <= maLook; ++a)
        if (aspects.Contains(static_cast<TMeterAspect>(a)))
            text += (text.empty() ? "" : "+") + std::string(kAspectNames[a]);
    return text.empty() ? "nothing" : text;
}

// Counts the notifications per aspect and keeps them in order.
class TListenerLog {
public:
    // The registered lambda holds this object's address, so a log has to stay where it was
    // constructed for as long as it listens.
    explicit TListenerLog(TMeterModel& model) : FModel(model)
    {
        FId = model.AddListener([this](TMeterAspects changed) { Heard.push_back(AspectsText(changed)); });
    }
    // Unregisters through the stored reference, so the model must outlive the log. The tests
    // declare the model first, and reverse destruction order then does the rest.
    ~TListenerLog() { FModel.RemoveListener(FId); }
    std::vector<std::string> Heard;

private:
    TMeterModel& FModel;
    int FId = 0;
};

struct NotifyCase {
    const char* name;
    // May make several writes in a row; the expected list then covers the whole sequence.
    std::function<void(TMeterModel&)> write;
    // What the listener hears, one entry per notification.
    std::vector<std::string> heard;
};

void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.name; }

class ModelNotification : public ::testing::TestWithParam<NotifyCase> {};

// The rows show where the comparison happens. With 50 stored, SetValue(500) stores the maximum of
// 100, and SetValue(600) is heard again although it ends at 100 too, since 600 differs from the
// stored 100. SetMeterDecPlaces(7) over a stored 4 stays silent, because there the clamped result
// counts. Lowering the maximum to 40 drags the value along and is still one notification.
TEST_P(ModelNotification, OnceForAnEffectiveWriteAndNeverForOneThatChangesNothing)
{
    TMeterModel model;
    // The maximum has to be raised before the value is written: under the default maximum of 1,
    // the 50 would be clamped.
    model.SetMeterMaxValue(100);
    model.SetThresholdHigh(80);
    model.SetThresholdLow(20);
    model.SetValue(50);
    // Attached after the preparation, so the log holds just what the row's write causes.
    TListenerLog log(model);
    GetParam().write(model);
    EXPECT_EQ(log.Heard, GetParam().heard);
}

// Defined ahead of the table because the rows copy it during static initialization, which runs in
// order of definition within a file.
const std::vector<std::string> kNothing;

// clang-format off
const NotifyCase kNotifyCases[] = {
    {"ValueMoves",            [](TMeterModel& m) { m.SetValue(60); },            {"Value+Limits"}},
    {"ValueUnchanged",        [](TMeterModel& m) { m.SetValue(50); },            kNothing},
    {"ValueNaN",              [](TMeterModel& m) { m.SetValue(NaN); },           kNothing},
    {"ValueClampedTwice",     [](TMeterModel& m) { m.SetValue(500); m.SetValue(600); },
                              {"Value+Limits", "Value+Limits"}},
    {"ValueSecHidden",        [](TMeterModel& m) { m.SetValueSec(30); },         {"ValueSec+Limits"}},
    {"MaximumMovesValue",     [](TMeterModel& m) { m.SetMeterMaxValue(40); },    {"Value+ValueSec+Limits+Range"}},
    {"MaximumUnchanged",      [](TMeterModel& m) { m.SetMeterMaxValue(100); },   kNothing},
    {"ThresholdHigh",         [](TMeterModel& m) { m.SetThresholdHigh(70); },    {"Limits+Range"}},
    {"LogarithmicRefused",    [](TMeterModel& m) { m.SetLogarithmic(true); },    kNothing},
    {"Colour",                [](TMeterModel& m) { m.SetColorBakG(clRed); },     {"Face"}},
    {"ColourUnchanged",       [](TMeterModel& m) { m.SetColorBakG(clWhite); },   kNothing},
    {"CaptionTwice",          [](TMeterModel& m) { m.SetCaption("V"); m.SetCaption("V"); }, {"Face"}},
    {"DecPlacesClampedToSame",[](TMeterModel& m) { m.SetMeterDecPlaces(4); m.SetMeterDecPlaces(7); }, {"Face"}},
    {"ScaleBkWidthNaNOverZero", [](TMeterModel& m) { m.SetScaleBkWidth(NaN); }, kNothing},
    {"Layout",                [](TMeterModel& m) { m.SetMeterLayout(mlCirc270); }, {"Geometry"}},
    {"SizeTwice",             [](TMeterModel& m) { m.SetSize(305, 217); m.SetSize(305, 217); }, {"Geometry"}},
    {"NewSize",               [](TMeterModel& m) { m.SetSize(305, 217); },      {"Geometry"}},
    {"Rim",                   [](TMeterModel& m) { m.SetRimTop(12); },          {"Look"}},
    {"NeedleInPlace",         [](TMeterModel& m) { m.NeedleLayout().SetHeadSize(25); }, {"Needle"}},
    {"NeedleInPlaceUnchanged",[](TMeterModel& m) { m.NeedleLayout().SetHeadSize(20); }, kNothing},
    {"ReadoutInPlace",        [](TMeterModel& m) { m.Readout().SetVisible(true); }, {"Readout"}},
    {"MissingBackground",     [](TMeterModel& m) { m.SetBackGroundImg("no-such-file.bmp"); }, kNothing},
    {"LoadingStoresQuietly",  [](TMeterModel& m) { m.SetLoading(true); m.SetValue(70); m.SetMeterMinValue(10); },
                              kNothing},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Writes, ModelNotification, ::testing::ValuesIn(kNotifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelNotification, EndLoadingClampsTheValueAndReportsEverythingOnce)
{
    TMeterModel model;
    // Listening starts before loading does, so a notification sent too early would show up as an
    // extra entry.
    TListenerLog log(model);
    model.SetLoading(true);
    // The default maximum is 1, yet 5 is kept while loading, because the limits may still be read
    // after the value. EndLoading then brings the value down to 1.
    model.SetValue(5);
    EXPECT_EQ(model.Value(), 5);
    model.EndLoading();
    EXPECT_FALSE(model.Loading());
    EXPECT_EQ(model.Value(), 1);
    ASSERT_EQ(log.Heard.size(), 1u);
    EXPECT_EQ(log.Heard[0], "Value+ValueSec+Limits+Range+Face+Needle+Readout+Geometry+Look");
}

// The events see the new value and lamps, before any listener draws them.
TEST(ModelNotification, LimitEventsComeBeforeTheListenerAndNameTheEventSender)
{
    TMeterModel model;
    TObject sender;
    // The model passes this object to its events in place of itself, which lets an owner appear as
    // the sender.
    model.SetEventSender(&sender);
    std::vector<std::string> order;
    model.OnOverFlow = [&](TObject* s) { order.push_back(s == &sender ? "OnOverFlow" : "wrong sender"); };
    model.OnNormalRange = [&](TObject*) { order.push_back("OnNormalRange"); };
    model.OnUnderFlow = [&](TObject*) { order.push_back("OnUnderFlow"); };
    TListenerLog log(model);
    // Reads the lamp from inside the notification: "high lit" proves that the limit state was
    // already updated when the listener was told.
    model.AddListener([&](TMeterAspects) { order.push_back(model.LimWatchHighAct() ? "heard, high lit" : "heard"); });
    // With the default thresholds 0 and 1, writing 1 reaches the high one and raises OnOverFlow.
    // The 0.5 that follows lies between them and raises OnNormalRange, so OnUnderFlow must not
    // appear in the order.
    model.SetValue(1);
    model.SetValue(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"OnOverFlow", "heard, high lit", "OnNormalRange", "heard"}));
}

TEST(ModelNotification, AListenerRemovedWhileToldHearsNoMoreAndTheOthersStillDo)
{
    TMeterModel model;
    int first = 0, second = 0;
    // Declared before the lambda and captured by reference, because AddListener returns the id
    // only after the lambda has been built.
    int firstId = 0;
    firstId = model.AddListener([&](TMeterAspects) {
        ++first;
        model.RemoveListener(firstId);
    });
    model.AddListener([&](TMeterAspects) { ++second; });
    // Both listeners hear this write although the first removes itself halfway through, so a
    // removal must not make the model skip the next listener. The second write reaches only the
    // one that is left, giving counts of 1 and 2.
    model.SetValue(0.25);
    model.SetValue(0.75);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace

}  // namespace torvane
