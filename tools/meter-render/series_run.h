#pragma once
#include "tools/meter-render/command_line.h"
#include "tools/meter-render/stored_meter.h"

namespace torvane {

// Draws the frames of the series `options` names with the meter as the renderer holds it
// (loaded, resized, written and painted once), and writes them to the frame outputs.
// On return the renderer shows the last frame. Errors of the series are ESeriesInput
// naming the line; a reader that closed its pipe raises EReaderGone.
void RenderSeries(const TRenderOptions& options, TStoredMeter& renderer);

}  // namespace torvane
