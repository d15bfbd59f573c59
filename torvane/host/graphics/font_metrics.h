#pragma once
#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// What a scalable face says about its vertical layout, in font units.
struct TFaceDesignMetrics {
    int UnitsPerEm = 0;
    bool HasWinMetrics = false;  // the OS/2 table's usWinAscent/usWinDescent are usable
    int WinAscent = 0;
    int WinDescent = 0;
    int CellUnits = 0;          // usWinAscent + usWinDescent, or the hhea cell without OS/2
    int UnderlinePosition = 0;  // top of the underline, negative below the baseline (post)
    int UnderlineThickness = 0;
    int StrikeoutPosition = 0;  // top of the strike-out above the baseline (OS/2)
    int StrikeoutSize = 0;
};

// The largest em size in pixels that a font may ask for: absurd heights are clamped so
// that one glyph mask stays around a megabyte.
constexpr int MaxPixelsPerEm = 1000;
// Height 0 asks for the default font size, 8 points at 96 pixels per inch.
constexpr int DefaultFontHeight = -11;

// The em size in pixels for a font Height: -h asks for an em of h pixels, +h for a cell
// of h pixels (scaled by the face's cell, or by the "MS Sans Serif" cell when
// `msSansSerif`). The result lies in [1, MaxPixelsPerEm].
int PixelsPerEm(int height, const TFaceDesignMetrics& design, bool msSansSerif);

// Ascent and descent from the OS/2 win metrics, decorations as in CellMetrics.
TFontMetrics ScaledMetrics(const TFaceDesignMetrics& design, int ppem);

// A cell of the given ascent and descent in pixels with underline and strike-out scaled
// from the post and OS/2 tables (a third of the ascent without them), kept in the cell.
TFontMetrics CellMetrics(int ascent, int descent, const TFaceDesignMetrics& design, int ppem);

// The cell of Windows' "MS Sans Serif" bitmap font at an em of `ppem` pixels: ascent equal
// to the em and a descent of a fifth of it (13 = 11 + 2 at 8 points, 16 = 13 + 3 at 10),
// keeping the substitute's decorations.
TFontMetrics MsSansSerifMetrics(const TFontMetrics& substitute, int ppem);

// Moves underline and strike-out back inside the cell of `metrics`.
void KeepDecorationsInCell(TFontMetrics& metrics);

}  // namespace torvane
