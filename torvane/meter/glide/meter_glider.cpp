#include "torvane/meter/glide/meter_glider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace torvane {

namespace {

// A stored value that is not a number is the same as another one.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMeterGlider::TMeterGlider(TMeterModel& model, TClock clock) : FModel(model), FClock(std::move(clock))
{
    FListener = FModel.AddListener([this](TMeterAspects changed) { ModelChanged(changed); });
}

TMeterGlider::~TMeterGlider() { FModel.RemoveListener(FListener); }

// A write that is not the glider's own, also one from a handler of the glider's write
// (a limit event), takes the needle over.
void TMeterGlider::ModelChanged(TMeterAspects changed)
{
    if (FGliding && changed.Contains(maValue) && !Same(FModel.Value(), FWritten))
        FGliding = false;
}

void TMeterGlider::MoveTo(double value)
{
    if (std::isnan(value)) {
        FModel.SetValue(value);
        return;
    }
    if (Duration() == 0 || !std::isfinite(value) || !std::isfinite(FModel.Value())) {
        Stop();
        FModel.SetValue(value);
        return;
    }
    const double target = std::min(std::max(value, FModel.MeterMinValue()), FModel.MeterMaxValue());
    if (FGliding ? target == FGlide.Target() : target == FModel.Value())
        return;
    FGlide.Start(FModel.Value(), target, FClock(), FModel.Logarithmic());
    FWritten = FModel.Value();
    FGliding = true;
}

bool TMeterGlider::Step()
{
    if (!FGliding)
        return false;
    if (!Same(FModel.Value(), FWritten)) {  // a write while nobody listened (a description being read)
        FGliding = false;
        return false;
    }
    const std::int64_t now = FClock();
    const double value = FGlide.ValueAt(now);
    // Ended before the write, so that a handler of its events may start a new move, and
    // a listener reads the needle's value as the end of the glide.
    if (FGlide.Finished(now))
        FGliding = false;
    FWritten = std::min(std::max(value, FModel.MeterMinValue()), FModel.MeterMaxValue());
    FModel.SetValue(value);
    if (FGliding && !Same(FModel.Value(), FWritten))
        FGliding = false;
    return FGliding;
}

}  // namespace torvane
