#pragma once
// Text as every rasteriser draws it: the cell filled with the brush unless it is clear,
// then each glyph's mask in the font colour at its bearings from the pen position on the
// baseline, then underline and strike-out.
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/canvas_operations.h"
#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// The glyphs are laid out by the advances of `layout` (the font at its logical size) and
// drawn from `ink`, which may be the same face or the font at the device size. Logical
// positions reach the target as device edges at `scale` with `origin` added (scale 1 and
// no origin: the target's own canvas coordinates). A grey glyph is blended by its
// coverage, a monochrome one overwrites.
void DrawText(const TCanvasDevice& device, const TTextOp& op, TFontFace& layout, TFontFace& ink, TPoint origin,
              double scale, bool grey);

}  // namespace torvane
