// A repaint that reuses earlier work (the kept off-screen bitmap, the cached dial face)
// must show exactly what a repaint drawing every stage on a new bitmap shows. Two meters,
// one with PaintShortcuts and one without, get the same seeded random writes of every
// kind, hostile values included; after each step their pictures, the canvas state each
// hook saw, and the hooks' calls must agree.
//
// TORVANE_PAINT_SOAK_STEPS raises the steps per seed for a longer run (./dev.sh soak-paint).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/meter.h"
#include "temp_dir.h"
#include "tests/meter/demo_meter.h"
#include "tests/meter/paint_difference.h"

namespace torvane {

namespace {

// Steps set the meter to at most 30 + 239 = 269 by 30 + 179 = 209, so it stays inside the form,
// and a stray pixel beside the meter still lands on the surface that is compared.
constexpr int kFormWidth = 280;
constexpr int kFormHeight = 220;

// Puts the pen, brush, font, pen position and copy mode into one line of text, so that two scenes
// can be compared as strings. A setting that a reused stage failed to restore shows here even when
// no pixel differs yet.
std::string CanvasState(TCanvas& canvas)
{
    std::ostringstream out;
    const TFont& f = canvas.Font();
    out << "pen " << canvas.Pen().Color() << " brush " << canvas.Brush().Color() << '/' << int(canvas.Brush().Style())
        << " font " << f.Name() << ',' << f.Height() << ',' << f.Color() << ',' << int(f.Style().Bits()) << ','
        << int(f.Charset()) << " at " << canvas.PenPos().X << ',' << canvas.PenPos().Y << " mode " << canvas.CopyMode();
    return out.str();
}

// The behaviour of the three hooks in a step, chosen at random and the same for both meters.
struct THookPlan {
    bool Needle = false;          // OnBeforeDrawNeedle assigned
    // Read only inside the needle hook, so this and NeedleDraws change nothing while Needle is
    // false; RenderedWrites depends on Rendered in the same way.
    bool ClaimNeedles = false;    //   and it sets NeedleDrawn
    bool NeedleDraws = false;     //   and it draws and changes the pen
    bool Rendered = false;        // OnMeterRendered assigned
    bool RenderedWrites = false;  //   and it writes ColorCover once (a repaint within a repaint)
    bool Label = false;           // OnBeforeDrawScaleLabel assigned (it renames one label)
    bool Recorder = false;        // PaintRecorder attached
};

// One meter on a form of its own; every hook call appends to Log.
struct TScene {
    // Declared before Meter and therefore destroyed after it.
    TForm Form{nullptr};
    std::unique_ptr<TMeter> Meter = MakeDemoMeter();
    std::vector<std::string> Log;
    // Arms the one nested ColorCover write: non-zero means still to do, and the rendered hook sets
    // it to zero when it takes the colour. The "hooks" step arms it again.
    TColor NextCover = 0x123456;

    // Both scenes of a test get the same scale and antialiasing, so `shortcuts` is the only way in
    // which they differ. The form's scale, size and font and the meter's two switches are in place
    // before the meter gets its parent.
    TScene(bool shortcuts, double scale, bool antialiased)
    {
        Form.SetScale(scale);
        Form.SetBounds(0, 0, kFormWidth, kFormHeight);
        Form.Font().SetName("MS Sans Serif");
        Form.Font().SetHeight(-13);
        Meter->PaintShortcuts = shortcuts;
        Meter->SetAntialiased(antialiased);
        Meter->SetParent(&Form);
        Meter->SetBounds(0, 0, 260, 200);
    }
    // Runs before any member is destroyed, so the meter leaves the form while both still exist.
    ~TScene() { Meter->SetParent(nullptr); }

