#include <cmath>
#include <string>

#include "torvane/meter/scale/meter_math.h"
#include "torvane/meter/scale/scale_format.h"
#include "torvane/meter/render/scale_painter.h"

namespace torvane {

namespace {

// Gap between the scale radius and the nearer edge of a typical label.
constexpr double kLabelGap = 15;

}  // namespace

// Measured on the text of the maximum, in whatever font the canvas holds at this moment;
// both margins may end in .5.
void TScalePainter::MeasureLabelMargins()
{
    const std::string typical = FormatScaleNumber(FSetup.MaxValue, FSetup.DecPlaces);
    FLabelMarginX = FCanvas.TextWidth(typical) / 2.0 + kLabelGap;
    FLabelMarginY = FCanvas.TextHeight(typical) / 2.0 + kLabelGap;
}

// The label is centred on a point inset from the scale radius by different horizontal and
// vertical margins. The hook sees where the text as it stands on entry would go; the text
// it leaves is measured anew, in the canvas's font of that moment, and an empty text
// draws nothing.
void TScalePainter::DrawLabel(long double value, double angle)
{
    if (!std::isfinite(angle))
        return;
    const long double theta = DegreesToRadians(angle);
    const long double r = FSetup.R;
    const int lx = RoundToInt(FSetup.Cx + (r - FLabelMarginX) * std::cos(theta));
    const int ly = RoundToInt(FSetup.Cy - (r - FLabelMarginY) * std::sin(theta));
    std::string text = FormatScaleNumber(value, FSetup.DecPlaces);
    if (FHook) {
        const int width = FCanvas.TextWidth(text);
        const int height = FCanvas.TextHeight(text);
        FHook(text, lx - width / 2, ly - height / 2);
    }
    if (text.empty())
        return;
    const int width = FCanvas.TextWidth(text);
    const int height = FCanvas.TextHeight(text);
    FCanvas.SetTextAnchor(taCentre);
    FCanvas.TextOut(lx - width / 2, ly - height / 2, text);
    FCanvas.SetTextAnchor(taLeft);
}

}  // namespace torvane
