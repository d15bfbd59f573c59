#pragma once
// What one repaint of a meter produces: the operations recorded on its off-screen canvas
// from the needle stage on, and the finished picture on a form of the meter's size.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/types.h"
#include "torvane/meter/meter.h"

namespace torvane {

using TLines = std::vector<std::string>;

// Repaints the meter once and returns every line its off-screen canvas records after the
// OnBeforeDrawNeedle hook. The recorder is attached by a hook of our own, which claims the
// needles (NeedleDrawn True) when `claimNeedles` is set; the meter's own hook is restored.
inline TLines RecordFromNeedleStage(TMeter& meter, bool claimNeedles = false)
{
    TLines lines;
    TBeforeDrawNeedleEvent saved = meter.OnBeforeDrawNeedle;
    meter.OnBeforeDrawNeedle = [&](TObject*, TCanvas& canvas, bool& needleDrawn) {
        canvas.SetRecorder([&](std::string_view line) { lines.emplace_back(line); });
        needleDrawn = claimNeedles;
    };
    meter.Paint();
    meter.OnBeforeDrawNeedle = saved;
    return lines;
}

// The lines from index `from` up to, not including, the first line at or after it that
// starts with `stop` (to the end when there is none).
inline TLines LinesUntil(const TLines& lines, std::size_t from, std::string_view stop)
{
    TLines out;
    for (std::size_t i = from; i < lines.size() && !lines[i].starts_with(stop); ++i)
        out.push_back(lines[i]);
    return out;
}

// The points of a recorded "Polygon x0 y0 x1 y1 ..." line.
inline std::vector<TPoint> PolygonPoints(const std::string& line)
{
    std::istringstream in(line);
    std::string op;
    in >> op;
    std::vector<TPoint> points;
    TPoint p;
    while (in >> p.X >> p.Y)
        points.push_back(p);
    return points;
}

// The meter placed at (0, 0) on a form of its own size, so that its final copy lands on
// the form's surface, in the form font of the demonstration program (MS Sans Serif,
// height -13).
class TMeterPicture {
public:
    explicit TMeterPicture(TMeter& meter) : FMeter(meter)
    {
        FForm.SetBounds(0, 0, meter.Width(), meter.Height());
        meter.SetParent(&FForm);
        meter.SetBounds(0, 0, meter.Width(), meter.Height());
        meter.Font().SetName("MS Sans Serif");
        meter.Font().SetHeight(-13);
    }
    ~TMeterPicture() { FMeter.SetParent(nullptr); }
    TMeterPicture(const TMeterPicture&) = delete;
    TMeterPicture& operator=(const TMeterPicture&) = delete;

    // Repaints the meter and returns the picture.
    const TBitmap& Paint()
    {
        FMeter.Paint();
        return *FForm.Surface();
    }
    const TBitmap& Bitmap() { return *FForm.Surface(); }
    // The colour of a pixel of the last picture, as a TColor ($00BBGGRR).
    TColor Pixel(int x, int y) { return FForm.Surface()->Canvas().Pixel(x, y); }

private:
    TMeter& FMeter;
    TForm FForm{nullptr};
};

}  // namespace torvane
