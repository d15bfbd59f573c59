#include "demo/meter_glider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace torvane {

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TMeterGlider::TMeterGlider(TClock clock) : FClock(std::move(clock)) {}

void TMeterGlider::MoveTo(TMeter& meter, double value)
{
    if (std::isnan(value)) {
        meter.SetValue(value);  // which the meter ignores; a glide under way goes on
        return;
    }
    if (Duration() == 0 || !std::isfinite(value)) {
        Stop();
        meter.SetValue(value);
        return;
    }
    const double target = std::min(std::max(value, meter.MeterMinValue()), meter.MeterMaxValue());
    FGlide.Start(meter.Value(), target, FClock(), meter.Logarithmic());
    FMeter = &meter;
    FWritten = meter.Value();
}

bool TMeterGlider::Step()
{
    if (!FMeter)
        return false;
    TMeter& meter = *FMeter;
    // Another write moved the needle since the glide's last one (a Value=... line, a
    // handler): the needle stays where that write put it.
    if (meter.Value() != FWritten) {
        FMeter = nullptr;
        return false;
    }
    const std::int64_t now = FClock();
    if (FGlide.Finished(now))
        FMeter = nullptr;  // before the write, so that a handler of its events may start a new move
    meter.SetValue(FGlide.ValueAt(now));
    if (FMeter == &meter)
        FWritten = meter.Value();
    return Gliding();
}

}  // namespace torvane
