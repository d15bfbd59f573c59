// Markers on the scale: tell-tales following the written values (rising, staying,
// reset), what a listener hears, the bound on their number, where they are drawn, and
// the stored collection form of markers with the needle shapes beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/property_access.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

namespace {

// One step of a sequence: a write of Value, a reset, or a write of the tell-tales' own Value.
struct TStep {
    enum TWhat { Write, Reset, Own } What = Write;
    double X = 0;
};

struct TTellTaleCase {
    std::string Name;
    std::vector<TStep> Steps;
    double Peak;    // where the mkPeak marker is after the steps
    double Valley;  // and the mkValley marker
};

void PrintTo(const TTellTaleCase& c, std::ostream* out)
{
    for (const TStep& s : c.Steps)
        *out << (s.What == TStep::Reset ? "reset " : s.What == TStep::Own ? "own " : "") << s.X << "; ";
    *out << "-> peak " << c.Peak << ", valley " << c.Valley;
}

class TellTaleTest : public ::testing::TestWithParam<TTellTaleCase> {};

// On 0..100, starting with Value 0 and both tell-tales at 0; a target marker at 42 never moves.
TEST_P(TellTaleTest, FollowsTheWrittenValues)
{
    const TTellTaleCase& c = GetParam();
    TMeterModel model;
    model.SetMeterMaxValue(100);
    model.SetThresholdHigh(100);
    TMeterMarkers& markers = model.Markers();
    markers.Add().SetKind(mkPeak);
    markers.Add().SetKind(mkValley);
    markers.Add().SetValue(42);
    for (const TStep& s : c.Steps) {
        if (s.What == TStep::Write)
            model.SetValue(s.X);
        else if (s.What == TStep::Reset)
            model.ResetMarkers();
        else
            for (int i = 0; i < 2; ++i)
                markers.Items(i).SetValue(s.X);
    }
    EXPECT_EQ(markers.Items(0).Value(), c.Peak);
    EXPECT_EQ(markers.Items(1).Value(), c.Valley);
    EXPECT_EQ(markers.Items(2).Value(), 42);
}

const TTellTaleCase kTellTaleCases[] = {
    {"Rises", {{TStep::Write, 10}, {TStep::Write, 30}, {TStep::Write, 70}}, 70, 0},
    {"StaysWhenTheValueFalls", {{TStep::Write, 70}, {TStep::Write, 20}, {TStep::Write, 50}}, 70, 0},
    {"ValleyFollowsDown", {{TStep::Write, 60}, {TStep::Reset}, {TStep::Write, 30}, {TStep::Write, 45}}, 60, 30},
    {"ResetPutsBothAtTheValue", {{TStep::Write, 80}, {TStep::Write, 20}, {TStep::Reset}}, 20, 20},
    {"RisesAgainAfterAReset", {{TStep::Write, 80}, {TStep::Write, 20}, {TStep::Reset}, {TStep::Write, 35}}, 35, 20},
    {"OwnValueRestartsTheFollowing", {{TStep::Write, 80}, {TStep::Own, 50}, {TStep::Write, 60}}, 60, 50},
    {"ClampedValueIsFollowed", {{TStep::Write, 250}}, 100, 0},
    {"NotANumberIsNoValue", {{TStep::Write, 30}, {TStep::Write, NAN}}, 30, 0},
};

INSTANTIATE_TEST_SUITE_P(Sequences, TellTaleTest, ::testing::ValuesIn(kTellTaleCases),
                         [](const auto& info) { return info.param.Name; });

// A tell-tale moved by a value write is part of the value's change (a host repaints only
// the changed boxes); a marker's own settings and the list are maMarkers.
TEST(MeterMarkersTest, ListenersHearTellTalesAsValueChanges)
{
    TMeterModel model;
    std::vector<TMeterAspects> heard;
    model.AddListener([&heard](TMeterAspects a) { heard.push_back(a); });
    TMeterMarker& peak = model.Markers().Add();
    peak.SetKind(mkPeak);
    peak.SetColor(clBlue);
    ASSERT_EQ(heard.size(), 3u);
    for (const TMeterAspects& a : heard)
        EXPECT_EQ(a, TMeterAspects{maMarkers});
    heard.clear();
    model.SetValue(0.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (TMeterAspects{maValue, maLimits}));
    EXPECT_EQ(peak.Value(), 0.5);
    heard.clear();
    model.SetValue(0.2);
    model.ResetMarkers();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], TMeterAspects{maMarkers});
    heard.clear();
    model.ResetMarkers();  // nothing moves
    EXPECT_TRUE(heard.empty());
}

