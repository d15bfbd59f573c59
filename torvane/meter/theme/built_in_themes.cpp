/*
 * Builds the themes compiled into the program and finds them by name. Each builder starts from a
 * default TMeterTheme, which is the classic look, overwrites its colours, frame style and colour
 * scheme, and attaches its own table of system colours. BuiltInThemes gathers the results into one
 * shared list, and FindBuiltInTheme hands out pointers into that list, so a caller that wants to
 * change a theme works on a copy.
 */
#include "torvane/host/controls/classes.h"
#include "torvane/meter/theme/meter_themes.h"

namespace torvane {

namespace {

// Red goes in the lowest byte and blue in the third, so Rgb(45, 45, 48) is $00302D2D. The top byte
// stays zero, as a system colour table requires; each part must be 0 to 255, or its extra bits
// spill into the next channel.
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

// System colours by index (see color.h): scroll bar, desktop, active and inactive
// caption, menu, window, window frame, menu text, window text, caption text, active and
// inactive border, workspace, highlight, highlight text, button face, shadow, grey text,
// button text, inactive caption text, button highlight, 3D dark shadow, 3D light, tooltip
// text and tooltip background.
TSystemColors DarkSystemColors()
{
    const TColor face = Rgb(45, 45, 48);
    const TColor text = Rgb(230, 230, 230);
    // Entries are matched to system colours by position alone: a swapped pair still compiles and
    // recolours the wrong parts.
    return {Rgb(62, 62, 66),
            Rgb(38, 79, 140),
            Rgb(38, 79, 140),
            Rgb(62, 62, 66),
            face,
            Rgb(30, 30, 30),
            Rgb(0, 0, 0),
            text,
            text,
            clWhite,
            face,
            face,
            Rgb(37, 37, 38),
            Rgb(38, 79, 140),
            clWhite,
            face,
            Rgb(20, 20, 20),
            Rgb(150, 150, 150),
            text,
            Rgb(170, 170, 170),
            Rgb(96, 96, 100),
            Rgb(10, 10, 10),
            Rgb(70, 70, 74),
            text,
            Rgb(62, 62, 66)};
}

TSystemColors HighContrastSystemColors()
{
    // Windows, menus and buttons are black with white text; the highlight (index 13) is yellow and
    // so takes black text (index 14), and grey text is aqua, which tells it apart from the white.
    return {clBlack, clNavy,  clNavy,  clBlack, clBlack,  clBlack, clWhite, clWhite, clWhite,
            clWhite, clWhite, clWhite, clBlack, clYellow, clBlack, clBlack, clWhite, clAqua,
            clWhite, clWhite, clWhite, clWhite, clWhite,  clWhite, clBlack};
}

// Black and white only: a one-bit panel shows nothing else.
TSystemColors EInkSystemColors()
{
    // Grey text has no shade of its own here: it is black like ordinary text. The active caption
    // is black with white text, the inactive one white with black text.
    return {clWhite, clBlack, clBlack, clWhite, clWhite, clWhite, clBlack, clBlack, clBlack,
            clWhite, clBlack, clBlack, clWhite, clBlack, clWhite, clWhite, clBlack, clBlack,
            clBlack, clBlack, clWhite, clBlack, clWhite, clBlack, clWhite};
}

TMeterTheme Dark()
{
    TMeterTheme t;
    t.Name = "dark";
    t.ColorBakG = Rgb(30, 30, 30);
    t.ColorScale = Rgb(150, 180, 230);
    t.ColorSclBkLow = Rgb(46, 125, 50);
    t.ColorSclBkNorm = Rgb(180, 110, 20);
    t.ColorSclBkHigh = Rgb(170, 40, 40);
    t.ColorCover = Rgb(45, 45, 48);
    t.NeedleColorBody = Rgb(255, 140, 60);
    t.NeedleColorOutline = Rgb(250, 250, 250);
    t.NeedleShadowColor = Rgb(0, 0, 0);
    t.LimWatchActColor = Rgb(255, 70, 70);
    t.LimWatchPsvColor = Rgb(80, 80, 80);
    t.FontColor = Rgb(230, 230, 230);
    t.FontCaptionColor = Rgb(230, 230, 230);
    t.ReadoutColor = Rgb(230, 230, 230);
    t.ReadoutBackColor = Rgb(20, 20, 20);
    t.Bevel = {Rgb(96, 96, 100), Rgb(70, 70, 74), Rgb(20, 20, 20), Rgb(0, 0, 0)};
    t.FrameStyle = fsRaised;
    t.ColorScheme = csSystem;
    t.SystemColors = DarkSystemColors();
    return t;
}

TMeterTheme HighContrast()
{
    TMeterTheme t;
    t.Name = "high-contrast";
    t.ColorBakG = clBlack;
    t.ColorScale = clWhite;
    t.ColorSclBkLow = Rgb(0, 170, 0);
    t.ColorSclBkNorm = Rgb(0, 90, 255);
    t.ColorSclBkHigh = Rgb(230, 0, 0);
    t.ColorCover = clBlack;
    t.NeedleColorBody = clYellow;
    t.NeedleColorOutline = clWhite;
    t.NeedleShadowColor = clBlack;
    t.LimWatchActColor = Rgb(255, 40, 40);
    t.LimWatchPsvColor = Rgb(60, 60, 60);
    t.FontColor = clWhite;
    t.FontCaptionColor = clYellow;
    t.ReadoutColor = clYellow;
    t.ReadoutBackColor = clBlack;
    t.Bevel = {clWhite, clSilver, clWhite, clWhite};
    t.FrameStyle = fsSimple;
    t.ColorScheme = csSystem;
    t.SystemColors = HighContrastSystemColors();
    return t;
}

TMeterTheme EInk()
{
    TMeterTheme t;
    t.Name = "e-ink";
    t.ColorBakG = clWhite;
    t.ColorScale = clBlack;
    // Low and normal ranges take the background's white; of the three, the high range alone is
    // black.
    t.ColorSclBkLow = clWhite;
    t.ColorSclBkNorm = clWhite;
    t.ColorSclBkHigh = clBlack;
    t.ColorCover = clWhite;
    t.NeedleColorBody = clBlack;
    t.NeedleColorOutline = clBlack;
    t.NeedleShadowColor = clWhite;
    t.LimWatchActColor = clBlack;
    t.LimWatchPsvColor = clWhite;
    t.FontColor = clBlack;
    t.FontCaptionColor = clBlack;
    t.ReadoutColor = clBlack;
    t.ReadoutBackColor = clWhite;
    t.Bevel = {clBlack, clWhite, clBlack, clBlack};
    t.FrameStyle = fsSimple;
    t.ColorScheme = csSystem;
    t.SystemColors = EInkSystemColors();
    return t;
}

}  // namespace

const std::vector<TMeterTheme>& BuiltInThemes()
{
    // Built on the first call, and only once even when threads race for it. The vector is const,
    // so pointers to its elements stay valid until the program ends.
    static const std::vector<TMeterTheme> themes{TMeterTheme{}, Dark(), HighContrast(), EInk()};
    return themes;
}

const TMeterTheme* FindBuiltInTheme(std::string_view name)
{
    for (const TMeterTheme& theme : BuiltInThemes())
        if (SameText(theme.Name, std::string(name)))
            return &theme;
    // An unknown name is no error here, since callers go on to try it as a file.
    return nullptr;
}

}  // namespace torvane
