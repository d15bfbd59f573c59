// OnBeforeDrawScaleLabel: what the handler is given, what the meter makes of the text it
// leaves, and how its canvas changes and exceptions carry through the repaint.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "torvane/host/graphics/canvas.h"
#include "tests/meter/paint_dial_fixture.h"

namespace torvane {

namespace {

// One call of the handler, kept for checks after the Paint. The text is a copy, since the handler
// gets the label by reference and may change it.
struct LabelCall {
    std::string text;
    int chartX;
    int chartY;
};

// The top-left corner of a recorded TextOut line.
TPoint TextOutCorner(const std::string& line)
{
    // Parsing stops before the opening quote: from a line such as TextOut 152 81 "Volt" the
    // numbers 152 and 81 remain.
    const auto args = LineArguments(line.substr(0, line.find('"')));
    return {args.at(0), args.at(1)};
}

TEST(PaintDialLabels, TheHandlerGetsEachLabelWithTheCornerItWouldBeDrawnAt)
{
    auto meter = MakeDemoDialMeter();
    // The run without a handler supplies the expected texts and corners. DialTrace can be repeated
    // on one meter because its scope takes the recorder and hook off again.
    const TScaleParts plain = SplitScale(DialTrace(*meter));
    std::vector<LabelCall> calls;
    meter->OnBeforeDrawScaleLabel = [&](TObject* sender, TCanvas& canvas, std::string& text, int x, int y) {
        EXPECT_EQ(sender, meter.get());
        EXPECT_NE(&canvas, &meter->Canvas());
        // A failed ASSERT leaves just this lambda. The Paint goes on, but the call is not stored
        // and the count of five below fails.
        ASSERT_NE(canvas.Surface(), nullptr);
        EXPECT_EQ(canvas.Surface()->Width(), 305);
        // Pen, brush and font are already those of the scale when a label is offered: the clear
        // brush keeps the text from painting a box, and the font is the one the label is drawn in.
        EXPECT_EQ(canvas.Pen().Color(), clNavy);
        EXPECT_EQ(canvas.Brush().Style(), bsClear);
        EXPECT_EQ(canvas.Font(), DemoFormFont());
        calls.push_back({text, x, y});
    };
    const TScaleParts hooked = SplitScale(DialTrace(*meter));
    ASSERT_EQ(calls.size(), 5u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].text, plain.Labels[i]);
        const TPoint corner = TextOutCorner(plain.LabelTextOuts[i]);
        EXPECT_EQ(calls[i].chartX, corner.X) << calls[i].text;
        EXPECT_EQ(calls[i].chartY, corner.Y) << calls[i].text;
    }
    EXPECT_EQ(hooked.LabelTextOuts, plain.LabelTextOuts);
}

TEST(PaintDialLabels, AnEmptiedLabelLeavesItsTickAndDrawsNoText)
{
    auto meter = MakeDemoDialMeter();
    const TScaleParts plain = SplitScale(DialTrace(*meter));
    meter->OnBeforeDrawScaleLabel = [](TObject*, TCanvas&, std::string& text, int, int) {
        if (text == "0.0")
            text.clear();
    };
    const TScaleParts hooked = SplitScale(DialTrace(*meter));
    EXPECT_EQ(hooked.Major, plain.Major);
    // Labels come from TextOut lines, so an empty text that was still written would appear here as
    // "" between "-50.0" and "50.0".
    EXPECT_EQ(hooked.Labels, (std::vector<std::string>{"-100.0", "-50.0", "50.0", "100.0"}));
}

