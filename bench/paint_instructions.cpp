// Repaints of the demonstration meter, counted one by one:
//   paint_instructions count ROW WIDTH HEIGHT REPAINTS [SCALE [aa]]
//       run under `valgrind --tool=callgrind --collect-atstart=no`: collection is switched
//       on around each write and its repaint only, so the totals divided by REPAINTS are
//       the instructions of one repaint.
//   paint_instructions allocs ROW WIDTH HEIGHT REPAINTS
//       run natively: prints the operator-new calls per repaint.
// ROW is `drag` (one right-button drag step of the program: the mouse-move message through
// the form to the meter's repaint and the form's surface made ready, at the program's size
// whatever the size given), `value` (a Value write), `valuesec` (a ValueSec write, with the
// secondary needle shown), `readout` (a Value write with the readout shown, '{:.1f} km/h'
// under the pivot: the cost of the readout is this row less `value`) or `full` (a
// write of another property, which recomposes the whole dial: the normal band colour and
// the caption in turn, each time to a value not used before). Every row but `drag` writes
// the demonstration meter's model and draws it with a renderer onto the host's own bitmap
// of WIDTH x HEIGHT.
// Rows of the needle shapes and markers, each a Value write like `value`: `path` with an
// nsPath needle of 40 segments (a thin blade, about the arrow's area), `image` with an nsImage needle of a 64 x 12 PNG with
// alpha; `rising` writes rising values (every write a new highest) and `telltale` the
// same with an mkPeak marker following them (its cost is this row less `rising`).
// SCALE (default 1) draws the meter natively at that device scale, and `aa` after it
// antialiased: WIDTH and HEIGHT stay logical pixels.
#include <valgrind/callgrind.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/demo_model_host.h"
#include "tests/meter/rgba_png.h"
#include "demo/mainfrm.h"
#include "torvane/host/app/application.h"
#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/mouse_router.h"

using namespace torvane;

namespace {

std::atomic<long> gNewCalls{0};

// The demonstration meter's model drawn by a host of its own onto its bitmap (at SCALE,
// antialiased or not): each write is followed by the host's repaint, which redraws only
// the changed boxes after a value write.
struct TScene {
    TDemoModelHost Host;

    TScene(const std::string& row, int width, int height, double scale, bool antialiased)
        : Host(width, height, scale, antialiased)
    {
        TMeterModel& model = Host.Model();
        if (row == "valuesec") {
            model.NeedleLayoutSec().SetVisible(true);
            Host.Paint();
        }
        if (row == "path") {
            // A blade of 40 straight pieces, 20 along each side, about as much area as the
            // arrow's head: 2 units across at the pivot to a point.
            std::string path = "M 0 -1";
            for (int k = 1; k <= 20; ++k)
                path += " L " + std::to_string(k * 5) + " " + std::to_string(-1 + k / 20.0);
            for (int k = 19; k >= 0; --k)
                path += " L " + std::to_string(k * 5) + " " + std::to_string(1 - k / 20.0);
            model.NeedleLayout().SetPath(path + " Z");
            model.NeedleLayout().SetShape(nsPath);
            Host.Paint();
        }
        if (row == "image") {
            std::vector<TRgba> pixels(64 * 12);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 64; ++x)
                    pixels[static_cast<std::size_t>(y * 64 + x)] = {
                        200, 40, 40,
                        static_cast<std::uint8_t>(y == 0 || y == 11 ? 0 : (y == 1 || y == 10 ? 128 : 255))};
            const std::string file =
                (std::filesystem::temp_directory_path() / ("paint_instructions_" + std::to_string(::getpid()) + ".png"))
                    .string();
            WriteBytes(file, RgbaPngBytes(64, 12, pixels));
            model.NeedleLayout().SetImage(file);
            std::filesystem::remove(file);
            model.NeedleLayout().SetPivotX(8);
            model.NeedleLayout().SetPivotY(6);
            model.NeedleLayout().SetShape(nsImage);
            Host.Paint();
        }
        if (row == "telltale") {
            model.Markers().Add().SetKind(mkPeak);
            model.ResetMarkers();
            Host.Paint();
        }
        if (row == "readout") {
            model.Readout().SetFormat("{:.1f} km/h");
            model.Readout().SetVisible(true);
            Host.Paint();
            // Every digit once, as a running program has drawn them, so that the counted
            // writes find their glyphs cached.
            for (const double v : {-12.3, 45.6, 78.9, 0.0}) {
                model.SetValue(v);
                Host.Paint();
            }
        }
    }

