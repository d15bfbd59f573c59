// torvane --glide: the option, drops that glide on a clock of the test's own, the
// right-button drag that takes over, and the application loop's frames that step it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "demo/command_line.h"
#include "demo/value_lines.h"
#include "form1_fixture.h"
#include "torvane/host/controls/shift_state.h"

namespace torvane {

namespace {

struct GlideArgsCase {
    const char* name;
    std::vector<std::string> args;
    int glideMs;
    const char* error;  // nullptr: accepted
};

void PrintTo(const GlideArgsCase& c, std::ostream* os)
{
    *os << c.name << ":";
    for (const auto& a : c.args)
        *os << " '" << a << "'";
}

class GlideOption : public ::testing::TestWithParam<GlideArgsCase> {};

TEST_P(GlideOption, TakesWholeMillisecondsUpToTenSeconds)
{
    const GlideArgsCase& c = GetParam();
    if (!c.error) {
        EXPECT_EQ(ParseCommandLine(c.args).GlideMs, c.glideMs);
        return;
    }
    try {
        ParseCommandLine(c.args);
        FAIL() << "accepted";
    } catch (const EUsageError& e) {
        EXPECT_EQ(e.Message(), c.error);
    }
}

// clang-format off
const GlideArgsCase kGlideArgs[] = {
    {"NotGiven",        {},                               0,     nullptr},
    {"Zero",            {"--glide", "0"},                 0,     nullptr},
    {"Quarter",         {"--glide", "250", "--zoom", "2"}, 250,  nullptr},
    {"Longest",         {"--glide", "10000"},             10000, nullptr},
    {"BeyondTheLongest", {"--glide", "10001"},            0, "--glide needs a time in milliseconds from 0 to 10000, not '10001'"},
    {"Negative",        {"--glide", "-5"},                0, "--glide needs a time in milliseconds from 0 to 10000, not '-5'"},
    {"Fraction",        {"--glide", "2.5"},               0, "--glide needs a time in milliseconds from 0 to 10000, not '2.5'"},
    {"Word",            {"--glide", "slow"},              0, "--glide needs a time in milliseconds from 0 to 10000, not 'slow'"},
    {"Empty",           {"--glide", ""},                  0, "--glide needs a time in milliseconds from 0 to 10000, not ''"},
    {"Huge",            {"--glide", "99999999999999"},    0, "--glide needs a time in milliseconds from 0 to 10000, not '99999999999999'"},
    {"WithoutTime",     {"--glide"},                      0, "--glide needs a time in milliseconds from 0 to 10000"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Args, GlideOption, ::testing::ValuesIn(kGlideArgs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlideOption, IsInTheHelp)
{
    EXPECT_NE(UsageText().find("[--glide MS]"), std::string::npos);
    EXPECT_NE(UsageText().find("  --glide MS "), std::string::npos);
}

// The main form with a glide of 300 ms on a clock the test moves.
class Form1GlideTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        form->GlideClock = [this] { return now; };
        form->Glider().SetDuration(300);
        meter->OnOverFlow = [this](TObject*) { events.push_back("OnOverFlow@" + std::to_string(meter->Value())); };
    }

    void Drop(TLabel* label)
    {
        ASSERT_NE(label, nullptr);
        meter->OnDragDrop(meter, label, 150, 100);
    }

    // Steps once per 16 ms frame while the glide goes on; the values the meter stored.
    std::vector<double> StepToTheEnd()
    {
        std::vector<double> values;
        for (int frame = 0; frame < 1000; ++frame) {
            now += 16;
            const bool more = form->Glider().Step();
            values.push_back(meter->Value());
            if (!more)
                break;
        }
        return values;
    }

    std::int64_t now = 50000;
    std::vector<std::string> events;
};

TEST_F(Form1GlideTest, ADropGlidesOntoTheNumberAndLightsTheLampOnceAtTheCrossing)
{
    Drop(LabelCaptioned("100"));
    EXPECT_EQ(meter->Value(), 0) << "nothing is written before the first frame";
    EXPECT_TRUE(form->Glider().Gliding());

    const std::vector<double> values = StepToTheEnd();
    ASSERT_GE(values.size(), 18u) << "300 ms at 16 ms a frame";
    EXPECT_EQ(values.back(), 100);
    EXPECT_LT(values.front(), 100);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_TRUE(meter->LimWatchHighAct());
    EXPECT_FALSE(form->Glider().Gliding());
    // OnOverFlow fires for each write at or above 50, the first at the first such value.
    ASSERT_FALSE(events.empty());
    std::size_t first = 0;
    while (values[first] < 50)
        ++first;
    EXPECT_EQ(events.front(), "OnOverFlow@" + std::to_string(values[first]));
    EXPECT_EQ(events.size(), values.size() - first);
}

TEST_F(Form1GlideTest, ADropOnTheWayTurnsBackFromWhereTheNeedleIs)
{
    Drop(LabelCaptioned("100"));
    for (int i = 0; i < 6; ++i) {
        now += 16;
        form->Glider().Step();
    }
    const double shown = meter->Value();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);
    Drop(LabelCaptioned("-66"));
    EXPECT_EQ(meter->Value(), shown);
    form->Glider().Step();
    EXPECT_EQ(meter->Value(), shown) << "the new glide starts where the needle stands";
    const std::vector<double> values = StepToTheEnd();
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_EQ(values.back(), -66);
    EXPECT_TRUE(meter->LimWatchLowAct());
}

// The hand leads: a right-button drag moves the needle at once and ends the glide there.
TEST_F(Form1GlideTest, ARightButtonDragTakesOverFromAGlide)
{
    Drop(LabelCaptioned("100"));
    now += 16;
    form->Glider().Step();
    meter->OnMouseMoveInMeter(meter, true, TShiftState{ssRight}, 25.5);
    EXPECT_EQ(meter->Value(), 25.5);
    EXPECT_FALSE(form->Glider().Gliding());
    now += 16;
    EXPECT_FALSE(form->Glider().Step());
    EXPECT_EQ(meter->Value(), 25.5);
}

// Numbers read by --values glide as dropped ones do; Name=Value lines are written at once.
TEST_F(Form1GlideTest, NumbersOfTheValueLinesGlide)
{
    TValueLines lines(
        *meter, [](const std::string&) {}, [this](double value) { form->Glider().MoveTo(value); });
    lines.Feed("80\n");
    EXPECT_EQ(meter->Value(), 0) << "nothing is written before the first frame";
    EXPECT_EQ(StepToTheEnd().back(), 80);
    lines.Feed("MeterMaxValue=90\n");
    EXPECT_EQ(meter->MeterMaxValue(), 90);
}

TEST_F(Form1GlideTest, WithoutADurationADropIsWrittenAtOnce)
{
    form->Glider().SetDuration(0);
    Drop(LabelCaptioned("45"));
    EXPECT_EQ(meter->Value(), 45);
    EXPECT_FALSE(form->Glider().Gliding());
}

// The application's loop over SDL's dummy display: a handler that leaves Done False is
// called again frame after frame without any input.
TEST_F(Form1Test, OnIdleLeftUndoneRunsAgainWithoutInput)
{
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    int calls = 0;
    Application.OnIdle = [&](TObject* sender, bool& done) {
        EXPECT_EQ(sender, &Application);
        EXPECT_TRUE(done) << "Done is True on entry";
        done = ++calls >= 5;
        if (done)
            Application.Terminate();
    };
    Application.Initialize();
    Application.Run();
    Application.OnIdle = nullptr;
    Form1 = nullptr;  // Run freed the forms
    EXPECT_EQ(calls, 5);
}

}  // namespace

}  // namespace torvane
