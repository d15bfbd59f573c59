// The meter's own properties: what construction leaves, which writes compare, which
// clamp (and in which order), and how often each write repaints.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "meter_probe.h"

namespace torvane {

namespace {

// These values are a contract: a property that is never written keeps them, so a changed default
// alters meters whose code did not change.
TEST(MeterConstruction, LeavesTheDocumentedDefaults)
{
    TMeter m(nullptr);
    EXPECT_EQ(m.Width(), 297);
    EXPECT_EQ(m.Height(), 209);
    EXPECT_FALSE(m.Antialiased());
    EXPECT_EQ(m.AnchorSize(), 24);
    EXPECT_TRUE(m.AnchorCovered());
    EXPECT_EQ(m.AnchorImage(), "");
    EXPECT_EQ(m.BackGroundImg(), "");
    EXPECT_EQ(m.BkgndFillMode(), bfSimple);
    EXPECT_EQ(m.Caption(), "");
    EXPECT_EQ(m.ColorBakG(), clWhite);
    EXPECT_EQ(m.ColorCover(), clBtnFace);
    EXPECT_EQ(m.ColorScale(), clNavy);
    EXPECT_EQ(m.ColorScheme(), csBWG);
    EXPECT_EQ(m.ColorSclBkLow(), clLime);
    EXPECT_EQ(m.ColorSclBkNorm(), 0x0080FF);
    EXPECT_EQ(m.ColorSclBkHigh(), clRed);
    EXPECT_TRUE(m.FontCaption() == m.Font());
    // Equal content in a separate object: changing one font must not reach the other.
    EXPECT_NE(&m.FontCaption(), &m.Font());
    EXPECT_EQ(m.FrameStyle(), fsRaised);
    EXPECT_TRUE(m.LimWatchHighOn());
    EXPECT_TRUE(m.LimWatchLowOn());
    EXPECT_EQ(m.LimWatchActColor(), clRed);
    EXPECT_EQ(m.LimWatchPsvColor(), clGray);
    EXPECT_FALSE(m.Logarithmic());
    EXPECT_EQ(m.ThresholdLow(), 0.0);
    EXPECT_EQ(m.ThresholdHigh(), 1.0);
    EXPECT_EQ(m.MeterMinValue(), 0.0);
    EXPECT_EQ(m.MeterMaxValue(), 1.0);
    EXPECT_EQ(m.MeterDecPlaces(), 1);
    EXPECT_EQ(m.MeterNrTicks(), 3);
    EXPECT_EQ(m.MeterLayout(), mlCirc90);
    EXPECT_TRUE(m.MeterShortTicks());
    EXPECT_TRUE(m.MeterScaleLine());
    EXPECT_EQ(m.RimBottom(), 10);
    EXPECT_EQ(m.RimTop(), 8);
    EXPECT_EQ(m.RimSide(), 10);
    EXPECT_EQ(m.ScaleBkWidth(), 0.0);
    EXPECT_FALSE(m.ScaleBkVisible());
    EXPECT_TRUE(m.ScaleVisible());
    EXPECT_EQ(m.Value(), 0.0);
    EXPECT_EQ(m.ValueSec(), 0.0);
    EXPECT_FALSE(m.LimWatchHighAct()) << "not evaluated although Value equals ThresholdLow";
    EXPECT_FALSE(m.LimWatchLowAct());
    EXPECT_EQ(m.FrameShadowColor(), clGray);
    EXPECT_EQ(m.FrameLightColor(), clWhite);
    // An unset handler converts to false, so one check covers the whole group.
    EXPECT_FALSE(m.OnMouseMoveInMeter || m.OnOverFlow || m.OnUnderFlow || m.OnNormalRange || m.OnBeforeDrawScaleLabel ||
                 m.OnMeterRendered || m.OnBeforeDrawNeedle);
    // The bitmaps exist from the start with a size of 10 by 10, even though no image has been
    // named.
    for (const TBitmap* b : {&m.BkgndBitmap(), &m.AnchorBitmap(), &m.AnchorMaskBitmap()}) {
        EXPECT_EQ(b->Width(), 10);
        EXPECT_EQ(b->Height(), 10);
    }
}

// The two layouts start out the same except for visibility: the main needle is shown and the
// second one is hidden until asked for.
TEST(MeterConstruction, FillsBothNeedleLayoutsAlike)
{
    TMeter m(nullptr);
    for (const TNeedleLayout* l : {&m.NeedleLayout(), &m.NeedleLayoutSec()}) {
        EXPECT_EQ(l->HeadSize(), 20);
        EXPECT_EQ(l->HeadAngle(), 30);
        EXPECT_EQ(l->HeadMidLeng(), 20);
        EXPECT_EQ(l->Thickness(), 0);
        EXPECT_EQ(l->ColorBody(), clSilver);
        EXPECT_EQ(l->ColorOutline(), clBlack);
        EXPECT_EQ(l->PercentNeedleLength(), 100);
        EXPECT_EQ(l->ShadowDx(), 0);
        EXPECT_EQ(l->ShadowDy(), 0);
        EXPECT_EQ(l->ShadowColor(), clGray);
        // The handler is already bound after construction; without it, a write to a layout would
        // not repaint the meter.
        EXPECT_TRUE(l->OnChange);
    }
    EXPECT_TRUE(m.NeedleLayout().Visible());
    EXPECT_FALSE(m.NeedleLayoutSec().Visible());
}

TEST(MeterConstruction, TheCaptionFontCopiesTheFontOfThatMoment)
{
    TMeter m(nullptr);
    m.Font().SetHeight(-20);
    EXPECT_EQ(m.FontCaption().Height(), -11) << "a copy, not a link";
}

// The 20, 30 and 100 seen in a meter's layouts are therefore filled in by the meter, not by the
// layout's own constructor. A layout built on its own has a needle length of 0 percent and is
// invisible until its settings are written.
TEST(MeterConstruction, AFreshNeedleLayoutHoldsZeros)
{
    TNeedleLayout l;
    EXPECT_EQ(l.HeadSize(), 0);
    EXPECT_EQ(l.PercentNeedleLength(), 0);
    EXPECT_EQ(l.ColorBody(), clBlack);
    EXPECT_FALSE(l.Visible());
    EXPECT_FALSE(l.OnChange);
}

// Each write is made twice: the first with a value that differs from the stored one, the
// second with the same value again. Every repaint must already show the new value: the
// check runs inside the repaint, in the meter's last hook before the frame.
struct WriteCase {
    const char* name;
    std::function<void(TMeter&)> write;
    // Tells whether the meter holds the written value. It is called after the write and also from
    // inside the repaint.
    std::function<bool(const TMeter&)> stored;
    int secondPaints;  // 0: compares first; 1: repaints without comparing
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class PropertyWrites : public ::testing::TestWithParam<WriteCase> {};

// Two things can go wrong in a setter: repainting before the new value is stored, which leaves the
// old picture on screen, and repainting when nothing changed. The first write checks the former by
// reading the property during the repaint, the second write checks the latter by counting.
TEST_P(PropertyWrites, RepaintOnceAndCompareAsDocumented)
{
    const WriteCase& c = GetParam();
    TMeter meter(nullptr);
    // Attached after construction, so whatever the constructor draws is not counted. It takes over
    // the canvas recorder and the three limit events, but leaves OnMeterRendered free for the
    // check below.
    TMeterProbe probe(meter);
    std::vector<bool> paintedStored;
    // Collects one entry per rendering, so the vector shows both how often the hook ran and
    // whether the property was up to date each time.
    meter.OnMeterRendered = [&](TObject*, TCanvas&) { paintedStored.push_back(c.stored(meter)); };
    c.write(meter);
    EXPECT_TRUE(c.stored(meter));
    // Comparing the whole log, not just the number of paints, also proves that the write raised no
    // limit event.
    EXPECT_EQ(probe.Log, std::vector<std::string>{"paint"});
    EXPECT_EQ(paintedStored, std::vector<bool>{true}) << "the repaint must draw the value just written";
    probe.Clear();
    paintedStored.clear();
    c.write(meter);
    EXPECT_TRUE(c.stored(meter));
    EXPECT_EQ(probe.Paints(), c.secondPaints);
    // Builds that many entries of true. For a setter that compares first the count is 0, so the
    // vector is empty and the hook must not have run at all.
    EXPECT_EQ(paintedStored, std::vector<bool>(c.secondPaints, true));
}

// A write of a needle layout's property reaches the meter through the layout's change handler.
// clang-format off
#define NEEDLE(layout, prop, v)                                                                                \
    WriteCase                                                                                                   \
    {                                                                                                           \
        #layout "_" #prop, [](TMeter& m) { m.layout().Set##prop(v); },                                         \
            [](const TMeter& m) { return m.layout().prop() == (v); }, 0                                         \
    }
// clang-format on

// clang-format off
#define WRITE(prop, v, same)                                                                                    \
    WriteCase                                                                                                   \
    {                                                                                                           \
        #prop, [](TMeter& m) { m.Set##prop(v); }, [](const TMeter& m) { return m.prop() == (v); }, same         \
    }
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyWrites,
    ::testing::Values(WRITE(AnchorSize, 30, 0), WRITE(AnchorCovered, false, 0), WRITE(BkgndFillMode, bfTile, 1),
                      WRITE(Caption, std::string("Volts"), 1), WRITE(ColorBakG, clRed, 0),
                      WRITE(ColorCover, clRed, 0), WRITE(ColorScale, clRed, 0), WRITE(ColorScheme, csSystem, 0),
                      WRITE(ColorSclBkLow, clRed, 0), WRITE(ColorSclBkNorm, clRed, 0),
                      WRITE(ColorSclBkHigh, clLime, 0), WRITE(FrameStyle, fsEngraved, 0),
                      WRITE(LimWatchHighOn, false, 0), WRITE(LimWatchLowOn, false, 0),
                      WRITE(LimWatchActColor, clLime, 0), WRITE(LimWatchPsvColor, clLime, 0),
                      WRITE(MeterDecPlaces, 3, 0), WRITE(MeterNrTicks, 10, 0), WRITE(MeterLayout, mlCirc360, 0),
                      WRITE(MeterShortTicks, false, 0), WRITE(MeterScaleLine, false, 0), WRITE(RimBottom, -4, 0),
                      WRITE(RimTop, 30, 0), WRITE(RimSide, 0, 0), WRITE(ScaleBkWidth, 8.0, 1),
                      WRITE(ScaleBkVisible, true, 1), WRITE(ScaleVisible, false, 1),
                      // Writing the stored value repaints for these three as well.
                      WRITE(BkgndFillMode, bfSimple, 1), WRITE(ScaleBkVisible, false, 1),
                      WRITE(ScaleVisible, true, 1),
                      NEEDLE(NeedleLayout, HeadSize, 25), NEEDLE(NeedleLayout, HeadAngle, 45),
                      NEEDLE(NeedleLayout, HeadMidLeng, 12), NEEDLE(NeedleLayout, Thickness, 3),
                      NEEDLE(NeedleLayout, ColorBody, clRed), NEEDLE(NeedleLayout, ColorOutline, clRed),
                      NEEDLE(NeedleLayout, PercentNeedleLength, 60), NEEDLE(NeedleLayout, ShadowDx, 2),
                      NEEDLE(NeedleLayout, ShadowDy, -2), NEEDLE(NeedleLayout, ShadowColor, clRed),
                      NEEDLE(NeedleLayout, Visible, false), NEEDLE(NeedleLayoutSec, HeadSize, 25),
                      NEEDLE(NeedleLayoutSec, Visible, true)),
    [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });
// clang-format on

#undef WRITE
#undef NEEDLE

struct ClampCase {
    const char* name;
    std::function<void(TMeter&)> write;
    // Returns double for integer properties too, which lets one table hold both kinds. The
    // integers used are small enough to convert exactly.
    std::function<double(const TMeter&)> read;
    double stored;
    // The number of repaints tells the two orders of clamping and comparing apart, which the
    // stored value alone cannot do.
    int paints;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ClampedWrites : public ::testing::TestWithParam<ClampCase> {};

// The preparation puts each property at the edge of its range, because only there do the two
// orders differ. SetMeterDecPlaces(7) over 4 compares 7 with 4, sees a difference, stores 4 and
// repaints. SetHeadAngle(200) over 180 first becomes 180, finds it already stored and does
// nothing.
TEST_P(ClampedWrites, StoreTheClampedValue)
{
    const ClampCase& c = GetParam();
    TMeter meter(nullptr);
    meter.SetMeterDecPlaces(4);
    meter.SetMeterNrTicks(21);
    meter.NeedleLayout().SetHeadAngle(180);
    meter.NeedleLayout().SetPercentNeedleLength(0);
    // Created only after the preparation, whose own repaints would otherwise be added to the
    // count.
    TMeterProbe probe(meter);
    c.write(meter);
    EXPECT_EQ(c.read(meter), c.stored);
    EXPECT_EQ(probe.Paints(), c.paints);
}

// Builds the write for a table row. The argument is captured by value, since the lambda runs long
// after this function has returned. The helpers below work the same way.
auto DecPlaces(int v)
{
    return [v](TMeter& m) { m.SetMeterDecPlaces(v); };
}
auto NrTicks(int v)
{
    return [v](TMeter& m) { m.SetMeterNrTicks(v); };
}
auto HeadAngle(int v)
{
    return [v](TMeter& m) { m.NeedleLayout().SetHeadAngle(v); };
}
// Goes through the layout and not through a setter of the meter, so the row also depends on the
// layout's change handler to cause the repaint.
auto Percent(int v)
{
    return [v](TMeter& m) { m.NeedleLayout().SetPercentNeedleLength(v); };
}
// Takes a double so that a row can pass NaN, which has to end up as 0 and not as a stored NaN.
auto BkWidth(double v)
{
    return [v](TMeter& m) { m.SetScaleBkWidth(v); };
}
double ReadDecPlaces(const TMeter& m) { return m.MeterDecPlaces(); }
double ReadNrTicks(const TMeter& m) { return m.MeterNrTicks(); }
double ReadHeadAngle(const TMeter& m) { return m.NeedleLayout().HeadAngle(); }
double ReadPercent(const TMeter& m) { return m.NeedleLayout().PercentNeedleLength(); }
double ReadBkWidth(const TMeter& m) { return m.ScaleBkWidth(); }

// Stored beforehand: MeterDecPlaces 4, MeterNrTicks 21, HeadAngle 180, PercentNeedleLength 0.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ClampedWrites,
    ::testing::Values(
        // The meter compares the unclamped value, then clamps.
        ClampCase{"DecPlacesAboveFourOverFourRepaints", DecPlaces(7), ReadDecPlaces, 4, 1},
        ClampCase{"DecPlacesFourOverFourDoesNothing", DecPlaces(4), ReadDecPlaces, 4, 0},
        ClampCase{"DecPlacesNegativeGivesZero", DecPlaces(-2), ReadDecPlaces, 0, 1},
        ClampCase{"NrTicksOneGivesTwo", NrTicks(1), ReadNrTicks, 2, 1},
        ClampCase{"NrTicksTwentyTwoOverTwentyOneRepaints", NrTicks(22), ReadNrTicks, 21, 1},
        ClampCase{"NrTicksSameDoesNothing", NrTicks(21), ReadNrTicks, 21, 0},
        // The needle layout clamps first, then compares.
        ClampCase{"HeadAngleAbove180Over180DoesNothing", HeadAngle(200), ReadHeadAngle, 180, 0},
        ClampCase{"HeadAngleNegativeGivesZero", HeadAngle(-10), ReadHeadAngle, 0, 1},
        ClampCase{"HeadAngleInRange", HeadAngle(45), ReadHeadAngle, 45, 1},
        ClampCase{"PercentNegativeOverZeroDoesNothing", Percent(-5), ReadPercent, 0, 0},
        ClampCase{"PercentAboveHundredGivesHundred", Percent(250), ReadPercent, 100, 1},
        // ScaleBkWidth clamps and always repaints.
        ClampCase{"BkWidthNegativeGivesZeroAndRepaints", BkWidth(-3), ReadBkWidth, 0, 1},
        ClampCase{"BkWidthAboveHundredGivesHundred", BkWidth(150), ReadBkWidth, 100, 1},
        ClampCase{"BkWidthNaNGivesZero", BkWidth(std::numeric_limits<double>::quiet_NaN()), ReadBkWidth, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MeterColorScheme, SetsTheFrameColours)
{
    TMeter m(nullptr);
    // The other scheme has to come first. A fresh meter already uses csBWG and the setter
    // compares, so starting with csBWG would change nothing and prove nothing.
    m.SetColorScheme(csSystem);
    EXPECT_EQ(m.FrameShadowColor(), clBtnShadow);
    EXPECT_EQ(m.FrameLightColor(), clBtnHighlight);
    // Going back must restore both colours, which shows that they follow the scheme and are not
    // set just once at construction.
    m.SetColorScheme(csBWG);
    EXPECT_EQ(m.FrameShadowColor(), clGray);
    EXPECT_EQ(m.FrameLightColor(), clWhite);
}

TEST(MeterFontCaption, AWriteCopiesTheFontAndAnInPlaceChangeDoesNotRepaint)
{
    TMeter m(nullptr);
    TMeterProbe probe(m);
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-13);
    m.SetFontCaption(font);
    EXPECT_EQ(m.FontCaption().Name(), "Arial");
    EXPECT_EQ(m.FontCaption().Height(), -13);
    // The meter keeps its own font object, so the caller's font may change or go out of scope
    // afterwards.
    EXPECT_NE(&m.FontCaption(), &font);
    // The same font again still repaints: two writes give two paints, unlike the colour setters,
    // which compare first.
    m.SetFontCaption(font);
    EXPECT_EQ(probe.Paints(), 2) << "no comparison";
    // The caption font does not notify the meter, so the count stays at 2. Code that changes it in
    // place has to cause the repaint itself, or write the font through SetFontCaption.
    m.FontCaption().SetHeight(-20);
    EXPECT_EQ(probe.Paints(), 2);
}

TEST(MeterNeedleLayouts, AChangeOfEitherLayoutRepaintsTheMeterOnce)
{
    TMeter m(nullptr);
    TMeterProbe probe(m);
    // The first two writes differ from the defaults 20 and 0 and repaint once each. Repeating them
    // stores nothing new, so the total stays at 2.
    m.NeedleLayout().SetHeadSize(25);
    m.NeedleLayoutSec().SetShadowDx(3);
    m.NeedleLayout().SetHeadSize(25);
    m.NeedleLayoutSec().SetShadowDx(3);
    EXPECT_EQ(probe.Paints(), 2);
}

TEST(MeterNeedleLayouts, EverySetterNotifiesOnceAfterStoring)
{
    TNeedleLayout l;
    int calls = 0;
    TObject* sender = nullptr;
    l.OnChange = [&](TObject* s) {
        ++calls;
        sender = s;
    };
    // A fresh layout holds zeros and false, so each write below is a real change. Eleven setters
    // must give eleven calls; a new setter should be added here and the count raised with it.
    l.SetHeadSize(1);
    l.SetHeadAngle(1);
    l.SetHeadMidLeng(1);
    l.SetThickness(1);
    l.SetColorBody(1);
    l.SetColorOutline(1);
    l.SetPercentNeedleLength(1);
    l.SetShadowDx(1);
    l.SetShadowDy(1);
    l.SetShadowColor(1);
    l.SetVisible(true);
    EXPECT_EQ(calls, 11);
    // The sender is the layout itself, which is how a handler shared by several layouts can tell
    // them apart.
    EXPECT_EQ(sender, &l);
}

TEST(MeterNeedleLayouts, AWriteTakesOverTheSettingsAndKeepsTheObjectBound)
{
    TMeter m(nullptr);
    // Held as a reference from before the write, so the test can tell whether the meter kept its
    // object or exchanged it.
    TNeedleLayout& own = m.NeedleLayout();
    // Each setting gets a value that differs from the meter's default, so one that the copy
    // forgets would show up below. A setting added to TNeedleLayout needs a line here and a
    // matching check.
    TNeedleLayout other;
    other.SetHeadSize(30);
    other.SetHeadAngle(60);
    other.SetHeadMidLeng(12);
    other.SetThickness(2);
    other.SetColorBody(clRed);
    other.SetColorOutline(clNavy);
    other.SetPercentNeedleLength(80);
    other.SetShadowDx(2);
    other.SetShadowDy(3);
    other.SetShadowColor(clSilver);
    other.SetVisible(false);
    // The source gets a handler of its own after it has been filled, so that its own set-up is not
    // counted.
    int foreignCalls = 0;
    other.OnChange = [&](TObject*) { ++foreignCalls; };

    TMeterProbe probe(m);
    // Copies the values into the existing layout. References handed out earlier, such as the one
    // above, must keep pointing to the live object.
    m.SetNeedleLayout(other);
    EXPECT_EQ(&m.NeedleLayout(), &own);
    EXPECT_EQ(own.HeadSize(), 30);
    EXPECT_EQ(own.HeadAngle(), 60);
    EXPECT_EQ(own.HeadMidLeng(), 12);
    EXPECT_EQ(own.Thickness(), 2);
    EXPECT_EQ(own.ColorBody(), clRed);
    EXPECT_EQ(own.ColorOutline(), clNavy);
    EXPECT_EQ(own.PercentNeedleLength(), 80);
    EXPECT_EQ(own.ShadowDx(), 2);
    EXPECT_EQ(own.ShadowDy(), 3);
    EXPECT_EQ(own.ShadowColor(), clSilver);
    EXPECT_FALSE(own.Visible());
    // Eleven settings change, but the meter must not redraw in between with a mixture of old and
    // new ones.
    EXPECT_EQ(probe.Paints(), 1) << "one repaint for the whole copy";

    // A change from 30 to 31 has to reach this meter and not the handler of the source. Had the
    // copy taken OnChange along, the paint count would stay at 2 minus one and foreignCalls would
    // rise.
    own.SetHeadSize(31);
    EXPECT_EQ(probe.Paints(), 2) << "still bound to this meter";
    EXPECT_EQ(foreignCalls, 0);

    // The source can be used again for the second layout, which takes the same path and adds one
    // repaint to the two before.
    m.SetNeedleLayoutSec(other);
    EXPECT_EQ(m.NeedleLayoutSec().HeadSize(), 30);
    EXPECT_EQ(probe.Paints(), 3);
}

// Assign accepts a general base type, so the mismatch is found at run time. The exception makes a
// wrong source visible to the caller.
TEST(MeterNeedleLayouts, AssignRefusesOtherClasses)
{
    TNeedleLayout l;
    TComponent c(nullptr);
    EXPECT_THROW(l.Assign(c), EConvertError);
}

}  // namespace

}  // namespace torvane
