#include "torvane/qt/qt_glide.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "torvane/qt/glide_tick.h"

namespace torvane {

TQtGlide::TQtGlide(TMeterModel& model, QObject* parent, std::function<void()> moved,
                   std::function<void(const std::exception&)> warn)
    : FModel(model), FGlider(model, [this] { return static_cast<std::int64_t>(FFrameMs); }),
      FTick(std::make_unique<TGlideTick>([this](int ms) { Frame(ms); }, parent)), FMoved(std::move(moved)),
      FWarn(std::move(warn))
{
}

TQtGlide::~TQtGlide() = default;

double TQtGlide::Value() const { return FGlider.Gliding() ? FGlider.Target() : FModel.Value(); }
int TQtGlide::Duration() const { return static_cast<int>(FGlider.Duration()); }

bool TQtGlide::SetDuration(int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    if (milliseconds == FGlider.Duration())
        return false;
    FGlider.SetDuration(milliseconds);
    return true;
}

// A glide counts time from 0 at its start, on the tick started with it; a new target
// starts a new one from where the needle stands. The host's report after a new target is
// the target's: the model hears nothing of a glide until its first frame.
void TQtGlide::MoveTo(double value)
{
    const bool wasGliding = FGlider.Gliding();
    const double target = FGlider.Target();
    FFrameMs = 0;
    try {
        FGlider.MoveTo(value);
    } catch (const std::exception& error) {
        FWarn(error);
    }
    if (FGlider.Gliding() && (!wasGliding || FGlider.Target() != target)) {
        FTick->stop();
        FTick->Length = static_cast<int>(FGlider.Duration());
        FTick->start();
    } else if (!FGlider.Gliding()) {
        FTick->stop();
    }
    FMoved();
}

void TQtGlide::ModelChanged()
{
    if (!FGlider.Gliding() && FTick->state() != QAbstractAnimation::Stopped)
        FTick->stop();
}

// The last frame (Qt's animation time stops at the duration) ends the glide before its
// write, so that Value already reads the model when that write is reported.
void TQtGlide::Frame(int ms)
{
    if (!FGlider.Gliding())
        return;
    FFrameMs = ms;
    try {
        if (!FGlider.Step())
            FTick->stop();
    } catch (const std::exception& error) {
        FWarn(error);
    }
    FMoved();
}

}  // namespace torvane
