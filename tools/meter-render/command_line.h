#pragma once
#include <optional>
#include <string>
#include <vector>

#include "torvane/host/graphics/sysutils.h"
#include "tools/meter-render/render_limits.h"

namespace torvane {

// What one run of meter-render is asked to do.
struct TRenderOptions {
    bool Help = false;
    std::string FormFile;                 // empty: the built-in demonstration meter
    std::vector<std::string> Assignments; // "Name=Value", in the order given
    std::optional<int> Width;             // --size, both or neither
    std::optional<int> Height;
    std::string PngFile;   // empty: no image
    std::string TraceFile; // empty: no trace; "-": standard output
    int Zoom = 1;          // the PNG at this many times the meter's size, 1..MaxZoomFactor
    double Scale = 1;      // the meter drawn natively at this device scale (not with Zoom)
    bool Antialias = false; // the meter's Antialiased set before the --set writes
};

// A command line meter-render does not understand; the message says what is wrong.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

// The arguments after the program name. Options take their argument as the next word or
// after '=' (--png=out.png); --form, --size, --png, --trace, --zoom and --scale may each appear once;
// --zoom and --scale exclude each other.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args);

// "WxH" with two positive decimal integers of at most MaxRenderSide.
void ParseRenderSize(const std::string& text, int& width, int& height);

// The text of --help.
std::string RenderUsageText();

}  // namespace torvane
