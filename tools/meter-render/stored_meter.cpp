/*
 * Holds a meter without a form and keeps a picture of it up to date. Load, Resize and Write change
 * the meter; its bounds handler checks the limits, and the model's listener calls Draw, which
 * repaints fully or only for values. FImage holds the picture at the device scale, FChanged
 * gathers the touched boxes until TakeChanged hands them over, and FDrawn says whether FImage
 * holds a painting that a partial repaint can build on.
 */
#include "tools/meter-render/stored_meter.h"

#include <algorithm>

#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/published.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/device_scale.h"
#include "tools/meter-render/render_limits.h"

namespace torvane {

namespace {

// The font of the demonstration form, which its meter takes through ParentFont.
void UseDemoFormFont(TFont& font)
{
    font.SetCharset(DEFAULT_CHARSET);
    font.SetColor(clWindowText);
    font.SetHeight(-13);
    font.SetName("MS Sans Serif");
    font.SetStyle({});
}

std::string ScaleText(double scale)
{
    // std::to_string writes six decimals: "1.500000" becomes "1.5", and "2.000000" becomes "2."
    // and then "2". The point stops the trimming, so 100 keeps its zeros.
    std::string text = std::to_string(scale);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Negative sides pass; the code that uses them takes them as 0.
void RequireSide(const char* name, int value)
{
    if (value > MaxRenderSide)
        throw Exception(std::string(name) + " " + std::to_string(value) + " is more than meter-render's limit of " +
                        std::to_string(MaxRenderSide) + " pixels");
}

void RequirePosition(const char* name, int value)
{
    if (value < -MaxRenderSide || value > MaxRenderSide)
        throw Exception(std::string(name) + " " + std::to_string(value) + " is outside meter-render's limit of -" +
                        std::to_string(MaxRenderSide) + " to " + std::to_string(MaxRenderSide) + " pixels");
}

// The picture at the device scale must fit in a bitmap.
void RequirePictureFits(int width, int height, double scale)
{
    // Multiplied in 64 bits, so the product cannot overflow before it is compared.
    const std::int64_t w = DeviceLength(width, scale), h = DeviceLength(height, scale);
    if (w * h > kBitmapMaxPixels)
        throw Exception("A meter of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels drawn at scale " + ScaleText(scale) + " is too large");
}

}  // namespace

// The handlers capture `this`, so the object must stay at its address. The listener is added last,
// which keeps the font setup from drawing.
TStoredMeter::TStoredMeter(int zoom, double scale, TColor background, bool transparent, bool layOver)
    : FZoom(zoom), FScale(scale), FBackground(background), FLayOver(layOver)
{
    FImage.SetScale(scale);
    FImage.SetAlphaFormat(transparent ? afPremultiplied : afIgnored);
    FMeter.SetParentFont(false);
    UseDemoFormFont(FMeter.Font());
    // Position and sides are checked first, so the two size checks after them work with sides
    // already bounded. They take a negative side as 0, as FitImage does.
    FMeter.OnBoundsChanging = [this](TObject*, int left, int top, int width, int height) {
        RequirePosition("Left", left);
        RequirePosition("Top", top);
        RequireSide("Width", width);
        RequireSide("Height", height);
        RequirePictureFits(std::max(width, 0), std::max(height, 0), FScale);
        RequireZoomFits(std::max(width, 0), std::max(height, 0), FZoom);
    };
    FMeter.Model().AddListener([this](TMeterAspects changed) { Draw(changed); });
}

// Returns true when it had to set up the picture anew, which is then already cleared and wholly
// marked as changed. PaintFinal relies on this to clear only once.
bool TStoredMeter::FitImage()
{
    const int width = std::max(FMeter.Width(), 0), height = std::max(FMeter.Height(), 0);
    const int deviceWidth = DeviceLength(width, FScale), deviceHeight = DeviceLength(height, FScale);
    if (FImage.Width() == deviceWidth && FImage.Height() == deviceHeight && FImage.PixelFormat() == pf32bit)
        return false;
    FImage.SetSize(deviceWidth, deviceHeight);
    ClearImage();
    // The old painting is gone, so the next Draw must be a full one.
    FDrawn = false;
    FChanged.Add({0, 0, deviceWidth, deviceHeight});
    return true;
}

void TStoredMeter::ClearImage()
{
    if (FImage.AlphaFormat() == afPremultiplied) {
        // Zero in every channel is full transparency in premultiplied form.
        if (!FImage.Empty())
            std::fill_n(FImage.Bits(), static_cast<std::size_t>(FImage.RowStride()) * FImage.Height(), 0);
        return;
    }
    TCanvas& canvas = FImage.Canvas();
    canvas.RestoreDefaults(&FImage);
    canvas.Brush().SetColor(FBackground);
    // The rectangle is in the meter's pixels, while the bitmap itself has the device size.
    canvas.FillRect({0, 0, std::max(FMeter.Width(), 0), std::max(FMeter.Height(), 0)});
}

// The renderer speaks in the meter's pixels; the picture has the device scale's.
void TStoredMeter::CollectChanged()
{
    for (const TRect& r : FRenderer.ChangedRects()) {
        const TRect box{static_cast<int>(DeviceEdge(r.Left, FScale)), static_cast<int>(DeviceEdge(r.Top, FScale)),
                        static_cast<int>(DeviceEdge(r.Right, FScale)), static_cast<int>(DeviceEdge(r.Bottom, FScale))};
        // Clipped, so no reported box reaches outside the picture.
        FChanged.Add(IntersectRect(box, {0, 0, FImage.Width(), FImage.Height()}));
    }
}

// When laying over, the result is composed afresh in FLaid at each call, so a reference from an
// earlier call shows the new content. FImage keeps its own alpha and is not altered.
const TBitmap& TStoredMeter::Image()
{
    if (!FLayOver)
        return FImage;
    FLaid.SetScale(FScale);
    FLaid.SetSize(FImage.Width(), FImage.Height());
    TCanvas& canvas = FLaid.Canvas();
    canvas.RestoreDefaults(&FLaid);
    canvas.Brush().SetColor(FBackground);
    canvas.FillRect({0, 0, std::max(FMeter.Width(), 0), std::max(FMeter.Height(), 0)});
    canvas.SetCopyMode(SRCOVER);
    canvas.Draw(0, 0, FImage);
    return FLaid;
}

std::span<const TRect> TStoredMeter::TakeChanged()
{
    // Copied out first, because the span must outlive the reset of FChanged; the next call
    // overwrites it.
    FTaken.assign(FChanged.begin(), FChanged.end());
    FChanged = {};
    return FTaken;
}

// A new size alone draws nothing, as SetBounds repaints nothing on a form: the next
// change, or PaintFinal, draws at that size.
void TStoredMeter::Draw(TMeterAspects changed)
{
    if (changed == TMeterAspects{maGeometry} && (DeviceLength(std::max(FMeter.Width(), 0), FScale) != FImage.Width() ||
                                                 DeviceLength(std::max(FMeter.Height(), 0), FScale) != FImage.Height()))
        return;
    // Must come before FDrawn is read below, since a new size resets it.
    FitImage();
    // True when nothing but values or limits changed: {maValue, maLimits} qualifies, {maValue,
    // maGeometry} does not.
    const bool valueOnly = (changed - TMeterAspects{maValue, maValueSec, maLimits}).Empty();
    TMeterPaintHooks hooks;
    hooks.Sender = &FMeter;
    FImage.Canvas().RestoreDefaults(&FImage);
    FRenderer.Paint(FMeter.Model(), FImage.Canvas(), hooks, {{}, valueOnly && FDrawn});
    CollectChanged();
    FDrawn = true;
}

void TStoredMeter::Load(std::string_view description) { ReadStoredDescription(description, FMeter); }

// Keeps the position.
void TStoredMeter::Resize(int width, int height) { FMeter.SetBounds(FMeter.Left(), FMeter.Top(), width, height); }

void TStoredMeter::Write(const std::string& assignment) { ApplyPropertyAssignment(FMeter, assignment); }

// The picture is the meter's alone, wherever the meter stands: its own renderer draws
// the model (with the meter as the hooks' Sender) over the form's colour.
void TStoredMeter::PaintFinal(const TCanvasRecorder& recorder)
{
    // An unchanged size leaves the old painting in place, so it is cleared here before the full
    // repaint.
    if (!FitImage())
        ClearImage();
    // Other outputs of the boxes then see the whole picture as new, whatever the renderer reports.
    FChanged.Add({0, 0, FImage.Width(), FImage.Height()});
    TCanvas& canvas = FImage.Canvas();
    canvas.RestoreDefaults(&FImage);
    TMeterPaintHooks hooks;
    hooks.Sender = &FMeter;
    // Borrowed for this one paint; the hooks end with the call.
    hooks.Recorder = &recorder;
    FRenderer.Paint(FMeter.Model(), canvas, hooks);
    CollectChanged();
    FDrawn = true;
}

}  // namespace torvane
