/*
 * Turns a requested font height into an em size in pixels, and a face's design units into a pixel
 * cell with its underline and strike-out. PixelsPerEm settles the em that the metrics functions
 * take as ppem. ScaledMetrics goes through CellMetrics, and both CellMetrics and
 * MsSansSerifMetrics finish by clamping the decorations to the cell they have just set.
 */
#include "torvane/host/graphics/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {
int Scale(long long units, int ppem, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

int ClampPpem(long long ppem) { return static_cast<int>(std::clamp<long long>(ppem, 1, MaxPixelsPerEm)); }

// "MS Sans Serif" cells are the em plus a fifth of it (see MsSansSerifMetrics).
int MsSansSerifDescent(int ppem) { return static_cast<int>(std::lround(ppem / 5.0)); }
}  // namespace

int PixelsPerEm(int height, const TFaceDesignMetrics& design, bool msSansSerif)
{
    long long h = height == 0 ? DefaultFontHeight : height;  // -INT_MIN must not overflow
    if (h < 0)
        return ClampPpem(-h);
    // The cell is 6/5 of the em, so the em is 5/6 of the cell: 16 gives 13.33, hence 13.
    if (msSansSerif)
        return ClampPpem(std::llround(static_cast<double>(h) * 5.0 / 6.0));
    if (design.CellUnits <= 0 || design.UnitsPerEm <= 0)
        return ClampPpem(h);
    return ClampPpem(std::llround(static_cast<double>(h) * design.UnitsPerEm / design.CellUnits));
}

TFontMetrics ScaledMetrics(const TFaceDesignMetrics& design, int ppem)
{
    const int upem = design.UnitsPerEm > 0 ? design.UnitsPerEm : 1;
    return CellMetrics(Scale(design.WinAscent, ppem, upem), Scale(design.WinDescent, ppem, upem), design, ppem);
}

TFontMetrics CellMetrics(int ascent, int descent, const TFaceDesignMetrics& design, int ppem)
{
    TFontMetrics m;
    m.Ascent = ascent;
    m.Descent = descent;
    m.Height = ascent + descent;
    if (design.UnitsPerEm > 0) {
        const int upem = design.UnitsPerEm;
        m.UnderlineThickness = std::max(1, Scale(design.UnderlineThickness, ppem, upem));
        // The sign flips because the design value is negative below the baseline while the metric
        // counts rows downwards; an underline above the baseline becomes 0.
        m.UnderlinePosition = std::max(0, Scale(-static_cast<long long>(design.UnderlinePosition), ppem, upem));
        m.StrikeoutPosition = Scale(design.StrikeoutPosition, ppem, upem);
    }
    // Also the case of a bitmap face, which has no design units. The third is rounded up: an
    // ascent of 11 gives 4.
    if (design.StrikeoutPosition <= 0)
        m.StrikeoutPosition = (ascent + 2) / 3;
    KeepDecorationsInCell(m);
    return m;
}

TFontMetrics MsSansSerifMetrics(const TFontMetrics& substitute, int ppem)
{
    TFontMetrics m = substitute;
    m.Ascent = ppem;
    m.Descent = MsSansSerifDescent(ppem);
    m.Height = m.Ascent + m.Descent;
    KeepDecorationsInCell(m);
    return m;
}

void KeepDecorationsInCell(TFontMetrics& m)
{
    // Thickness comes first, since the limit of the position depends on it. The inner max keeps
    // each upper bound from falling below its lower one, which std::clamp requires.
    m.UnderlineThickness = std::clamp(m.UnderlineThickness, 1, std::max(1, m.Descent));
    m.UnderlinePosition = std::clamp(m.UnderlinePosition, 0, std::max(0, m.Descent - m.UnderlineThickness));
    m.StrikeoutPosition = std::clamp(m.StrikeoutPosition, 1, std::max(1, m.Ascent));
}

}  // namespace torvane
