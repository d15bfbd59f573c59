#pragma once
#pragma GCC visibility push(default)
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "torvane/meter/glide/meter_glider.h"

namespace torvane {

class TGlideTick;

// The glide of a Qt host's needle: a TMeterGlider stepped by Qt's animation timer. Made
// before the host adds its own listener to the model, so that when the host hears of a
// write that took the needle over, the glide has already ended.
class TQtGlide {
public:
    // A glide of `model`'s needle on a tick owned by `parent`; `moved` is called after
    // each target set and each frame (the host reports its value then), `warn` with every
    // write the model refused.
    TQtGlide(TMeterModel& model, QObject* parent, std::function<void()> moved,
             std::function<void(const std::exception&)> warn);
    ~TQtGlide();
    TQtGlide(const TQtGlide&) = delete;
    TQtGlide& operator=(const TQtGlide&) = delete;

    // The host's value: during a glide its target, else the model's Value.
    double Value() const;
    // Milliseconds a move takes (0: at once).
    int Duration() const;
    // Sets Duration (a negative time counts as 0); true when it changed.
    bool SetDuration(int milliseconds);
    // Sets the value at once, or starts (or retargets) a glide there from where the needle
    // stands. A value that is not a finite number goes to the model at once.
    void MoveTo(double value);
    // Stops the tick of a glide that a write from elsewhere has ended (from the host's listener).
    void ModelChanged();

private:
    void Frame(int ms);

    TMeterModel& FModel;
    int FFrameMs = 0;  // the glide's clock: the tick's time of the frame under way
    TMeterGlider FGlider;
    std::unique_ptr<TGlideTick> FTick;
    std::function<void()> FMoved;
    std::function<void(const std::exception&)> FWarn;
};

}  // namespace torvane

#pragma GCC visibility pop