    // Replaces the whole hook setup: each hook is cleared first and then assigned only if the plan
    // asks for it, so a default THookPlan removes all of them. The lambdas copy the plan, which
    // may be gone when a later repaint calls them, but they hold `this`, so a scene must not be
    // copied or moved once hooks are set.
    void Apply(const THookPlan& plan)
    {
        TMeter& m = *Meter;
        m.OnBeforeDrawNeedle = nullptr;
        if (plan.Needle)
            m.OnBeforeDrawNeedle = [this, plan](TObject*, TCanvas& canvas, bool& drawn) {
                // Logged before the hook draws, so the pixel at the dial centre is the one the
                // earlier stages left.
                Log.push_back("needle hook: " + CanvasState(canvas) + " pixel " +
                              std::to_string(canvas.Pixel(Meter->DialCenterX(), Meter->DialCenterY())));
                // Leaves the pen moved and recoloured on purpose of the plan: whatever the
                // following stages make of that state must be the same in both meters.
                if (plan.NeedleDraws) {
                    canvas.MoveTo(3, 3);
                    canvas.LineTo(40, 25);
                    canvas.Pen().SetColor(clFuchsia);
                }
                drawn = plan.ClaimNeedles;
            };
        m.OnMeterRendered = nullptr;
        if (plan.Rendered)
            m.OnMeterRendered = [this, plan](TObject*, TCanvas& canvas) {
                // The pixel is read 20 rows above the centre and before the rectangle below is
                // drawn, so it belongs to the meter's own picture.
                Log.push_back("rendered hook: " + CanvasState(canvas) + " pixel " +
                              std::to_string(canvas.Pixel(Meter->DialCenterX(), Meter->DialCenterY() - 20)));
                // Drawn with whatever pen and brush the repaint left, so a difference in either
                // also reaches the compared pixels.
                canvas.Rectangle(20, 30, 35, 44);
                // NextCover must be zero before SetColorCover is called. That write can repaint
                // and enter this hook again; the inner call then finds zero and writes nothing,
                // which ends the nesting after one level.
                if (plan.RenderedWrites && NextCover != 0) {
                    const TColor cover = NextCover;
                    NextCover = 0;
                    Meter->SetColorCover(cover);
                }
            };
        m.OnBeforeDrawScaleLabel = nullptr;
        if (plan.Label)
            m.OnBeforeDrawScaleLabel = [this](TObject*, TCanvas& canvas, std::string& text, int x, int y) {
                Log.push_back("label hook: " + text + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                              CanvasState(canvas));
                // Goes by the length in bytes: "120" stays as it is, while "-120" becomes
                // "<-120>". The log line above holds the text before this change.
                if (text.size() > 3)
                    text = "<" + text + ">";
            };
        m.PaintRecorder = nullptr;
        if (plan.Recorder)
            m.PaintRecorder = [this](std::string_view line) {
                // Only text output is compared from the recorder; the other lines are dropped. The
                // log keeps its own copy of the line, as the view need not outlive the call.
                if (line.starts_with("TextOut"))
                    Log.emplace_back(line);
            };
    }
};

// Values a stored description or a careless caller may write.
double HostileDouble(std::mt19937& rng)
{
    // clang-format off
    static const double kValues[] = {0.0, -0.0, 1e-300, -1e300, 1e300,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(), 1e15, 0.1};
    // clang-format on
    return kValues[rng() % std::size(kValues)];
}

// One colour in four is a named constant, the others are any 24-bit value. Both paths take two
// numbers from the generator.
TColor RandomColor(std::mt19937& rng)
{
    static const TColor kSystem[] = {clBtnFace, clBtnShadow, clBtnHighlight, clWindowText, clNavy};
    if (rng() % 4 == 0)
        return kSystem[rng() % std::size(kSystem)];
    return static_cast<TColor>(rng() & 0xFFFFFF);
}

// Background images: three readable files whose contents change during the run, and one
// file that is no bitmap.
struct TImages {
    // Must stay the first member: the initialisers of Names and Broken below already use it.
    TTempDir Dir;
    std::vector<std::string> Names{Dir.File("a.bmp"), Dir.File("b.bmp"), Dir.File("c.bmp")};
    std::string Broken = Dir.File("broken.bmp");

