#include "tools/meter-render/meter_renderer.h"

#include <algorithm>

#include "host/controls/form_reader.h"
#include "host/controls/published.h"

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

} // namespace

TMeterRenderer::TMeterRenderer()
{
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

void TMeterRenderer::PaintFinal(bool record)
{
    const int width = std::max(FMeter.Width(), 0);
    const int height = std::max(FMeter.Height(), 0);
    FHolder.SetBounds(-FMeter.Left(), -FMeter.Top(), FMeter.Left() + width, FMeter.Top() + height);
    FForm.SetBounds(0, 0, width, height);
    FForm.PaintWindow();

    FTrace.clear();
    if (record)
        FMeter.PaintRecorder = [this](std::string_view line) { FTrace.emplace_back(line); };
    try {
        FMeter.Paint();
    } catch (...) {
        FMeter.PaintRecorder = nullptr;
        throw;
    }
    FMeter.PaintRecorder = nullptr;
}
