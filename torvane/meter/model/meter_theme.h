#pragma once
#pragma GCC visibility push(default)
#include <string>

#include "torvane/host/graphics/color.h"
#include "torvane/meter/model/meter_types.h"

namespace torvane {

// The fixed colours of the sunk and raised edges a meter draws: the window bevel, the
// anchor disc's rim and the lamps' sockets.
struct TMeterBevel {
    TColor Light = clWhite;    // lit edges
    TColor Mid = clSilver;     // the lamp socket's inner lit edge
    TColor Shadow = clGray;    // shaded edges
    TColor Outline = clBlack;  // the lamp's outline
    // Same four colours.
    friend bool operator==(const TMeterBevel&, const TMeterBevel&) = default;
};

// A named look: every colour a meter draws with, its frame, and the system colour table
// that its frame (and a form's controls) resolve clBtnFace, clWindowText... through. The
// values default to those of a new meter, so a default TMeterTheme is the classic look.
// Fonts keep their face, size and style: a theme gives their colours.
struct TMeterTheme {
    // The theme's name: what TMeter.Theme reads back after applying it.
    std::string Name = "classic";
    TColor ColorBakG = clWhite;              // the dial behind the scale
    TColor ColorScale = clNavy;              // the scale line and ticks
    TColor ColorSclBkLow = clLime;           // the band below ThresholdLow
    TColor ColorSclBkNorm = 0x0080FF;        // the band between the thresholds
    TColor ColorSclBkHigh = clRed;           // the band above ThresholdHigh
    TColor ColorCover = clBtnFace;           // the rims and the anchor disc
    TColor NeedleColorBody = clSilver;       // both needles' ColorBody
    TColor NeedleColorOutline = clBlack;     // both needles' ColorOutline
    TColor NeedleShadowColor = clGray;       // both needles' ShadowColor
    TColor LimWatchActColor = clRed;         // a lit lamp
    TColor LimWatchPsvColor = clGray;        // a lamp that is out
    TColor FontColor = clWindowText;         // the scale labels (the meter's Font)
    TColor FontCaptionColor = clWindowText;  // the caption
    TColor ReadoutColor = clWindowText;      // the readout's text
    TColor ReadoutBackColor = clWhite;       // behind the readout's text
    TMeterBevel Bevel;                       // the bevels of the window, anchor and lamps
    TFrameStyle FrameStyle = fsRaised;       // the frame around the meter
    TColorScheme ColorScheme = csBWG;        // csSystem: the frame in the table's clBtnShadow and clBtnHighlight
    TSystemColors SystemColors = ClassicSystemColors();  // what clBtnFace, clWindowText... stand for

    // Same name and values.
    friend bool operator==(const TMeterTheme&, const TMeterTheme&) = default;
};

}  // namespace torvane

#pragma GCC visibility pop
