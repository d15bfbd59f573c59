// A dashboard: 64 demonstration meters in an 8 x 8 grid on one surface, each given a new
// value every frame and repainted (only what changed):
//   dashboard_instructions count FRAMES SCALE [aa]
//       run under `valgrind --tool=callgrind --collect-atstart=no`: collection is on
//       around each frame only, so the totals divided by FRAMES are one frame's.
//   dashboard_instructions time FRAMES SCALE [aa]
//       run natively: the wall time of a frame, its share of a 60 Hz frame, and beside it
//       the time of filling the whole surface once, measured in the same run.
//   dashboard_instructions png FILE SCALE [aa]
//       writes the dashboard's picture after a few frames.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/meter/demo_meter.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/host/graphics/png_writer.h"
#include "torvane/host/graphics/raster.h"
#include "torvane/meter/render/meter_renderer.h"

using namespace torvane;

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 8;
constexpr int kMeterWidth = 305;
constexpr int kMeterHeight = 217;

// One gauge of the dashboard: its model (from the parentless demonstration meter), its
// renderer and a canvas onto the shared surface with the gauge's top left as (0, 0).
struct TGauge {
    std::unique_ptr<TMeter> Meter = MakeDemoMeter();
    TMeterRenderer Renderer;
    TCanvas Canvas;
    TPoint Origin;
    bool ValueOnly = false;
};

class TDashboard {
public:
    TDashboard(double scale, bool antialiased)
    {
        FSurface.SetScale(scale);
        FSurface.SetSize(DeviceLength(kColumns * kMeterWidth, scale), DeviceLength(kRows * kMeterHeight, scale));
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto gauge = std::make_unique<TGauge>();
            gauge->Meter->Font().SetName("MS Sans Serif");
            gauge->Meter->Font().SetHeight(-13);
            gauge->Meter->SetBounds(0, 0, kMeterWidth, kMeterHeight);
            gauge->Meter->Model().SetAntialiased(antialiased);
            gauge->Meter->Model().SetCaption("Gauge " + std::to_string(i + 1));
            gauge->Origin = {i % kColumns * kMeterWidth, i / kColumns * kMeterHeight};
            gauge->Canvas.SetSurface(&FSurface, gauge->Origin);
            FGauges.push_back(std::move(gauge));
        }
        Frame(0);
    }

    // Every gauge gets a new value and is repainted.
    void Frame(int frame)
    {
        for (std::size_t i = 0; i < FGauges.size(); ++i) {
            TGauge& g = *FGauges[i];
            g.Meter->Model().SetValue(-110.0 + static_cast<double>((frame * 37 + static_cast<int>(i) * 11) % 220));
            g.Renderer.Paint(g.Meter->Model(), g.Canvas, {}, {g.Origin, g.ValueOnly});
            g.ValueOnly = true;
        }
    }

    const TBitmap& Surface() const { return FSurface; }

private:
    TBitmap FSurface;
    std::vector<std::unique_ptr<TGauge>> FGauges;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Usage()
{
    std::fprintf(stderr, "usage: dashboard_instructions count|time FRAMES SCALE [aa] | png FILE SCALE [aa]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5)
        return Usage();
    const std::string mode = argv[1];
    const double scale = std::atof(argv[3]);
    const bool antialiased = argc == 5 && std::string(argv[4]) == "aa";
    if ((mode != "count" && mode != "time" && mode != "png") || !IsDeviceScale(scale) || (argc == 5 && !antialiased))
        return Usage();
    TDashboard dashboard(scale, antialiased);
    for (int i = 1; i < 4; ++i)  // warm-up: glyphs cached, kept pictures made
        dashboard.Frame(i);
    if (mode == "png") {
        TOutputFile out(argv[2]);
        WritePngImage(dashboard.Surface(), out);
        out.Commit();
        return 0;
    }
    const int frames = std::atoi(argv[2]);
    if (frames <= 0)
        return Usage();
    if (mode == "count") {
        for (int i = 4; i < 4 + frames; ++i) {
            CALLGRIND_TOGGLE_COLLECT;
            dashboard.Frame(i);
            CALLGRIND_TOGGLE_COLLECT;
        }
        return 0;
    }
    // The floor beside it: the whole surface filled once, as often.
    TBitmap floor;
    floor.SetSize(dashboard.Surface().Width(), dashboard.Surface().Height());
    const auto fillStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        for (int y = 0; y < floor.Height(); ++y)
            FillWords(reinterpret_cast<std::uint32_t*>(floor.ScanLine(y)), static_cast<std::size_t>(floor.Width()),
                      static_cast<std::uint32_t>(i));
    const double fill = Seconds(std::chrono::steady_clock::now() - fillStart) / frames;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 4; i < 4 + frames; ++i)
        dashboard.Frame(i);
    const double frame = Seconds(std::chrono::steady_clock::now() - start) / frames;
    std::printf("%.3f ms per frame, %.1f %% of a 60 Hz frame; filling the %dx%d surface once: %.3f ms\n", frame * 1e3,
                frame * 60 * 100, dashboard.Surface().Width(), dashboard.Surface().Height(), fill * 1e3);
    return 0;
}
