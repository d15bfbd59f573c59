#include <cmath>

#include "torvane/meter/scale/dial_geometry.h"
#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/render/scale_painter.h"
#include "torvane/meter/scale/tick_angles.h"

namespace torvane {

namespace {

// A tick position may exceed the maximum by this fraction of the step and still be drawn.
constexpr long double kStepTolerance = 0.001L;
// A minor position this close to a whole number of major steps is a major position.
constexpr long double kMajorPositionTolerance = 1e-5L;
// Widens the decade range by a relative 1e-9 at both ends, so that a power of ten or a
// multiple lying on a bound still gets its tick.
constexpr long double kDecadeWidening = 0.999999999L;
constexpr double kMinorTickLength = 4;
constexpr double kMajorTickLength = 8;

// Visits x = i * step + start for i = 0, 1, 2, ..., the first pass always, then while the
// next value exceeds maxValue by no more than a thousandth of the step. Each value is
// computed afresh from i, so no rounding accumulates.
template <class Visit>
void WalkSteps(long double start, long double step, long double maxValue, Visit visit)
{
    const bool advances = step != 0 && std::isfinite(step);
    long double previous = 0;
    for (int i = 0; i < kMaxTickPasses; ++i) {
        const long double x = i * step + start;
        if (i > 0 && x == previous)
            return;
        visit(x);
        previous = x;
        if (!advances || !((i + 1) * step + start - maxValue <= kStepTolerance * step))
            return;
    }
}

bool IsLabelledMultiple(int k) { return k == 1 || k == 2 || k == 5; }

}  // namespace

TScalePainter::TScalePainter(TCanvas& canvas, const TScaleSetup& setup, TScaleLabelHook hook)
    : FCanvas(canvas), FSetup(setup), FHook(std::move(hook))
{
}

// Minor ticks keep the linear spacing of the step rule in value; on a logarithmic scale
// ValueToPos places them logarithmically on the dial.
void TScalePainter::DrawMinorTicks(const TScaleTicks& ticks)
{
    const double minorStep = static_cast<double>(ticks.TickStep / ticks.MinorIntervals);
    const double minorStart = static_cast<double>(ticks.FirstTick - ticks.TickStep);
    WalkSteps(minorStart, minorStep, FSetup.MaxValue, [&](long double x) {
        const long double q = (x - ticks.FirstTick) / ticks.TickStep;
        const long double f = q - IntPart(q);
        if (!(std::fabs(f) > kMajorPositionTolerance && x >= FSetup.MinValue))
            return;
        const long double pos =
            ValueToPos(static_cast<double>(x), FSetup.MinValue, FSetup.MaxValue, FSetup.Logarithmic);
        DrawTick(TickAngle(pos), kMinorTickLength);
    });
}

void TScalePainter::DrawMajorTicks(const TScaleTicks& ticks)
{
    if (!FSetup.Logarithmic || !LogarithmicModesApply()) {
        DrawSteppedMajors(ticks, &LinearTickAngle);
        return;
    }
    const long double decades = std::log(static_cast<long double>(FSetup.MaxValue) / FSetup.MinValue) / kLn10;
    if (std::fabs(decades) < 1)
        DrawSteppedMajors(ticks, &LogTickAngle);
    else
        DrawDecadeMajors();
}

// The logarithmic modes take logarithms of both bounds; a stored state with a bound at or
// below zero, or not finite, is drawn as a linear scale instead.
bool TScalePainter::LogarithmicModesApply() const
{
    return FSetup.MinValue > 0 && FSetup.MaxValue > 0 && std::isfinite(FSetup.MinValue) &&
           std::isfinite(FSetup.MaxValue);
}

void TScalePainter::DrawSteppedMajors(const TScaleTicks& ticks, TMajorAngle angleOf)
{
    WalkSteps(ticks.FirstTick, ticks.TickStep, FSetup.MaxValue, [&](long double x) {
        const double t = angleOf(x, FSetup.MinValue, FSetup.MaxValue, FSetup.Span);
        DrawTick(t, kMajorTickLength);
        DrawLabel(x, t);
    });
}

// Ticks on 1 to 9 times each power of ten from the decade of the minimum on; labels only
// on 1, 2 and 5 times a power of ten unless the range is under a decade.
void TScalePainter::DrawDecadeMajors()
{
    const double exponent = static_cast<double>(std::log(kDecadeWidening * FSetup.MinValue) / kLn10);
    const long double decadeBase = std::exp(FloorToInt(exponent) * kLn10);
    long double decadeFactor = 1;
    for (int decade = 0; decade < kMaxDecades; ++decade) {
        DrawDecade(decadeBase, decadeFactor);
        decadeFactor = decadeFactor * 10;
        if (kDecadeWidening * decadeBase * decadeFactor > FSetup.MaxValue)
            return;
    }
}

void TScalePainter::DrawDecade(long double decadeBase, long double decadeFactor)
{
    const bool underADecade = static_cast<long double>(FSetup.MaxValue) / FSetup.MinValue < 10;
    for (int k = 1; k <= 9; ++k) {
        const long double v = k * decadeBase * decadeFactor;
        if (!(v / kDecadeWidening > FSetup.MinValue &&
              k * kDecadeWidening * decadeBase * decadeFactor < FSetup.MaxValue))
            continue;
        const double t = LogTickAngle(v, FSetup.MinValue, FSetup.MaxValue, FSetup.Span);
        DrawTick(t, kMajorTickLength);
        if (underADecade || IsLabelledMultiple(k))
            DrawLabel(v, t);
    }
}

double TScalePainter::TickAngle(long double position) const
{
    return static_cast<double>(FSetup.Span / 2.0L + 90 - FSetup.Span * position);
}

// Both ends in the rounded-sum form, from one sine and cosine. A tick without a direction
// (a value with no place on the scale) is not drawn.
void TScalePainter::DrawTick(double angle, double innerInset)
{
    if (!std::isfinite(angle))
        return;
    const long double theta = DegreesToRadians(angle);
    const long double c = std::cos(theta);
    const long double s = std::sin(theta);
    const auto at = [&](long double r) { return TPoint{RoundToInt(r * c + FSetup.Cx), RoundToInt(FSetup.Cy - r * s)}; };
    const long double r = FSetup.R;
    const TPoint outer = at(r);
    const TPoint inner = at(r - innerInset);
    FCanvas.MoveTo(outer.X, outer.Y);
    FCanvas.LineTo(inner.X, inner.Y);
}

}  // namespace torvane
