/*
 * Forwards each animation time from Qt to a callback, which must not be empty.
 */
#include "torvane/qt/glide_tick.h"

#include <utility>

namespace torvane {

TGlideTick::TGlideTick(std::function<void(int)> frame, QObject* parent)
    : QAbstractAnimation(parent), FFrame(std::move(frame))
{
}

void TGlideTick::updateCurrentTime(int currentTime) { FFrame(currentTime); }

}  // namespace torvane
