#pragma once
#pragma GCC visibility push(default)
#include <QAbstractAnimation>
#include <functional>

namespace torvane {

// The frame tick of a glide: Qt's animation timer calls updateCurrentTime once per
// animation frame with the milliseconds since start, up to the duration, where it stops.
class TGlideTick final : public QAbstractAnimation {
public:
    // A tick that hands each frame's time to `frame`.
    TGlideTick(std::function<void(int)> frame, QObject* parent);
    // The glide's length in milliseconds.
    int duration() const override { return Length; }
    // The glide's length in milliseconds, set before start().
    int Length = 0;

protected:
    void updateCurrentTime(int currentTime) override;

private:
    std::function<void(int)> FFrame;
};

}  // namespace torvane

#pragma GCC visibility pop