// 10,000 items in a description: refused with a message, the markers before stay.
TEST(MeterMarkersTest, TooManyMarkersAreRefusedAndTheOldOnesStay)
{
    TMeter meter(nullptr);
    SetPropertyText(meter, "Markers", "<item Kind = mkValue Value = 0.25 end>");
    ASSERT_EQ(meter.Markers().Count(), 1);
    std::string many = "<";
    for (int i = 0; i < 10000; ++i)
        many += " item Value = 0.5 end";
    many += " >";
    try {
        SetPropertyText(meter, "Markers", many);
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("at most 256 markers"), std::string::npos) << e.Message();
    }
    ASSERT_EQ(meter.Markers().Count(), 1);
    EXPECT_EQ(meter.Markers().Items(0).Value(), 0.25);
    // A bad item refuses the whole collection as well.
    EXPECT_THROW(SetPropertyText(meter, "Markers", "<item Value = 0.5 end item Colour = clRed end>"), Exception);
    EXPECT_EQ(meter.Markers().Count(), 1);
}

bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelWord(x, y) != b.PixelWord(x, y))
                return false;
    return true;
}

// A value repaint that redraws only the changed boxes shows the tell-tales where a whole
// repaint on a new renderer shows them: in their new place, and nothing left in the old.
TEST(MeterMarkersTest, AMovingTellTaleRepaintsAsAWholeRepaintWould)
{
    for (const bool smooth : {false, true}) {
        TMeterModel model;
        model.SetMeterLayout(mlCirc270);
        model.SetMeterMaxValue(100);
        model.SetThresholdHigh(100);
        model.SetAntialiased(smooth);
        model.Markers().Add().SetKind(mkPeak);
        TMeterMarker& valley = model.Markers().Add();
        valley.SetKind(mkValley);
        valley.SetValue(50);
        valley.SetShape(msDot);
        TBitmap shown;
        shown.SetSize(model.Width(), model.Height());
        TMeterRenderer renderer;
        renderer.Paint(model, shown.Canvas());
        for (const double v : {10.0, 40.0, 30.0, 70.0, 90.0, 20.0, 5.0}) {
            model.SetValue(v);
            renderer.Paint(model, shown.Canvas(), {}, {{}, true});
            TBitmap whole;
            TMeterRenderer fresh;
            fresh.RenderTo(model, whole);
            EXPECT_TRUE(SamePixels(shown, whole)) << "value " << v << (smooth ? " smooth" : " aliased");
        }
    }
}

