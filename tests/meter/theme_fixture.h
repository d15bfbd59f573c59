#pragma once
// A meter that shows every themed element (bands, scale and labels, caption, readout, both
// lamps, the needle over the normal band), and its picture's colours counted.
#include <cstdint>
#include <map>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/color.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"

namespace torvane {

inline void ShowEveryThemedPart(TMeterModel& m)
{
    m.SetSize(305, 217);
    m.SetMeterLayout(mlCirc300);
    m.SetMeterMinValue(-120);
    m.SetMeterMaxValue(120);
    m.SetThresholdLow(-20);
    m.SetThresholdHigh(50);
    m.SetScaleBkVisible(true);
    m.SetScaleBkWidth(8);
    m.SetCaption("km/h");
    m.Readout().SetVisible(true);
    m.SetValue(60);
}

// How many pixels of each colour ($00BBGGRR) the picture of `m` has.
inline std::map<TColor, int> ColorCounts(const TMeterModel& m, double scale = 1)
{
    TBitmap picture;
    picture.SetScale(scale);
    TMeterRenderer renderer;
    renderer.RenderTo(m, picture);
    std::map<TColor, int> counts;
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(picture.ScanLine(y));
        for (int x = 0; x < picture.Width(); ++x)
            ++counts[PixelToColor(row[x] & 0x00FFFFFFu)];
    }
    return counts;
}

}  // namespace torvane