    // The i-th write of the row and its repaint; every write differs from the one before it.
    void Write(const std::string& row, int i)
    {
        TMeterModel& model = Host.Model();
        const double value = -110.0 + (i * 37 % 220);
        if (row == "rising" || row == "telltale") {
            model.SetValue(-110.0 + i * 4);
        } else if (row == "value" || row == "readout" || row == "path" || row == "image") {
            model.SetValue(value);
        } else if (row == "valuesec") {
            model.SetValueSec(value);
        } else if (i % 2 == 0) {
            model.SetColorSclBkNorm(static_cast<TColor>(0x0080FF ^ ((i + 1) << 4)));
        } else {
            model.SetCaption("Volt " + std::to_string(i));
        }
        Host.Paint();
    }
};

// The program's main form, shown off-screen, with a right-button drag held on its meter.
struct TDragScene {
    TDragManager Drag;
    std::unique_ptr<TMouseRouter> Router;
    std::vector<TPoint> Path;

    TDragScene()
    {
        Application.CreateForm(Form1);
        Application.ShowMainFormOffscreen();
        SetDragHandler(&Drag);
        Router = std::make_unique<TMouseRouter>(*Form1, Drag);
        const TMeter& meter = *Form1->Meter1;
        const int cx = meter.Left() + meter.DialCenterX();
        const int cy = meter.Top() + meter.DialCenterY();
        for (int dx = -60; dx <= 60; dx += 3)
            Path.push_back({cx + dx, cy - 40});
        Router->Dispatch(WM_RBUTTONDOWN, MK_RBUTTON, Path.front());
    }
    // Pointer positions whose values all differ, so that every step repaints.
    void Step(int i)
    {
        Router->Dispatch(WM_MOUSEMOVE, MK_RBUTTON, Path[static_cast<std::size_t>(i) % Path.size()]);
        Form1->UpdateSurface();
    }
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: paint_instructions count|allocs drag|value|valuesec|readout|full|path|image|rising|telltale "
                 "WIDTH HEIGHT REPAINTS "
                 "[SCALE [aa]]\n");
    return 2;
}

}  // namespace

void* operator new(std::size_t size)
{
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// The blocks come from malloc above; the release goes through a function of its own, so
// that the compiler does not take the replaced pair for a mismatched one.
namespace {
[[gnu::noinline]] void ReleaseBlock(void* p) noexcept { std::free(p); }
}  // namespace
void operator delete(void* p) noexcept { ReleaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { ReleaseBlock(p); }

int main(int argc, char** argv)
{
    if (argc < 6 || argc > 8)
        return Usage();
    const std::string mode = argv[1];
    const std::string row = argv[2];
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const int repaints = std::atoi(argv[5]);
    const double scale = argc > 6 ? std::atof(argv[6]) : 1.0;
    const bool antialiased = argc > 7 && std::string(argv[7]) == "aa";
    if ((mode != "count" && mode != "allocs") ||
        (row != "drag" && row != "value" && row != "valuesec" && row != "readout" && row != "full" && row != "path" &&
         row != "image" && row != "rising" && row != "telltale") ||
        width <= 0 || height <= 0 || repaints <= 0 || !(scale >= 1 && scale <= 4) || (argc > 7 && !antialiased))
        return Usage();

    std::unique_ptr<TScene> scene;
    std::unique_ptr<TDragScene> drag;
    if (row == "drag")
        drag = std::make_unique<TDragScene>();
    else
        scene = std::make_unique<TScene>(row, width, height, scale, antialiased);
    const auto step = [&](int i) { drag ? drag->Step(i) : scene->Write(row, i); };
    // Warm-up: glyphs cached, buffers grown, as in a program that has been running.
    for (int i = 0; i < 8; ++i)
        step(i);

    const long before = gNewCalls.load();
    for (int i = 8; i < 8 + repaints; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        step(i);
        CALLGRIND_TOGGLE_COLLECT;
    }
    const long calls = gNewCalls.load() - before;
    int shownWidth = width, shownHeight = height;
    if (drag) {
        shownWidth = Form1->Meter1->Width();
        shownHeight = Form1->Meter1->Height();
        drag.reset();
        TComponent::Free(Form1);
        Form1 = nullptr;
    }
    if (mode == "allocs")
        std::printf("%s %dx%d: %.1f allocations per repaint\n", row.c_str(), shownWidth, shownHeight,
                    static_cast<double>(calls) / repaints);
    return 0;
}
