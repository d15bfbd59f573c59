#pragma once
// Text as every rasteriser draws it: the cell filled with the brush unless it is clear,
// then each glyph's mask in the font colour at its bearings from the pen position on the
// baseline, then underline and strike-out.
#include "torvane/host/graphics/canvas_device.h"
#include "torvane/host/graphics/canvas_operations.h"
#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// Text in canvas coordinates, the classic target's, from one face.
void DrawText(const TCanvasDevice& device, const TTextOp& op, TFontFace& face);
// Text at the device's scale: the cell and baseline of `layout` (the font at its logical
// size), the glyphs and their advances from `ink` (the font at the device size), each
// glyph blended by its coverage when grey.
void DrawDeviceText(const TCanvasDevice& device, const TTextOp& op, TFontFace& layout, TFontFace& ink, bool grey);

}  // namespace torvane
