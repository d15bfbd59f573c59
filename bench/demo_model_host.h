#pragma once
// The demonstration meter's model drawn the way a host without forms draws a meter (a
// video writer, a widget binding): its own TMeterRenderer onto a bitmap it keeps. The
// model's values come from the parentless demonstration TMeter, which draws nothing.
#include <memory>

#include "tests/meter/demo_meter.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

class TDemoModelHost {
public:
    // The demonstration meter at `width` x `height` logical pixels in the program's form
    // font, on a picture of that size at `scale`, drawn once so that fonts and glyphs are
    // loaded before anything is measured.
    TDemoModelHost(int width, int height, double scale = 1, bool antialiased = false)
    {
        FMeter->Font().SetName("MS Sans Serif");
        FMeter->Font().SetHeight(-13);
        FMeter->SetBounds(0, 0, width, height);
        Model().SetAntialiased(antialiased);
        FPicture.SetScale(scale);
        FPicture.SetSize(DeviceLength(width, scale), DeviceLength(height, scale));
        Model().AddListener([this](TMeterAspects changed) { FChanged = FChanged + changed; });
        Paint();
    }

    TMeterModel& Model() { return FMeter->Model(); }
    TMeterRenderer& Renderer() { return FRenderer; }
    const TBitmap& Picture() const { return FPicture; }

    // Draws the model onto the picture: a change of the values and lamps alone since the
    // last paint redraws only the boxes that changed.
    void Paint()
    {
        const bool valueOnly = !FChanged.Empty() && (FChanged - TMeterAspects{maValue, maValueSec, maLimits}).Empty();
        FChanged = {};
        FRenderer.Paint(Model(), FPicture.Canvas(), {}, {{}, valueOnly});
    }

private:
    std::unique_ptr<TMeter> FMeter = MakeDemoMeter();
    TMeterRenderer FRenderer;
    TBitmap FPicture;
    TMeterAspects FChanged;
};

}  // namespace torvane
