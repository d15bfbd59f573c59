/*
 * Hosts one meter inside a container on a form and takes it through loading, changes and a final
 * paint. Load's correction and Resize set the bounds through TBoundedMeter, which throws before
 * TMeter gets a size or position beyond the limits. PaintFinal then shifts the container, paints
 * the form and lets the meter paint over it, with the recorder attached for that one call.
 */
#include "tools/meter-render/meter_renderer.h"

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

// std::to_string writes six decimals, so 1.5 arrives as "1.500000" and loses its zeros. The point
// stops the stripping, so 10 becomes "10." and then "10", not "1".
std::string ScaleText(double scale)
{
    std::string text = std::to_string(scale);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Only the upper end is tested; SetBounds counts a negative side as 0 when it checks the picture's
// size.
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
    // The sides are held in 64 bits because their product can pass the range of int: 16384 x 16384
    // at scale 4 is 65536 x 65536, or 2^32 pixels.
    const std::int64_t w = DeviceLength(width, scale), h = DeviceLength(height, scale);
    if (w * h > kBitmapMaxPixels)
        throw Exception("A meter of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels drawn at scale " + ScaleText(scale) + " is too large");
}

}  // namespace

void TMeterRenderer::TBoundedMeter::SetBounds(int left, int top, int width, int height)
{
    RequirePosition("Left", left);
    RequirePosition("Top", top);
    RequireSide("Width", width);
    RequireSide("Height", height);
    RequirePictureFits(std::max(width, 0), std::max(height, 0), Scale);
    RequireZoomFits(std::max(width, 0), std::max(height, 0), Zoom);
    // The base class gets the values as they were given; the clamping to 0 serves the checks
    // alone.
    TMeter::SetBounds(left, top, width, height);
}

TMeterRenderer::TMeterRenderer(int zoom, double scale)
{
    // Both factors must be in place before any bounds are set, as SetBounds checks the size
    // against them.
    FMeter.Zoom = zoom;
    FMeter.Scale = scale;
    FForm.SetScale(scale);
    UseDemoFormFont(FForm.Font());
    FHolder.SetParent(&FForm);
    FMeter.SetParent(&FHolder);
}

// A meter stored at a negative position would reach past the surface's top-left corner
// and lose pixels there; it alone is moved, to 0 on that axis.
void TMeterRenderer::Load(std::string_view description)
{
    ReadStoredDescription(description, FMeter);
    if (FMeter.Left() < 0 || FMeter.Top() < 0)
        FMeter.SetBounds(std::max(FMeter.Left(), 0), std::max(FMeter.Top(), 0), FMeter.Width(), FMeter.Height());
}

void TMeterRenderer::Resize(int width, int height) { FMeter.SetBounds(FMeter.Left(), FMeter.Top(), width, height); }

void TMeterRenderer::Write(const std::string& assignment) { ApplyPropertyAssignment(FMeter, assignment); }

void TMeterRenderer::PaintFinal(const TCanvasRecorder& recorder)
{
    const int width = std::max(FMeter.Width(), 0);
    const int height = std::max(FMeter.Height(), 0);
    // A 305 x 217 meter at (40, 25) gets a container at (-40, -25) of 345 x 242, just large enough
    // to reach the meter's far corner, and so appears at (0, 0).
    FHolder.SetBounds(-FMeter.Left(), -FMeter.Top(), FMeter.Left() + width, FMeter.Top() + height);
    FForm.SetBounds(0, 0, width, height);
    FForm.PaintWindow();

    // Set after the form has painted, so that only the operations of the Paint below are recorded.
    FMeter.PaintRecorder = recorder;
    try {
        FMeter.Paint();
    } catch (...) {
        // The recorder is taken off on failure as well, so that no later paint of this meter calls
        // it.
        FMeter.PaintRecorder = nullptr;
        throw;
    }
    FMeter.PaintRecorder = nullptr;
}

}  // namespace torvane
