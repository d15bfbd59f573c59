#pragma once
// The scale of the dial: minor ticks, major ticks and their labels, drawn on the
// off-screen canvas of one repaint. The meter gathers what the scale reads of it into a
// TScaleSetup; nothing here survives the repaint.
#include <functional>
#include <string>

#include "torvane/host/graphics/canvas.h"
#include "torvane/meter/scale/scale_ticks.h"

namespace torvane {

struct TScaleSetup {
    int Cx = 0;
    int Cy = 0;
    double R = 0;
    int Span = 0;
    double MinValue = 0;
    double MaxValue = 0;
    bool Logarithmic = false;
    int DecPlaces = 0;
};

// The label hook as the painter calls it: the text by reference and the top-left corner
// at which the text as it stood on entry would be drawn.
using TScaleLabelHook = std::function<void(std::string& text, int chartX, int chartY)>;

// Every tick loop ends: a zero, NaN or infinite step gives the first pass only, a pass
// that no longer moves the tick value ends the loop, and no loop runs more than
// kMaxTickPasses passes (or kMaxDecades decades), far beyond any readable dial.
inline constexpr int kMaxTickPasses = 100000;
inline constexpr int kMaxDecades = 1000;

class TScalePainter {
public:
    // `hook` may be empty; it is then neither called nor measured for.
    TScalePainter(TCanvas& canvas, const TScaleSetup& setup, TScaleLabelHook hook);

    // One short tick at every minor position from one major step below the first major
    // tick up to the maximum, except on major positions and below the minimum.
    void DrawMinorTicks(const TScaleTicks& ticks);
    // The insets of a label centre from the scale radius, from the extents of the
    // maximum's label in the canvas's current font.
    void MeasureLabelMargins();
    // The major ticks and their labels in the mode the range calls for: linear, a
    // logarithmic scale under one decade, or a decade scale.
    // States only a stored description can bring: equal bounds draw one major tick and
    // its label, at the bound, at the start of the scale (no minor ticks); a descending
    // range draws the first major tick only; the logarithmic modes need both bounds
    // finite and above zero, otherwise the scale is drawn linearly.
    void DrawMajorTicks(const TScaleTicks& ticks);

private:
    // The dial angle in degrees of a major tick's value (LinearTickAngle, LogTickAngle).
    using TMajorAngle = double (*)(long double x, double minValue, double maxValue, int span);

    // A major tick with its label for each step value, placed by `angleOf`.
    void DrawSteppedMajors(const TScaleTicks& ticks, TMajorAngle angleOf);
    void DrawDecadeMajors();
    void DrawDecade(long double decadeBase, long double decadeFactor);
    // The dial angle in degrees of a minor tick's normalised position (ValueToPos), held
    // as a double.
    double TickAngle(long double position) const;
    void DrawTick(double angle, double innerInset);
    void DrawLabel(long double value, double angle);
    bool LogarithmicModesApply() const;

    TCanvas& FCanvas;
    TScaleSetup FSetup;
    TScaleLabelHook FHook;
    double FLabelMarginX = 0;
    double FLabelMarginY = 0;
};

}  // namespace torvane
