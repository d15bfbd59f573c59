// A value write may redraw and copy only the part of the meter that changed, but the
// form's surface must then hold exactly what a full repaint leaves there, also when
// something else drew over the meter's place since its last repaint: a drop-down list
// open over it, an overlapping control, a drawing straight onto the surface, a repaint of
// the form. Two forms get the same seeded random steps, one whose meter takes the
// shortcuts and one whose meter repaints fully every time; after each step their
// surfaces must be equal pixel for pixel.
//
// TORVANE_PAINT_SOAK_STEPS raises the steps per seed for a longer run (./dev.sh soak-paint).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "torvane/host/controls/combo_box.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/meter.h"
#include "tests/meter/demo_meter.h"
#include "tests/meter/paint_difference.h"

namespace torvane {

namespace {

// A meter with both needles and a readout, a second meter overlapping its lower right
// corner (added later, so drawn over it), and a combo box above them whose list opens
// downwards over the first meter.
struct TFormScene {
    TForm Form{nullptr};
    std::unique_ptr<TMeter> Meter = MakeDemoMeter();
    std::unique_ptr<TMeter> Other = MakeDemoMeter();
    TComboBox Combo{nullptr};

    TFormScene(bool shortcuts, double scale, bool antialiased)
    {
        Form.SetScale(scale);
        Form.SetBounds(0, 0, 420, 330);
        Form.Font().SetName("MS Sans Serif");
        Form.Font().SetHeight(-13);
        for (TMeter* m : {Meter.get(), Other.get()}) {
            m->PaintShortcuts = shortcuts;
            m->SetAntialiased(antialiased);
            m->NeedleLayoutSec().SetVisible(true);
            m->SetParent(&Form);
        }
        Meter->Readout().SetVisible(true);
        Meter->Readout().SetTransparent(false);
        Meter->SetBounds(10, 40, 300, 220);
        Other->SetBounds(250, 200, 160, 120);
        Combo.SetParent(&Form);
        Combo.SetBounds(40, 8, 150, 24);
        for (const char* item : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
            Combo.Items().Add(item);
        Form.Show();
        Form.UpdateSurface();
    }
    ~TFormScene()
    {
        Combo.SetDroppedDown(false);
        Combo.SetParent(nullptr);
        Other->SetParent(nullptr);
        Meter->SetParent(nullptr);
    }
};

using TWrite = std::function<void(TFormScene&)>;

struct TStep {
    std::string Name;
    TWrite Write;
};

TStep RandomStep(std::mt19937& rng)
{
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const double v = -120.0 + pick(240) + pick(10) / 10.0;
    switch (pick(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return {"Value " + std::to_string(v), [v](TFormScene& s) { s.Meter->SetValue(v); }};
    case 6:
    case 7: return {"ValueSec " + std::to_string(v), [v](TFormScene& s) { s.Meter->SetValueSec(v); }};
    case 8: return {"other meter's Value", [v](TFormScene& s) { s.Other->SetValue(v); }};
    case 9: {
        const TRect r{pick(330), pick(280), 0, 0};
        const TRect box{r.Left, r.Top, r.Left + 1 + pick(60), r.Top + 1 + pick(40)};
        const TColor color = static_cast<TColor>(rng() & 0xFFFFFF);
        std::ostringstream name;
        name << "drawn over " << box.Left << ',' << box.Top << ' ' << box.Width() << 'x' << box.Height();
        return {name.str(), [box, color](TFormScene& s) {
                    TCanvas canvas(*s.Form.Surface());
                    canvas.Brush().SetColor(color);
                    canvas.FillRect(box);
                }};
    }
    case 10:
        return {"form repainted", [](TFormScene& s) {
                    s.Form.Invalidate();
                    s.Form.UpdateSurface();
                }};
    case 11:
        return {"list opened or closed", [](TFormScene& s) {
                    s.Combo.SetDroppedDown(!s.Combo.DroppedDown());
                    s.Form.UpdateSurface();
                }};
    case 12: return {"list closed", [](TFormScene& s) { s.Combo.SetDroppedDown(false); }};
    case 13: return {"form updated", [](TFormScene& s) { s.Form.UpdateSurface(); }};
    case 14: {
        const int dx = pick(5) - 2;
        const int dy = pick(5) - 2;
        return {"meter moved by " + std::to_string(dx) + "," + std::to_string(dy), [dx, dy](TFormScene& s) {
                    TMeter& m = *s.Meter;
                    m.SetBounds(m.Left() + dx, m.Top() + dy, m.Width(), m.Height());
                }};
    }
    case 15: {
        const bool on = pick(2);
        return {"high lamp shown", [on](TFormScene& s) { s.Meter->SetLimWatchHighOn(on); }};
    }
    case 16: {
        const double t = pick(100);
        return {"ThresholdHigh " + std::to_string(t), [t](TFormScene& s) { s.Meter->SetThresholdHigh(t); }};
    }
    case 17: {
        const bool on = pick(2);
        return {"readout shown", [on](TFormScene& s) { s.Meter->Readout().SetVisible(on); }};
    }
    case 18: return {"Paint", [](TFormScene& s) { s.Meter->Paint(); }};
    default: {
        const bool on = pick(2);
        return {"second needle shown", [on](TFormScene& s) { s.Meter->NeedleLayoutSec().SetVisible(on); }};
    }
    }
}

struct TFormCase {
    unsigned Seed;
    int Steps;
    double Scale;
    bool Antialiased = false;
};

void PrintTo(const TFormCase& c, std::ostream* out)
{
    *out << "seed " << c.Seed << ", " << c.Steps << " steps at scale " << c.Scale
         << (c.Antialiased ? ", antialiased" : "");
}

class FormSurfaceTest : public ::testing::TestWithParam<TFormCase> {};

TEST_P(FormSurfaceTest, TheSurfaceAfterEachStepIsThatOfFullRepaints)
{
    const TFormCase c = GetParam();
    TFormScene fast(true, c.Scale, c.Antialiased);
    TFormScene plain(false, c.Scale, c.Antialiased);
    std::mt19937 rng(c.Seed);
    std::string history;  // the names of the last steps
    const int steps = StepsPerSeed(c.Steps);
    for (int i = 0; i < steps; ++i) {
        const TStep step = RandomStep(rng);
        step.Write(fast);
        step.Write(plain);
        history += "\n  " + step.Name;
        if (history.size() > 1200)
            history.erase(0, history.find('\n', history.size() - 600));
        const std::string difference = Difference(*fast.Form.Surface(), *plain.Form.Surface());
        ASSERT_EQ(difference, "") << "step " << i << ": " << step.Name << "; the last steps:" << history;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, FormSurfaceTest,
                         ::testing::Values(TFormCase{11, 400, 1}, TFormCase{12, 400, 1},
                                           TFormCase{13, 200, 2}, TFormCase{14, 200, 1.5},
                                           TFormCase{15, 200, 1, true}, TFormCase{16, 120, 2, true}),
                         [](const ::testing::TestParamInfo<TFormCase>& info) {
                             return SeedCaseName(info.param.Seed, info.param.Scale, info.param.Antialiased);
                         });
// clang-format on

}  // namespace

}  // namespace torvane
