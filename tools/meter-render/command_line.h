#pragma once
#include <optional>
#include <string>
#include <vector>

#include "torvane/host/graphics/color.h"
#include "torvane/host/graphics/sysutils.h"
#include "tools/meter-render/frame_outputs.h"
#include "tools/meter-render/frame_levels.h"
#include "tools/meter-render/render_limits.h"
#include "demo/usage_error.h"

namespace torvane {

// The most frames a series may make unless --max-frames allows more: over nine hours
// at 30 frames a second.
inline constexpr std::int64_t DefaultMaxFrames = 1'000'000;
// The most bytes its frames may take in all outputs together (PNG frames counted at 4
// bytes a pixel) unless --max-bytes allows more.
inline constexpr std::int64_t DefaultMaxBytes = std::int64_t{64} << 30;

// What one run of meter-render is asked to do.
struct TRenderOptions {
    bool Help = false;
    std::string FormFile;                  // empty: the built-in demonstration meter
    std::vector<std::string> Assignments;  // "Name=Value", in the order given
    std::optional<int> Width;              // --size, both or neither
    std::optional<int> Height;
    std::string PngFile;     // empty: no image
    std::string TraceFile;   // empty: no trace; "-": standard output
    int Zoom = 1;            // the PNG at this many times the meter's size, 1..MaxZoomFactor
    double Scale = 1;        // the meter drawn natively at this device scale (not with Zoom)
    bool Antialias = false;  // the meter's Antialiased set before the --set writes
    std::string Theme;       // --theme: a built-in theme or a theme file, applied before the --set writes
    // What the meter is drawn on: a colour (the form's, clBtnFace, by default), or
    // nothing (--background none): a transparent picture, with alpha in every output.
    TColor Background = clBtnFace;
    bool Transparency = false;
    bool BackgroundColour = false;  // --background COLOR: the meter laid over it
    // Pictures of a few levels: PNG in true grey of this many bits, or in these colours.
    std::optional<int> GreyBits;
    std::vector<TColor> Palette;
    TDither Dither = TDither::None;

    // A value series drawn frame by frame (empty: one picture).
    std::string SeriesFile;                     // "-": standard input
    bool SeriesSet = false;                     // lines of Name=Value writes instead of samples
    std::optional<TFrameRate> Fps;              // frames at this rate over the series' time
    bool Hold = false;                          // with Fps: the last sample's value between samples
    std::string FramesPattern;                  // a PNG per frame
    std::string RawFile;                        // BGRA frames; "-": standard output
    std::string Y4mFile;                        // YUV4MPEG2; "-": standard output
    std::optional<TColor> Transparent;          // alpha 0 for this colour in PNG and BGRA frames
    std::string Rgb565File;                     // RGB565 frames; "-": standard output
    bool Rgb565Swap = false;                    // high byte first
    bool Premultiplied = false;                 // --raw with premultiplied alpha
    std::string BoxesFile;                      // the changed rectangles of each frame
    std::int64_t MaxFrames = DefaultMaxFrames;  // a series making more frames is refused
    std::int64_t MaxBytes = DefaultMaxBytes;    // so is one whose frames take more bytes
};

// The highest --fps meter-render takes.
inline constexpr double MaxFramesPerSecond = 10000;

// The arguments after the program name. Options take their argument as the next word or
// after '=' (--png=out.png); --form, --size, --png, --trace, --zoom and --scale may each appear once;
// --zoom and --scale exclude each other.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args);

// A frame rate: a positive decimal ("30", "29.97", at most six decimals, "1e1",
// "2.5E-1") or a fraction ("30000/1001"), at most MaxFramesPerSecond.
TFrameRate ParseFrameRate(const std::string& text);

// A number of bytes: a whole number with an optional K, M, G or T (binary: 1K = 1024).
std::int64_t ParseByteCount(const std::string& option, const std::string& text);

// "WxH" with two positive decimal integers of at most MaxRenderSide.
void ParseRenderSize(const std::string& text, int& width, int& height);

// The levels --grey or --palette ask for, with their dithering; none without either.
std::optional<TLevels> LevelsOf(const TRenderOptions& options);

// The text of --help.
std::string RenderUsageText();

}  // namespace torvane
