#pragma once
// A meter model drawn by a host of its own onto a bitmap of a fixed size: every change
// the model reports is drawn at once with the host's renderer (only the changed boxes
// after a change of the values and lamps alone), as a form draws a meter, without one.
#include <algorithm>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

class TModelPicture {
public:
    // A picture of `width` x `height` logical pixels at `scale`, showing the model's top
    // left corner: a larger model is clipped, as a control on a smaller form is.
    TModelPicture(TMeterModel& model, int width, int height, double scale) : FModel(model)
    {
        FPicture.SetScale(scale);
        FPicture.SetSize(DeviceLength(std::max(width, 0), scale), DeviceLength(std::max(height, 0), scale));
        FListener = FModel.AddListener([this](TMeterAspects changed) { Draw(changed); });
    }
    ~TModelPicture() { FModel.RemoveListener(FListener); }
    TModelPicture(const TModelPicture&) = delete;
    TModelPicture& operator=(const TModelPicture&) = delete;

    // The painting hooks handed to every repaint (none by default).
    TMeterPaintHooks Hooks;

    // Draws the whole model.
    void Draw() { Draw({}); }

private:
    void Draw(TMeterAspects changed)
    {
        const bool valueOnly = !changed.Empty() && (changed - TMeterAspects{maValue, maValueSec, maLimits}).Empty();
        FPicture.Canvas().RestoreDefaults(&FPicture);
        FRenderer.Paint(FModel, FPicture.Canvas(), Hooks, {{}, valueOnly && FDrawn});
        FDrawn = true;
    }

    TMeterModel& FModel;
    TMeterRenderer FRenderer;
    TBitmap FPicture;
    int FListener = 0;
    bool FDrawn = false;
};

}  // namespace torvane