    // Has a generator of its own with a fixed seed, so the first images do not depend on the seed
    // of the test case and take nothing from its sequence.
    TImages()
    {
        std::mt19937 rng(7);
        for (const std::string& name : Names)
            Rewrite(name, rng);
        std::FILE* f = std::fopen(Broken.c_str(), "wb");
        std::fputs("not a bitmap", f);
        std::fclose(f);
    }
    // Replaces the file under the same name with a picture 3 to 42 pixels wide and 3 to 32 high.
    // Half of the files keep the bitmap's default pixel format, the rest are split between 24 and
    // 8 bits.
    static void Rewrite(const std::string& name, std::mt19937& rng)
    {
        TBitmap image;
        image.SetSize(3 + static_cast<int>(rng() % 40), 3 + static_cast<int>(rng() % 30));
        TCanvas& c = image.Canvas();
        c.Brush().SetColor(RandomColor(rng));
        c.Pen().SetColor(RandomColor(rng));
        c.Rectangle(0, 0, image.Width(), image.Height());
        c.Ellipse(1, 1, image.Width() - 1, image.Height() - 1);
        if (rng() % 2)
            image.SetPixelFormat(rng() % 2 ? pf24bit : pf8bit);
        image.SaveToFile(name);
    }
};

// One random write, the same for both scenes: `write` is called once per scene.
using TWrite = std::function<void(TScene&)>;

// Random choices are made while the step is built and captured by value; Write itself draws no
// number. Calling it for the second scene therefore repeats exactly what the first one got. Name
// only labels a failure.
struct TStep {
    std::string Name;
    TWrite Write;
};

// A readout write; visible readouts are written more often than hidden ones, so that
// the value writes after it show one.
TStep ReadoutStep(std::mt19937& rng, TColor color, int small)
{
    static const char* const kFormats[] = {
        "", "{:.1f} km/h", "p = {:+.3e}", "{:>12.0f}|", "{:.2f} a much longer unit text", "{:s}", "{} {}"};
    // Gives 0 to n - 1. n must be above zero, as it is the divisor.
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int what = pick(10);
    const std::string format = kFormats[pick(7)];
    return {"readout " + std::to_string(what) + " '" + format + "'", [what, format, color, small](TScene& s) {
                TMeterReadout& r = s.Meter->Readout();
                switch (what) {
                case 0:
                // `small` runs from -10 to 49, and 12 of those 60 values are multiples of 5, so
                // four writes in five show the readout.
                case 1: r.SetVisible(small % 5 != 0); break;
                case 2: r.SetFormat(format); break;  // the last two are refused
                // Adding 10 makes the operand 0 to 59. Without it a negative `small` would give a
                // negative remainder and an enum value out of range: -10 % 3 is -1.
                case 3: r.SetSource(static_cast<TReadoutSource>((small + 10) % 3)); break;
                case 4: r.SetPosition(static_cast<TReadoutPosition>((small + 10) % 3)); break;
                case 5: r.SetColor(color); break;
                case 6:
                    r.SetBackColor(color);
                    r.SetTransparent(small % 2 != 0);
                    break;
                // Runs from -5 (small = -10) to -24 (small = 49), as integer division drops the
                // fraction.
                case 7: r.Font().SetHeight(-8 - small / 3); break;
                case 8: r.SetParentFont(true); break;
                default: r.Font().SetName(small % 2 ? "DejaVu Sans" : "MS Sans Serif"); break;
                }
            }};
}

// Picks one of 44 equally likely numbers; several cases share a number of them, so Value comes up
// six times as often as a single case. The choices depend on the generator and not on the scenes
// or the step count, so a longer run of a seed starts with the same steps as a short one.
TStep RandomStep(std::mt19937& rng, TImages& images)
{
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // From -150.0 to 149.9 in tenths: picks of 30 and 5 give -119.5.
    const double v = -150.0 + pick(300) + pick(10) / 10.0;
    const TColor color = RandomColor(rng);
    // From -10 to 49, so a setter that gets it directly also sees zero and negative numbers. The
    // cases below divide or multiply it to reach the range they want.
    const int small = pick(60) - 10;
    switch (pick(44)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return {"Value " + std::to_string(v), [v](TScene& s) { s.Meter->SetValue(v); }};
    case 6:
    case 7: return {"ValueSec " + std::to_string(v), [v](TScene& s) { s.Meter->SetValueSec(v); }};
    case 8: {
        const double h = HostileDouble(rng);
        const bool sec = pick(2);
        return {"hostile value " + std::to_string(h),
                [h, sec](TScene& s) { sec ? s.Meter->SetValueSec(h) : s.Meter->SetValue(h); }};
    }
    case 9: {
        // One write in three is hostile. Nothing ties x to the limits already set, so a low
        // threshold above the high one, or a minimum above the maximum, is written too.
        const double x = pick(3) == 0 ? HostileDouble(rng) : v;
        switch (pick(4)) {
        case 0: return {"ThresholdLow", [x](TScene& s) { s.Meter->SetThresholdLow(x); }};
        case 1: return {"ThresholdHigh", [x](TScene& s) { s.Meter->SetThresholdHigh(x); }};
        case 2: return {"MeterMinValue", [x](TScene& s) { s.Meter->SetMeterMinValue(x); }};
        default: return {"MeterMaxValue", [x](TScene& s) { s.Meter->SetMeterMaxValue(x); }};
        }
    }
    case 10: {
        const bool on = pick(2);
        return {"Logarithmic", [on](TScene& s) { s.Meter->SetLogarithmic(on); }};
    }
    // Gives -1 to 6 decimal places; the tick count in the next case gets -5 to 24.
    case 11: return {"MeterDecPlaces", [small](TScene& s) { s.Meter->SetMeterDecPlaces(small / 8); }};
    case 12: return {"MeterNrTicks", [small](TScene& s) { s.Meter->SetMeterNrTicks(small / 2); }};
    case 13: {
        const auto layout = static_cast<TMeterLayout>(pick(6));
        return {"MeterLayout", [layout](TScene& s) { s.Meter->SetMeterLayout(layout); }};
    }
    case 14: {
        const bool on = pick(2);
        const int which = pick(2);
        return {which ? "MeterShortTicks" : "MeterScaleLine",
                [on, which](TScene& s) { which ? s.Meter->SetMeterShortTicks(on) : s.Meter->SetMeterScaleLine(on); }};
    }
    // Numbers 8 to 12 are handled by the first switch, which returns; 0 to 7 pass through its
    // default to the second switch. A new number has to go into one of them and into the pick(13).
    case 15: {
        const int what = pick(13);
        const bool sec = pick(2);
        const std::string image = images.Names[static_cast<std::size_t>(pick(3))];
        return {"needle layout " + std::to_string(what), [what, small, color, sec, image](TScene& s) {
                    TNeedleLayout& n = sec ? s.Meter->NeedleLayoutSec() : s.Meter->NeedleLayout();
                    static const char* const kPaths[] = {"M 0 -3 C 40 -6 80 -2 100 0 C 80 2 40 6 0 3 Z",
                                                         "M 0 0 L 100 0 M 10 -5 l 5 5 l -5 5 z",
                                                         "m -5 -5 h 10 v 10 h -10 z"};
                    switch (what) {
                    case 8: n.SetShape(static_cast<TNeedleShape>((small + 10) % 6)); return;
                    case 9: n.SetTailLength(small); return;
                    case 10: n.SetPath(kPaths[(small + 10) % 3]); return;
                    case 11:
                        n.SetImage(image);
                        // The pivot runs from -2 to 12 across and -1 to 6 down, while an image may
                        // be as small as 3 x 3, so the pivot can lie outside it.
                        n.SetPivotX(small / 4);
                        n.SetPivotY(small / 8);
                        return;
                    case 12: {
                        // A target and two tell-tales, or a change of one of them.
                        TMeterMarkers& markers = s.Meter->Markers();
                        // Each scene looks at its own markers. The first such step adds the three
                        // and stops; later ones find them and change one.
                        if (markers.Count() == 0) {
                            markers.Add().SetValue(small);
                            markers.Add().SetKind(mkPeak);
                            markers.Add().SetKind(mkValley);
                            markers.Items(2).SetShape(msDot);
                            markers.Items(2).SetPlacement(mpInside);
                            return;
                        }
                        // The count is not zero here, so the remainder is defined. With three
                        // markers, the index (remainder by 3) and the action (remainder by 4)
                        // still meet in all twelve combinations: small = 5 gives 15, hence marker
                        // 0 and action 3, the reset.
                        TMeterMarker& m = markers.Items((small + 10) % markers.Count());
                        switch ((small + 10) % 4) {
                        case 0: m.SetShape(static_cast<TMarkerShape>((small + 10) % 3)); return;
                        case 1: m.SetSize(small); return;
                        case 2: m.SetColor(color); return;
                        default: s.Meter->ResetMarkers(); return;
                        }
                    }
                    default: break;
                    }
                    switch (what) {
                    case 0: n.SetHeadSize(small); break;
                    case 1: n.SetThickness(small / 5); break;
                    case 2: n.SetColorBody(color); break;
                    // From -30 to 147 percent, which covers a negative length and one beyond the
                    // full length.
                    case 3: n.SetPercentNeedleLength(small * 3); break;
                    case 4: n.SetShadowDx(small / 10); break;
                    case 5: n.SetShadowColor(color); break;
                    case 6: n.SetHeadAngle(small); break;
                    // A toggle starts from the scene's own state, so it agrees between the scenes
                    // only as long as all earlier writes did. The colour scheme and AnchorCovered
                    // steps work the same way.
                    default: n.SetVisible(!n.Visible()); break;
                    }
                }};
    }
    case 16: {
        // Mostly -3 to 16 pixels. One in five is -40 to 196, enough to use up the dial of a
        // smaller meter.
        const int rim = pick(5) == 0 ? small * 4 : small / 3;
        switch (pick(3)) {
        case 0: return {"RimTop", [rim](TScene& s) { s.Meter->SetRimTop(rim); }};
        case 1: return {"RimBottom", [rim](TScene& s) { s.Meter->SetRimBottom(rim); }};
        default: return {"RimSide", [rim](TScene& s) { s.Meter->SetRimSide(rim); }};
        }
    }
    case 17: {
        const double w = pick(4) == 0 ? HostileDouble(rng) : pick(120) - 10;
        return {"ScaleBkWidth", [w](TScene& s) { s.Meter->SetScaleBkWidth(w); }};
    }
    case 18: {
        const bool on = pick(3) != 0;
        const int which = pick(2);
        return {which ? "ScaleBkVisible" : "ScaleVisible",
                [on, which](TScene& s) { which ? s.Meter->SetScaleBkVisible(on) : s.Meter->SetScaleVisible(on); }};
    }
    case 19:
    case 20: {
        const int which = pick(9);
        return {"colour " + std::to_string(which), [which, color](TScene& s) {
                    TMeter& m = *s.Meter;
                    switch (which) {
                    case 0: m.SetColorBakG(color); break;
                    case 1: m.SetColorCover(color); break;
                    case 2: m.SetColorScale(color); break;
                    case 3: m.SetColorSclBkLow(color); break;
                    case 4: m.SetColorSclBkNorm(color); break;
                    case 5: m.SetColorSclBkHigh(color); break;
                    case 6: m.SetLimWatchActColor(color); break;
                    case 7: m.SetLimWatchPsvColor(color); break;
                    default: m.SetColorScheme(m.ColorScheme() == csBWG ? csSystem : csBWG); break;
                    }
                }};
    }
    case 21: {
        const auto style = static_cast<TFrameStyle>(pick(6));
        return {"FrameStyle", [style](TScene& s) { s.Meter->SetFrameStyle(style); }};
    }
    case 22: {
        const bool on = pick(2);
        // `which` is drawn when the lambda is created, not when it is called. A pick in the body
        // would hand the two scenes different numbers and shift the sequence of all later steps.
        return {"LimWatch", [on, which = pick(2)](TScene& s) {
                    which ? s.Meter->SetLimWatchHighOn(on) : s.Meter->SetLimWatchLowOn(on);
                }};
    }
    case 23:
        return {"AnchorSize/Covered", [small, which = pick(2)](TScene& s) {
                    which ? s.Meter->SetAnchorSize(small) : s.Meter->SetAnchorCovered(!s.Meter->AnchorCovered());
                }};
    case 24: {
        static const char* const kCaptions[] = {"", "Volt", "A much longer caption than the others",
                                                "\xC3\xA9t\xC3\xA9", "V"};
        const std::string caption = kCaptions[pick(5)];
        return {"Caption '" + caption + "'", [caption](TScene& s) { s.Meter->SetCaption(caption); }};
    }
    case 25:
    case 26: {
        const int what = pick(4);
        const bool control = pick(2);
        return {control ? "Font in place" : "FontCaption in place", [what, small, color, control](TScene& s) {
                    // Changes the font through the reference, with no setter of the meter
                    // involved, so cached work has to be dropped on the strength of the font's
                    // change alone. The SetFontCaption step below covers the assignment of a whole
                    // font.
                    TFont& f = control ? s.Meter->Font() : s.Meter->FontCaption();
                    switch (what) {
                    case 0: f.SetHeight(-8 - small / 4); break;
                    case 1: f.SetColor(color); break;
                    case 2: f.SetStyle(small % 2 ? TFontStyles{fsBold} : TFontStyles{}); break;
                    default: f.SetName(small % 2 ? "DejaVu Sans" : "MS Sans Serif"); break;
                    }
                }};
    }
    case 27: {
        const int h = -9 - pick(8);
        return {"ParentFont and the form's font", [h](TScene& s) {
                    s.Form.Font().SetHeight(h);
                    s.Meter->SetParentFont(true);
                }};
    }
    case 28: {
        TFont font;
        font.SetHeight(-10 - pick(6));
        font.SetName(pick(2) ? "DejaVu Sans" : "MS Sans Serif");
        return {"SetFontCaption", [font](TScene& s) { s.Meter->SetFontCaption(font); }};
    }
    case 29:
    case 30: {
        // Each side is, one time in eight, only 0 to 5 pixels, independently of the other, so
        // empty and very flat meters occur beside the usual 30 to 269 by 30 to 209.
        const int w = pick(8) == 0 ? pick(6) : 30 + pick(240);
        const int h = pick(8) == 0 ? pick(6) : 30 + pick(180);
        return {"SetBounds " + std::to_string(w) + "x" + std::to_string(h), [w, h](TScene& s) {
                    s.Meter->SetBounds(0, 0, w, h);
                    // Paints at the new size at once, so the comparison after the step does not
                    // depend on when SetBounds itself repaints.
                    s.Meter->Paint();
                }};
    }
    case 31: {
        const auto mode = static_cast<TBkgFill>(pick(3));
        return {"BkgndFillMode", [mode](TScene& s) { s.Meter->SetBkgndFillMode(mode); }};
    }
    case 32: {
        // 0 to 2 name readable images, 3 the file that is no bitmap, 4 clears the name and 5 names
        // a file that was never written. Both scenes get the same path, so an error text that
        // quotes it is equal as well.
        const int which = pick(6);
        const std::string name = which < 3    ? images.Names[static_cast<std::size_t>(which)]
                                 : which == 3 ? images.Broken
                                 : which == 4 ? ""
                                              : images.Dir.File("missing.bmp");
        return {"BackGroundImg " + std::to_string(which), [name](TScene& s) { s.Meter->SetBackGroundImg(name); }};
    }
    case 33: {
        // A file named before changes on disk; the next write of the same name loads it.
        TImages::Rewrite(images.Names[static_cast<std::size_t>(pick(3))], rng);
        // The write is empty because the file was already rewritten, once, while the step was
        // built. Rewriting it per scene would give each scene a different image. The comparison
        // still runs and shows whether the meters agree while the file differs from what they
        // loaded.
        return {"image file rewritten", [](TScene&) {}};
    }
    case 34: {
        const int which = pick(4);
        const std::string name = which < 3 ? images.Names[static_cast<std::size_t>(which)] : "";
        return {"AnchorImage", [name](TScene& s) { s.Meter->SetAnchorImage(name); }};
    }
    case 35:
    case 36: {
        THookPlan plan;
        plan.Needle = pick(2);
        plan.ClaimNeedles = pick(3) == 0;
        plan.NeedleDraws = pick(2);
        plan.Rendered = pick(2);
        plan.RenderedWrites = pick(4) == 0;
        plan.Label = pick(4) == 0;
        plan.Recorder = pick(5) == 0;
        return {"hooks", [plan](TScene& s) {
                    // The order matters: the hooks are installed and the nested write is armed
                    // before Paint, which is what calls them.
                    s.Apply(plan);
                    s.NextCover = 0x123456;
                    s.Meter->Paint();
                }};
    }
    case 37:
        return {"hooks removed", [](TScene& s) {
                    s.Apply(THookPlan{});
                    s.Meter->Paint();
                }};
    case 38:
    case 39: return ReadoutStep(rng, color, small);
    // The four numbers 40 to 43 end here: a repaint with nothing written in this step, the
    // plainest occasion to reuse earlier work.
    default: return {"Paint", [](TScene& s) { s.Meter->Paint(); }};
    }
}

// Antialiased comes last and has a default, so the cases that do not need it can leave it out of
// their braces.
struct TSoakCase {
    unsigned Seed;
    int Steps;
    double Scale;  // the form's device scale
    bool Antialiased = false;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter of a
// failing case.
void PrintTo(const TSoakCase& c, std::ostream* out)
{
    *out << "seed " << c.Seed << ", " << c.Steps << " steps at scale " << c.Scale
         << (c.Antialiased ? ", antialiased" : "");
}

class PaintShortcutsTest : public ::testing::TestWithParam<TSoakCase> {};

TEST_P(PaintShortcutsTest, RepaintsMatchTheRepaintWithoutShortcutsStepByStep)
{
    const TSoakCase c = GetParam();
    // Shared by both scenes and declared before them, so the files outlive the meters that name
    // them.
    TImages images;
    TScene fast(true, c.Scale, c.Antialiased);
    TScene plain(false, c.Scale, c.Antialiased);
    std::mt19937 rng(c.Seed);
    const int steps = StepsPerSeed(c.Steps);
    for (int i = 0; i < steps; ++i) {
        const TStep step = RandomStep(rng, images);
        std::string fastError, plainError;
        // Each write has a try block of its own, so an exception from the first scene does not
        // keep the second from getting the same write.
        try {
            step.Write(fast);
        } catch (const std::exception& e) {
            fastError = e.what();
        }
        try {
            step.Write(plain);
        } catch (const std::exception& e) {
            plainError = e.what();
        }
        // An empty text means that nothing was thrown. A refused write is no failure as long as
        // both meters refuse it with the same message, and the log and picture are then compared
        // as after any other step. ASSERT ends the run at the first mismatch, since scenes that
        // have parted would only produce follow-up differences.
        ASSERT_EQ(fastError, plainError) << "step " << i << ": " << step.Name;
        ASSERT_EQ(fast.Log, plain.Log) << "step " << i << ": " << step.Name;
        const std::string difference = Difference(*fast.Form.Surface(), *plain.Form.Surface());
        ASSERT_EQ(difference, "") << "step " << i << ": " << step.Name;
        // Emptied after each step, so a failing comparison prints only the calls of the step named
        // in its message.
        fast.Log.clear();
        plain.Log.clear();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, PaintShortcutsTest,
                         ::testing::Values(TSoakCase{1, 700, 1}, TSoakCase{2, 700, 1}, TSoakCase{3, 700, 1},
                                           TSoakCase{4, 300, 2}, TSoakCase{5, 300, 1.5},
                                           TSoakCase{6, 300, 1, true}, TSoakCase{7, 200, 2, true}),
                         [](const ::testing::TestParamInfo<TSoakCase>& info) {
                             // GoogleTest needs a distinct name for each case; the seeds 1 to 7
                             // differ, so a new case should get a seed of its own.
                             return SeedCaseName(info.param.Seed, info.param.Scale, info.param.Antialiased);
                         });
// clang-format on

}  // namespace

}  // namespace torvane
