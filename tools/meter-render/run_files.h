#pragma once
#include "tools/meter-render/command_line.h"

namespace torvane {

// Refuses a run whose outputs (--png, --trace, --frames, --raw, --y4m, --rgb565, --boxes) include one of
// its inputs (--form, --series) or one another (see RequireDistinctFiles). A --frames
// pattern clashes with any file whose name it can produce, whatever the frame count.
void RequireDistinctRunFiles(const TRenderOptions& options);

}  // namespace torvane
