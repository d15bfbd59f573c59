#pragma once
#pragma GCC visibility push(default)
#include <cstdint>

namespace torvane {

// The way of a needle to a new value over a set time, for a program that moves a TMeter
// smoothly: once per display frame it writes ValueAt(now) to the meter's Value, until
// Finished(now). The meter repaints on each of those writes as on any other, and its
// lamps and limit events follow each value written: a threshold fires its event when the
// gliding value crosses it. The class only computes; it holds no timer and no meter.
//
// The curve is the cubic ease-out 1 - (1 - t)^3 of the elapsed fraction t of the
// duration: quick at first, settling gently on the target. On a logarithmic scale it
// eases the logarithm of the value, which is what the needle's angle follows there, so
// the needle turns on the same curve as on a linear scale.
//
// Times are milliseconds of any clock that does not go back (SDL_GetTicks64, a Qt
// animation's current time, a test's own counter).
class TNeedleGlide {
public:
    // A glide that has already ended on 0; each Start lasts `durationMs` (0: a jump).
    explicit TNeedleGlide(std::int64_t durationMs = 0);

    // How long a glide takes, in milliseconds; 0 (the default) makes every Start a jump.
    std::int64_t Duration() const { return FDuration; }
    // Sets Duration for the glides started from now on (a negative time counts as 0);
    // a glide under way keeps its own.
    void SetDuration(std::int64_t durationMs);

    // Starts a glide from `shown`, the value the needle shows now, to `target`, beginning
    // at `nowMs`. With a Duration of 0, or a start or target that is not a finite number
    // (which the meter has rules of its own for), the glide is finished at once on the
    // target. `logarithmic`: the scale is logarithmic; taken when both values are above 0.
    void Start(double shown, double target, std::int64_t nowMs, bool logarithmic = false);
    // A new target, during a glide or after it: a new glide from ValueAt(nowMs), so that
    // the needle goes on from where it is without a jump, on the same kind of scale.
    void Retarget(double target, std::int64_t nowMs);

    // The value to show at `nowMs`: the start value up to the glide's beginning (also for
    // a clock behind it), then rising or falling steadily, the target exactly from the end on.
    double ValueAt(std::int64_t nowMs) const;
    // The glide has ended at `nowMs`: its time has passed and ValueAt gives the target.
    bool Finished(std::int64_t nowMs) const;
    // The value the glide ends on.
    double Target() const { return FTarget; }

private:
    std::int64_t FDuration = 0;
    double FFrom = 0;
    double FTarget = 0;
    std::int64_t FStartTime = 0;
    std::int64_t FLength = 0;  // of the glide under way; 0: finished from its start
    bool FRequestedLogarithmic = false;
    bool FLogarithmic = false;
};

}  // namespace torvane

#pragma GCC visibility pop
