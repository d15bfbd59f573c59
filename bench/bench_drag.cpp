// One right-button drag step of the running program: the mouse-move message from the
// window, through the mouse router, the meter's mouse mapping and the form's handler, to
// the meter's repaint and the form's surface being up to date for presenting. Each step
// is timed on its own; the counters give the median and the 99th percentile of a step.
// The meter's bare Paint runs alongside as the baseline the step is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "demo/mainfrm.h"
#include "torvane/host/app/application.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/mouse_router.h"
#include "torvane/host/controls/shift_state.h"

using namespace torvane;

namespace {

struct StartedForm {
    StartedForm()
    {
        Application.CreateForm(Form1);
        Application.ShowMainFormOffscreen();
        SetDragHandler(&drag);
    }
    ~StartedForm()
    {
        TComponent::Free(Form1);
        Form1 = nullptr;
    }
    TDragManager drag;
};

// Pointer positions around the dial (form coordinates) whose values all differ, so that
// every step writes a new value and repaints.
std::vector<TPoint> DragPath(const TMeter& meter)
{
    std::vector<TPoint> path;
    const int cx = meter.Left() + meter.DialCenterX();
    const int cy = meter.Top() + meter.DialCenterY();
    for (int dx = -60; dx <= 60; dx += 3)
        path.push_back({cx + dx, cy - 40});
    return path;
}

void SetPercentiles(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_RightButtonDragStep(benchmark::State& state)
{
    StartedForm started;
    TMouseRouter router(*Form1, started.drag);
    const std::vector<TPoint> path = DragPath(*Form1->Meter1);
    router.Dispatch(WM_RBUTTONDOWN, MK_RBUTTON, path.front());
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        router.Dispatch(WM_MOUSEMOVE, MK_RBUTTON, path[i]);
        Form1->UpdateSurface();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        i = (i + 1) % path.size();
    }
    router.Dispatch(WM_RBUTTONUP, 0, path.front());
    SetPercentiles(state, micros);
}
BENCHMARK(BM_RightButtonDragStep)->Unit(benchmark::kMicrosecond);

void BM_MeterPaintBaseline(benchmark::State& state)
{
    StartedForm started;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Form1->Meter1->Paint();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    SetPercentiles(state, micros);
}
BENCHMARK(BM_MeterPaintBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
