// The readout stage: the value as text on the dial, after the face and before the needles.
// It leaves the canvas as it found it (clip, font, brush, pen position), so that the
// needle stage and the hooks see the state the face left, readout or not.
#include "torvane/meter/render/paint_readout.h"

#include <algorithm>
#include <utility>

#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/pixel_arithmetic.h"
#include "torvane/meter/model/readout_format.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

namespace {

// The layouts whose pivot stands on the bottom rim, with the anchor's pedestal under it.
bool PivotOnBottomRim(TMeterLayout layout) { return LayoutScaleSpan(layout) < 270; }

int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

TPoint ReadoutTopLeft(const TReadoutFrame& frame, int width, int height)
{
    TReadoutPosition position = frame.Position;
    if (PivotOnBottomRim(frame.Layout))
        position = rpAbovePivot;
    const std::int64_t x = std::int64_t{frame.PivotX} - width / 2;
    const std::int64_t clearance = std::int64_t{std::max(frame.AnchorRadius, 0)} + kReadoutGap;
    std::int64_t y = 0;
    switch (position) {
    case rpAbovePivot: y = frame.PivotY - clearance - height; break;
    case rpBottom: y = std::int64_t{frame.DialBottom} - kReadoutGap - height; break;
    case rpBelowPivot:
    default: y = frame.PivotY + clearance; break;
    }
    return {ClampToInt(x), ClampToInt(y)};
}

// The bevel takes the column RimSide - 1, the row RimTop, the column Width - RimSide and
// the row Height - RimBottom; the window is what lies strictly inside them.
TRect ReadoutClip(int width, int height, int rimTop, int rimBottom, int rimSide)
{
    const TRect window{ClampToInt(std::int64_t{rimSide}), ClampToInt(std::int64_t{rimTop} + 1),
                       ClampToInt(std::int64_t{width} - rimSide), ClampToInt(std::int64_t{height} - rimBottom)};
    return IntersectRect(window, {0, 0, width, height});
}

void TMeterPainter::FormatReadout()
{
    const TMeterReadout& r = M.Readout();
    const int decimals = M.MeterDecPlaces();
    const bool second = r.Source() == rsValueSec;
    FormatReadoutNumber(S.ReadoutText, r.Format(), decimals, second ? M.ValueSec() : M.Value());
    if (r.Source() == rsBoth)
        AppendReadoutNumber(S.ReadoutText, r.Format(), decimals, M.ValueSec());
}

void TMeterPainter::UseReadoutFont(TCanvas& canvas)
{
    const TMeterReadout& r = M.Readout();
    S.ReadoutDrawFont.Assign(r.Font());
    S.ReadoutDrawFont.SetColor(r.Color());
    canvas.Font().Assign(S.ReadoutDrawFont);
}

TMeterPainter::TReadoutPlace TMeterPainter::PlaceReadout(TCanvas& canvas)
{
    const TMeterReadout& r = M.Readout();
    const int H = PaintExtent(canvas).H;
    UseReadoutFont(canvas);
    const int width = canvas.TextWidth(S.ReadoutText);
    const int height = canvas.TextHeight(S.ReadoutText);
    const int anchorRadius = !M.AnchorCovered()         ? 0
                             : !M.AnchorImage().empty() ? (M.AnchorBitmap().Height() + 1) / 2
                                                        : M.AnchorSize();
    const TReadoutFrame frame{
        r.Position(), M.MeterLayout(),          M.Geometry().DialCenterX, M.Geometry().DialCenterY,
        anchorRadius, WrapSub(H, M.RimBottom())};
    return {ReadoutTopLeft(frame, width, height), width, height};
}

// The box of the back fill and the text cell, widened by half the text's height on every
// side for glyphs that reach out of their cell (a slanted letter, an accent), within the dial window that clips the
// readout. Where the fill's edges would wrap around the int range, the whole window.
TRect TMeterPainter::ReadoutBox(const TReadoutPlace& place, const TRect& dial)
{
    const std::int64_t x = place.At.X, y = place.At.Y;
    const std::int64_t left = x - kReadoutPadding, right = x + place.Width + kReadoutPadding;
    const std::int64_t bottom = y + place.Height;
    if (left < INT32_MIN || right > INT32_MAX || bottom > INT32_MAX || x + place.Width > INT32_MAX)
        return dial;
    TBoxBuilder box;
    box.Add(left, y);
    box.Add(right - 1, bottom - 1);
    return IntersectRect(box.Box(std::max(place.Height, 0) / 2 + 2), dial);
}

// The text and its place are kept for PaintReadout, which then neither formats nor
// measures again.
TRect TMeterPainter::MeasureReadoutBox(TCanvas& canvas)
{
    FormatReadout();
    const auto [W, H] = PaintExtent(canvas);
    FReadoutPlace = PlaceReadout(canvas);
    FReadoutPlaced = true;
    return ReadoutBox(FReadoutPlace, ReadoutClip(W, H, M.RimTop(), M.RimBottom(), M.RimSide()));
}

void TMeterPainter::PaintReadout(TCanvas& canvas)
{
    const TMeterReadout& r = M.Readout();
    if (!FReadoutPlaced)
        FormatReadout();

    const std::optional<TRect> savedClip = canvas.ClipRect();
    const TColor savedBrushColor = canvas.Brush().Color();
    const TBrushStyle savedBrushStyle = canvas.Brush().Style();
    const TPoint savedPenPos = canvas.PenPos();
    S.ReadoutSavedFont.Assign(canvas.Font());

    const auto [W, H] = PaintExtent(canvas);
    const TRect dial = ReadoutClip(W, H, M.RimTop(), M.RimBottom(), M.RimSide());
    canvas.SetClipRect(savedClip ? IntersectRect(*savedClip, dial) : dial);
    TReadoutPlace place;
    if (FReadoutPlaced) {
        UseReadoutFont(canvas);
        place = FReadoutPlace;
    } else {
        place = PlaceReadout(canvas);
    }
    FReadoutDrawn = ReadoutBox(place, dial);
    const TPoint at = place.At;
    if (!r.Transparent()) {
        canvas.Brush().SetColor(r.BackColor());
        canvas.FillRect({WrapSub(at.X, kReadoutPadding), at.Y, WrapAdd(WrapAdd(at.X, place.Width), kReadoutPadding),
                         WrapAdd(at.Y, place.Height)});
    }
    canvas.Brush().SetStyle(bsClear);
    // Centred on the pivot's column at every scale, as the caption and the labels are.
    canvas.SetTextAnchor(taCentre);
    canvas.TextOut(at.X, at.Y, S.ReadoutText);
    canvas.SetTextAnchor(taLeft);

    canvas.SetClipRect(savedClip);
    canvas.Font().Assign(S.ReadoutSavedFont);
    canvas.Brush().SetColor(savedBrushColor);
    canvas.Brush().SetStyle(savedBrushStyle);
    canvas.SetPenPos(savedPenPos);
}

}  // namespace torvane