// The new text is measured anew and centred on the same point; the corner the handler got
// belongs to the old text.
TEST(PaintDialLabels, ALongerLabelIsCentredOnTheSamePoint)
{
    auto meter = MakeDemoDialMeter();
    const TDialLines plainTrace = DialTrace(*meter);
    const TScaleParts plain = SplitScale(plainTrace);
    LabelCall seen;
    meter->OnBeforeDrawScaleLabel = [&](TObject*, TCanvas&, std::string& text, int x, int y) {
        if (text != "-100.0")
            return;
        seen = {text, x, y};
        text = "-100.0 V low";
    };
    const TDialLines trace = DialTrace(*meter);
    const TScaleParts hooked = SplitScale(trace);
    ASSERT_EQ(hooked.Labels.size(), 5u);
    EXPECT_EQ(hooked.Labels[0], "-100.0 V low");

    const TPoint oldCorner = TextOutCorner(plain.LabelTextOuts[0]);
    EXPECT_EQ(seen.chartX, oldCorner.X);
    EXPECT_EQ(seen.chartY, oldCorner.Y);
    // The centre point is recovered by undoing the integer halving used for placement: with a
    // width of 33, corner + 16 is the point again, and the new corner is that point minus half the
    // new width.
    const int cx = oldCorner.X + Measured(plainTrace, R"(TextWidth "-100.0")") / 2;
    const int cy = oldCorner.Y + Measured(plainTrace, R"(TextHeight "-100.0")") / 2;
    const int w = Measured(trace, R"(TextWidth "-100.0 V low")");
    const int h = Measured(trace, R"(TextHeight "-100.0 V low")");
    ASSERT_GT(w, Measured(plainTrace, R"(TextWidth "-100.0")"));
    EXPECT_EQ(TextOutCorner(hooked.LabelTextOuts[0]), (TPoint{cx - w / 2, cy - h / 2}));
    EXPECT_EQ(std::vector(hooked.LabelTextOuts.begin() + 1, hooked.LabelTextOuts.end()),
              std::vector(plain.LabelTextOuts.begin() + 1, plain.LabelTextOuts.end()));
}

// A font the handler sets stays for the later labels, which are measured in it; the
// caption then takes FontCaption again.
TEST(PaintDialLabels, CanvasChangesOfTheHandlerLastForTheRestOfTheScale)
{
    auto meter = MakeDemoDialMeter();
    int call = 0;
    meter->OnBeforeDrawScaleLabel = [&](TObject*, TCanvas& canvas, std::string&, int, int) {
        // Changed at "-100.0" alone, so the height measured for "-50.0" shows whether the font
        // carried over.
        if (call++ == 0)
            canvas.Font().SetHeight(-24);
    };
    const TDialLines trace = DialTrace(*meter);
    // A separate canvas gives the heights to expect in both fonts. They must differ, or the check
    // of the trace could not tell which font was used.
    TCanvas reference;
    reference.Font().Assign(DemoFormFont());
    const int h13 = reference.TextHeight("-100.0");
    reference.Font().SetHeight(-24);
    const int h24 = reference.TextHeight("-50.0");
    ASSERT_NE(h13, h24);
    EXPECT_EQ(Measured(trace, R"(TextHeight "-50.0")"), h24);
    EXPECT_EQ(SplitScale(trace).Caption.front(), R"(Font.Assign "MS Sans Serif" -13 $FF000008 [])");
}

TEST(PaintDialLabels, AnExceptionFromTheHandlerEndsTheRepaintWithNothingCopied)
{
    auto meter = MakeDemoDialMeter();
    int calls = 0;
    meter->OnBeforeDrawScaleLabel = [&](TObject*, TCanvas&, std::string&, int, int) {
        ++calls;
        throw std::runtime_error("label refused");
    };
    TDialLines control;
    // This recorder sits on the control's own canvas, unlike PaintRecorder in DialTrace, so a copy
    // of the off-screen picture to the control would show up here.
    meter->Canvas().SetRecorder([&](std::string_view line) { control.emplace_back(line); });
    EXPECT_THROW(meter->Paint(), std::runtime_error);
    // control is destroyed before meter, so the recorder that refers to it comes off first.
    meter->Canvas().SetRecorder(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(control.empty());
}

}  // namespace

}  // namespace torvane
