#pragma once
#include <cstdint>
#include <functional>

#include "torvane/meter/meter.h"
#include "torvane/meter/glide/needle_glide.h"

namespace torvane {

// Milliseconds of the steady clock, the glides' clock in the program.
std::int64_t SteadyMilliseconds();

// Moves a meter's needle to a new value by a TNeedleGlide: MoveTo sets the target, and
// each Step (once per display frame, from the application's OnIdle) writes the value of
// that moment to the meter's Value, where the lamps and limit events follow it as they
// follow any write.
class TMeterGlider {
public:
    using TClock = std::function<std::int64_t()>;

    // A glider on `clock` (milliseconds) with a Duration of 0.
    explicit TMeterGlider(TClock clock = SteadyMilliseconds);

    // Milliseconds a move takes; 0 (the default) writes every value at once.
    std::int64_t Duration() const { return FGlide.Duration(); }
    void SetDuration(std::int64_t durationMs) { FGlide.SetDuration(durationMs); }

    // Moves `meter` to `value`. NaN is handed to the meter (which ignores it) and a glide
    // under way goes on. Without a Duration, or for an infinite value, the value is
    // written at once, as given. Otherwise a glide starts from the
    // value the meter shows towards `value` kept within the scale (so that the needle
    // moves for the whole time), and nothing is written yet: the first Step writes.
    void MoveTo(TMeter& meter, double value);
    // Writes the glide's value of this moment; false once the target is written, or when
    // another write has moved the needle since the glide's last one (that write stays).
    bool Step();
    // Leaves the needle where it is (for a move the user makes directly).
    void Stop() { FMeter = nullptr; }
    // A glide is under way.
    bool Gliding() const { return FMeter != nullptr; }

private:
    TClock FClock;
    TNeedleGlide FGlide;
    TMeter* FMeter = nullptr;
    double FWritten = 0;  // the meter's Value after the glide's last write
};

}  // namespace torvane
