#pragma once
#pragma GCC visibility push(default)
#include <array>
#include <cstdint>

namespace torvane {

// A colour is $00BBGGRR, or $FF0000nn for the system colour of index nn, which is
// resolved from the classic desktop palette when it is drawn.
using TColor = std::int32_t;

// The sixteen fixed colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// No colour: a pen, brush or font of clNone draws nothing, and the pixels below stay as
// they are (on a transparent bitmap they stay transparent).
constexpr TColor clNone = 0x1FFFFFFF;
// The colour a control would choose by itself (for the stored descriptions).
constexpr TColor clDefault = 0x20000000;

// The system colours: clSystemColor | index, resolved from the classic desktop palette.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

// What each system colour index stands for, as $00BBGGRR: a theme's table. A form (and
// the surface it draws on) carries one, so that two windows can differ.
using TSystemColors = std::array<TColor, 25>;
// The classic desktop scheme (clBtnFace 212, 208, 200; clWindow white; clWindowText black...).
const TSystemColors& ClassicSystemColors();

// $00BBGGRR of any colour: system colours looked up in the classic scheme, fixed colours
// with the top byte cleared. An unknown system index gives black.
TColor ColorToRGB(TColor color);
// The same, with system colours looked up in `table`.
TColor ColorToRGB(TColor color, const TSystemColors& table);

// The same colour as a pixel of our 32-bit surfaces: bytes B, G, R, 0 in memory, that is
// the little-endian word $00RRGGBB.
std::uint32_t ColorToPixel(TColor color);
// The same, with system colours looked up in `table`.
std::uint32_t ColorToPixel(TColor color, const TSystemColors& table);
// The colour of a pixel of our surfaces (the inverse of ColorToPixel).
TColor PixelToColor(std::uint32_t pixel);

}  // namespace torvane

#pragma GCC visibility pop
