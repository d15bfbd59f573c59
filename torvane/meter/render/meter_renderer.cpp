#include <algorithm>
#include <cstring>
#include <utility>

#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/render/meter_painter.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/meter/render/paint_extent.h"
#include "torvane/meter/render/paint_face.h"

namespace torvane {

TPaintAngles TMeterPainter::Angles() const
{
    return M.ScaleMap().PaintAngles(M.Value(), M.ValueSec(), M.ThresholdLow(), M.ThresholdHigh());
}

namespace {

// The off-screen bitmap takes the alpha of the canvas's surface: a meter drawn for a
// transparent surface is transparent where it draws nothing.
TAlphaFormat SurfaceAlpha(const TCanvas& canvas)
{
    return canvas.Surface() ? canvas.Surface()->AlphaFormat() : afIgnored;
}

// Marks a repaint in progress for as long as it runs, also when a stage throws.
class TPaintingScope {
public:
    explicit TPaintingScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TPaintingScope() { FFlag = false; }
    TPaintingScope(const TPaintingScope&) = delete;
    TPaintingScope& operator=(const TPaintingScope&) = delete;

private:
    bool& FFlag;
};

// The label hook as the scale stage calls it, or none.
TScaleLabelHook LabelHookOf(const TMeterPaintHooks& hooks, TCanvas& canvas)
{
    if (!hooks.HasLabelHook())
        return {};
    return [&hooks, &canvas](std::string& text, int chartX, int chartY) {
        // A handler may unassign the event while the labels are drawn.
        if (hooks.HasLabelHook())
            (*hooks.BeforeDrawScaleLabel)(hooks.Sender, canvas, text, chartX, chartY);
    };
}

}  // namespace

TMeterRenderer::TMeterRenderer() : FRepaint(std::make_unique<TMeterRepaint>()) { FRepaint->ReadoutText.reserve(64); }
TMeterRenderer::~TMeterRenderer() = default;

// The whole meter is composed on an off-screen bitmap and reaches the canvas in one copy.
// An exception from a stage or a hook leaves with nothing copied.
//
// The kept bitmap and the face cache serve only repaints that nobody watches stage by
// stage: with a recorder or a label hook every stage runs on a new bitmap, and so does a
// repaint started from a hook of another (the kept bitmap is still in use then).
//
// A value change's repaint may redraw only what moved: see PaintChanged.
void TMeterRenderer::Paint(const TMeterModel& model, TCanvas& out, const TMeterPaintHooks& hooks,
                           const TMeterPaintOptions& options)
{
    // Whatever happens below, the surface may no longer show the kept picture.
    const bool wasShown = std::exchange(FRepaint->Shown.Valid, false);
    FRepaint->Changed = {};
    TMeterPainter painter(model, *FRepaint, hooks, out, options.SurfaceOrigin);
    const TPaintAngles angles = painter.Angles();
    if (!(model.Geometry().ScaleRadius > 0))
        return;
    // Until a value repaint says less, the whole box; an exception leaves it too, as the
    // canvas may then hold anything a hook drew.
    FRepaint->Changed.Add({0, 0, std::max(model.Width(), 0), std::max(model.Height(), 0)});
    if (PaintShortcuts && !FRepaint->Painting && !hooks.HasRecorder() && !hooks.HasLabelHook()) {
        painter.PaintKeptBitmap(angles, options.ValueChangeOnly && wasShown);
        return;
    }
    TBitmap bitmap;
    const double scale = out.Scale();
    bitmap.SetScale(scale);
    bitmap.SetAlphaFormat(SurfaceAlpha(out));
    bitmap.SetAntialiased(model.Antialiased());
    bitmap.SetSystemColors(model.SystemColors());
    const TPoint phase = PicturePhase(out);
    bitmap.SetWidth(DeviceLength(phase.X + model.Width(), scale));
    bitmap.SetHeight(DeviceLength(phase.Y + model.Height(), scale));
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetSurface(&bitmap, phase);
    if (hooks.HasRecorder())
        canvas.SetRecorder(*hooks.Recorder);
    TFaceKey face;
    painter.FillFaceKey(face, angles, scale);
    PaintFace(canvas, face, LabelHookOf(hooks, canvas));
    painter.PaintOverNeedles(canvas, angles);
    out.Draw(-phase.X, -phase.Y, bitmap);
}

std::span<const TRect> TMeterRenderer::ChangedRects() const
{
    return {FRepaint->Changed.begin(), FRepaint->Changed.end()};
}

void TMeterRenderer::RenderTo(const TMeterModel& model, TBitmap& bitmap, const TMeterPaintHooks& hooks)
{
    const double scale = bitmap.Scale();
    bitmap.SetSize(DeviceLength(std::max(model.Width(), 0), scale), DeviceLength(std::max(model.Height(), 0), scale));
    Paint(model, bitmap.Canvas(), hooks);
}

void TMeterPainter::PaintOverNeedles(TCanvas& canvas, const TPaintAngles& angles)
{
    PaintMarkers(canvas);
    if (M.Readout().Visible())
        PaintReadout(canvas);
    PaintNeedles(canvas, angles);
    PaintCover(canvas, CoverInput());
    PaintAnchor(canvas, AnchorInput());
    PaintLamps(canvas, LampInput());
    if (H.HasRenderedHook())
        (*H.MeterRendered)(H.Sender, canvas);
    PaintFrame(canvas, FrameInput());
}

// The kept bitmap is handed out as a new one would be: the control's size in 32 bits, its
// canvas in the state of a new canvas, and zero pixels wherever the background leaves
// pixels undrawn (a background image, or a 1 x 1 rectangle, which draws nothing).
void TMeterPainter::PaintKeptBitmap(const TPaintAngles& angles, bool changedOnly)
{
    const TPaintingScope painting(S.Painting);
    const double scale = FOut.Scale();
    const int width = M.Width() < 0 ? 0 : M.Width();
    const int height = M.Height() < 0 ? 0 : M.Height();
    const TPoint phase = PicturePhase(FOut);
    const int deviceWidth = DeviceLength(phase.X + width, scale);
    const int deviceHeight = DeviceLength(phase.Y + height, scale);
    std::unique_ptr<TBitmap>& kept = S.Bitmap;
    const TAlphaFormat alpha = SurfaceAlpha(FOut);
    if (!kept || kept->Width() != deviceWidth || kept->Height() != deviceHeight || kept->Scale() != scale ||
        kept->PixelFormat() != pf32bit || kept->AlphaFormat() != alpha) {
        kept = std::make_unique<TBitmap>();
        kept->SetScale(scale);
        kept->SetAlphaFormat(alpha);
        kept->SetSize(deviceWidth, deviceHeight);
    }
    TBitmap& bitmap = *kept;
    bitmap.SetAntialiased(M.Antialiased());
    bitmap.SetSystemColors(M.SystemColors());
    TCanvas& canvas = bitmap.Canvas();
    canvas.RestoreDefaults(&bitmap);
    canvas.SetSurface(&bitmap, phase);
    TCanvas& out = FOut;
    // Asked before anything is drawn: the kept bitmap's generation is part of the question.
    const bool shown = changedOnly && StillShown(bitmap, out);

    TFaceKey& face = S.Key;
    TFaceCache& cache = S.Face;
    FillFaceKey(face, angles, scale);
    if (cache.Holds(face)) {
        if (shown && PaintChanged(bitmap, angles, cache, out)) {
            RememberShown(bitmap, out, angles);
            return;
        }
        cache.Restore(bitmap);
    } else {
        cache.Clear();
        const bool backgroundCovers =
            M.BackGroundImg().empty() && M.ColorBakG() != clNone && !(width == 1 && height == 1);
        if (!backgroundCovers && bitmap.Bits())
            std::memset(bitmap.Bits(), 0, static_cast<std::size_t>(bitmap.RowStride()) * bitmap.Height());
        PaintFace(canvas, face, {});
        cache.Capture(face, bitmap);
    }
    const bool hooked = H.HasNeedleHook() || H.HasRenderedHook();
    PaintOverNeedles(canvas, angles);
    FOut.Draw(-phase.X, -phase.Y, bitmap);
    // A hook may have drawn anywhere, or repainted the meter from within: that picture
    // is not one a later repaint can build on.
    if (!hooked && !H.HasNeedleHook() && !H.HasRenderedHook())
        RememberShown(bitmap, FOut, angles);
}

TCoverInput TMeterPainter::CoverInput() const { return {M.RimTop(), M.RimBottom(), M.RimSide(), M.ColorCover()}; }

TAnchorInput TMeterPainter::AnchorInput() const
{
    const bool image = !M.AnchorImage().empty();
    return {M.RimTop(),
            M.RimBottom(),
            M.RimSide(),
            M.Geometry().DialCenterX,
            M.Geometry().DialCenterY,
            M.MeterLayout(),
            M.AnchorCovered(),
            M.AnchorSize(),
            image ? &M.AnchorBitmap() : nullptr,
            image ? &M.AnchorMaskBitmap() : nullptr,
            M.AnchorImageGeneration(),
            M.Bevel()};
}

TLampInput TMeterPainter::LampInput() const
{
    return {M.RimTop(),         M.RimSide(),          M.LimWatchHighOn(),   M.LimWatchLowOn(), M.LimWatchHighAct(),
            M.LimWatchLowAct(), M.LimWatchActColor(), M.LimWatchPsvColor(), M.Bevel()};
}

TFrameInput TMeterPainter::FrameInput() const
{
    return {M.FrameStyle(), M.FrameShadowColor(), M.FrameLightColor(), M.ColorBakG()};
}

// Everything the face stages read, and nothing else: they see the meter only through
// this key. Strings and fonts are assigned only when they differ, so that a kept key
// refilled for a value repaint allocates nothing.
void TMeterPainter::FillFaceKey(TFaceKey& key, const TPaintAngles& angles, double scale) const
{
    key.Width = M.Width();
    key.Phase = PicturePhase(FOut);
    key.Height = M.Height();
    key.Scale = {scale};
    key.Antialiased = M.Antialiased();
    key.SystemColors = M.SystemColors();
    key.Transparent = SurfaceAlpha(FOut) == afPremultiplied;
    key.ScaleSpan = M.Geometry().ScaleSpan;
    key.ScaleRadius = {M.Geometry().ScaleRadius};
    key.DialCenterX = M.Geometry().DialCenterX;
    key.DialCenterY = M.Geometry().DialCenterY;
    if (key.BackGroundImg != M.BackGroundImg())
        key.BackGroundImg = M.BackGroundImg();
    key.BkgndImage = &M.BkgndBitmap();
    key.BkgndImageGeneration = M.BkgndImageGeneration();
    key.BkgndFillMode = M.BkgndFillMode();
    key.ColorBakG = M.ColorBakG();
    if (!(key.Font == M.Font()))
        key.Font = M.Font();
    key.ScaleBkVisible = M.ScaleBkVisible();
    key.ScaleBkWidth = {M.ScaleBkWidth()};
    key.ColorSclBkLow = M.ColorSclBkLow();
    key.ColorSclBkNorm = M.ColorSclBkNorm();
    key.ColorSclBkHigh = M.ColorSclBkHigh();
    key.ScaleStartAngle = {angles.ScaleStartAngle};
    key.ThresholdLowAngle = {angles.ThresholdLowAngle};
    key.ThresholdHighAngle = {angles.ThresholdHighAngle};
    key.ScaleEndAngle = {angles.ScaleEndAngle};
    key.ScaleRadiusRounded = angles.ScaleRadiusRounded;
    key.ScaleVisible = M.ScaleVisible();
    key.ColorScale = M.ColorScale();
    key.MeterScaleLine = M.MeterScaleLine();
    key.MeterShortTicks = M.MeterShortTicks();
    key.MeterNrTicks = M.MeterNrTicks();
    key.MeterDecPlaces = M.MeterDecPlaces();
    key.MeterMinValue = {M.MeterMinValue()};
    key.MeterMaxValue = {M.MeterMaxValue()};
    key.Logarithmic = M.Logarithmic();
    if (key.Caption != M.Caption())
        key.Caption = M.Caption();
    if (!(key.FontCaption == M.FontCaption()))
        key.FontCaption = M.FontCaption();
}

}  // namespace torvane