// A meter description in the classic collection form, read and written back.
TEST(MeterMarkersTest, StoredDescriptionsKeepShapesPathsAndMarkers)
{
    const std::string description = R"(object Meter1: TMeter
  Left = 0
  Top = 0
  Width = 240
  Height = 180
  MeterMaxValue = 100.0
  NeedleLayout.Shape = nsPath
  NeedleLayout.Path = 'M 0 -3 C 40 -4 80 -1 100 0 L 0 3 Z'
  NeedleLayout.TailLength = 15
  NeedleLayoutSec.Shape = nsTapered
  NeedleLayoutSec.Thickness = 6
  NeedleLayoutSec.PivotX = -3
  Markers = <
    item
      Kind = mkValue
      Value = 75.0
      Shape = msLine
      Color = clBlue
    end
    item
      Kind = mkPeak
      Placement = mpInside
      Size = 12
    end>
  Value = 40.0
end
)";
    TMeter meter(nullptr);
    ReadStoredDescription(description, meter);
    EXPECT_EQ(meter.NeedleLayout().Shape(), nsPath);
    EXPECT_EQ(meter.NeedleLayout().ParsedPath().Figures.at(0).Segments.size(), 2u);
    EXPECT_EQ(meter.NeedleLayout().TailLength(), 15);
    EXPECT_EQ(meter.NeedleLayoutSec().Shape(), nsTapered);
    EXPECT_EQ(meter.NeedleLayoutSec().PivotX(), -3);
    ASSERT_EQ(meter.Markers().Count(), 2);
    EXPECT_EQ(meter.Markers().Items(0).Shape(), msLine);
    EXPECT_EQ(meter.Markers().Items(0).Color(), clBlue);
    EXPECT_EQ(meter.Markers().Items(1).Kind(), mkPeak);
    EXPECT_EQ(meter.Markers().Items(1).Placement(), mpInside);
    EXPECT_EQ(meter.Markers().Items(1).Size(), 12);

    // Every property read back in the stored syntax and written into a new meter reads
    // back the same.
    TMeter copy(nullptr);
    const std::vector<std::string> paths = {"NeedleLayout.Shape",      "NeedleLayout.Path",
                                            "NeedleLayout.TailLength", "NeedleLayout.Image",
                                            "NeedleLayoutSec.Shape",   "NeedleLayoutSec.PivotX",
                                            "NeedleLayoutSec.PivotY",  "Markers"};
    for (const std::string& path : paths)
        SetPropertyText(copy, path, GetPropertyText(meter, path));
    for (const std::string& path : paths)
        EXPECT_EQ(GetPropertyText(copy, path), GetPropertyText(meter, path)) << path;
    EXPECT_EQ(GetPropertyText(meter, "Markers").substr(0, 60),
              "< item Kind = mkValue Value = 75.0 Shape = msLine Size = 8 C");
}

// A bad path in a description names the line and the position in the path.
TEST(MeterMarkersTest, ABadPathInADescriptionNamesItsPosition)
{
    TMeter meter(nullptr);
    try {
        ReadStoredDescription("object Meter1: TMeter\n  NeedleLayout.Path = 'M 0 0 L 5'\nend\n", meter);
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("position 10"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(meter.NeedleLayout().Path(), "");
}

// Where each shape stands: worked out here from the scale radius and the value's angle.
TEST(MeterMarkersTest, MarkersStandOnTheRimAtTheirValue)
{
    TMeterModel model;
    model.SetSize(300, 240);
    model.SetMeterLayout(mlCirc270);
    model.SetMeterMaxValue(100);
    model.SetThresholdHigh(100);
    model.SetScaleVisible(false);
    model.SetScaleBkVisible(false);
    const struct {
        TMarkerShape Shape;
        TMarkerPlacement Placement;
        double Value;
        TColor Color;
        double From, To;  // the part of the ray (from the rim, outward) the marker covers
    } markers[] = {{msDot, mpInside, 50, clBlue, -1 - 12, -1},
                   {msTriangle, mpOutside, 15, clRed, 1, 1 + 12},
                   {msLine, mpInside, 80, clGreen, -6, 6}};
    for (const auto& m : markers) {
        TMeterMarker& marker = model.Markers().Add();
        marker.SetShape(m.Shape);
        marker.SetPlacement(m.Placement);
        marker.SetValue(m.Value);
        marker.SetColor(m.Color);
        marker.SetSize(12);
    }
    TBitmap picture;
    TMeterRenderer renderer;
    renderer.RenderTo(model, picture);
    const TDialGeometry& g = model.Geometry();
    for (const auto& m : markers) {
        const double theta = static_cast<double>(model.ScaleMap().Angle(m.Value)) * M_PI / 180;
        // The middle of the covered part of the ray, and a point well beyond it.
        const auto at = [&](double fromRim) {
            const double r = g.ScaleRadius + fromRim;
            return picture.PixelWord(static_cast<int>(std::lround(g.DialCenterX + r * std::cos(theta))),
                                     static_cast<int>(std::lround(g.DialCenterY - r * std::sin(theta))));
        };
        const double middle = m.Shape == msTriangle ? m.From + 0.7 * (m.To - m.From) : (m.From + m.To) / 2;
        EXPECT_EQ(at(middle), ColorToPixel(m.Color)) << "value " << m.Value;
        EXPECT_NE(at(m.To + 4), ColorToPixel(m.Color)) << "value " << m.Value;
        EXPECT_NE(at(m.From - 4), ColorToPixel(m.Color)) << "value " << m.Value;
    }
}

}  // namespace

}  // namespace torvane
