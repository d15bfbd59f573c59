#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <functional>

#include "torvane/meter/glide/needle_glide.h"
#include "torvane/meter/model/meter_model.h"

namespace torvane {

// Milliseconds of the steady clock, a glider's clock unless it is given another.
std::int64_t SteadyMilliseconds();

// Moves a model's needle to a new value over time: MoveTo sets the target, and each Step
// (once per display frame: an idle handler, a Qt animation's tick, an SDL loop) writes
// the value of that moment to the model's Value, where the lamps and limit events follow
// it as they follow any write. The way is a TNeedleGlide's.
//
// A glide is one of many writers of the model: any write of Value from elsewhere (a
// drag, a handler, new bounds that move the needle) ends the glide where that write put
// the needle, at once, as the glider listens to the model. A glider must not outlive its
// model.
//
//     TMeterModel model;
//     TMeterGlider glider(model);
//     glider.SetDuration(300);
//     glider.MoveTo(0.8);
//     while (glider.Step())
//         WaitForTheNextFrame();
class TMeterGlider {
public:
    // Milliseconds of a clock that does not go back.
    using TClock = std::function<std::int64_t()>;

    // A glider of `model` on `clock`, with a Duration of 0.
    explicit TMeterGlider(TMeterModel& model, TClock clock = SteadyMilliseconds);
    ~TMeterGlider();
    TMeterGlider(const TMeterGlider&) = delete;
    TMeterGlider& operator=(const TMeterGlider&) = delete;

    // Milliseconds a move takes; 0 (the default) writes every value at once.
    std::int64_t Duration() const { return FGlide.Duration(); }
    // Sets Duration (a negative time counts as 0) for the moves from now on.
    void SetDuration(std::int64_t durationMs) { FGlide.SetDuration(durationMs); }

    // Moves the needle to `value`. NaN is handed to the model (which ignores it) and a
    // glide under way goes on. Without a Duration, for an infinite value, or while the
    // model's Value is not a finite number, the value is written at once, as given.
    // Otherwise the target is `value` kept within the scale, so that the needle moves
    // for the whole time: the same target as the glide under way lets it go on; one the
    // needle already shows (with no glide under way) needs no move; any other starts a
    // glide from the value the needle shows, and nothing is written yet: Step writes.
    void MoveTo(double value);
    // Writes the glide's value of this moment (one write); false once the target is
    // written, or when another write has taken the needle over (that write stays).
    bool Step();
    // Leaves the needle where it is.
    void Stop() { FGliding = false; }
    // A glide is under way.
    bool Gliding() const { return FGliding; }
    // Where the glide under way goes (the last target set).
    double Target() const { return FGlide.Target(); }

private:
    void ModelChanged(TMeterAspects changed);

    TMeterModel& FModel;
    TClock FClock;
    TNeedleGlide FGlide;
    int FListener = 0;
    bool FGliding = false;
    double FWritten = 0;  // the model's Value after the glide's last write (or before its first)
};

}  // namespace torvane

#pragma GCC visibility pop
