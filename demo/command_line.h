#pragma once
#include <string>
#include <vector>

#include "torvane/host/graphics/sysutils.h"
#include "demo/usage_error.h"

namespace torvane {

// What the command line asks of torvane.
struct TCommandLine {
    enum TAction { caRun, caScreenshot, caHelp };
    TAction Action = caRun;
    std::string ScreenshotFile;
    int Zoom = 0;      // 0: not given
    double Scale = 0;  // 0: not given (with no zoom either, the window follows the display, a screenshot is 1:1)
    bool Antialias = false;
    std::string ValuesSource;  // --values: "-" (standard input), a file or a FIFO; empty: none
    int GlideMs = 0;           // --glide: a dropped value is reached over this many milliseconds (0: at once)
    std::string Theme;         // --theme: a built-in theme or a theme file for the whole window; empty: none
};

// The longest glide --glide takes, in milliseconds.
inline constexpr int MaxGlideMs = 10000;

// The arguments after the program name: none (run), --screenshot FILE.png, --zoom N
// (1..4) or --scale R (1 to 4 in quarters) and --antialias (with either), --glide MS
// (0 to MaxGlideMs), --values SOURCE, --theme NAME|FILE, --help or -h.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

}  // namespace torvane
