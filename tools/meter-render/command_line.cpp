#include "tools/meter-render/command_line.h"

#include <charconv>

#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

// One option word split into its name and, for "--name=value", its inline value.
struct TOptionWord {
    std::string Name;
    std::optional<std::string> Value;
};

TOptionWord SplitOption(const std::string& arg)
{
    const std::size_t eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

bool TakesArgument(const std::string& name)
{
    return name == "--form" || name == "--set" || name == "--size" || name == "--png" || name == "--trace" ||
           name == "--zoom" || name == "--scale";
}

// A positive decimal integer of at most MaxRenderSide, digits only.
bool ParseSide(std::string_view text, int& side)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= 1 && side <= MaxRenderSide;
}

// A whole number from 1 to MaxZoomFactor, digits only.
int ParseZoom(const std::string& text)
{
    int factor = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || factor < 1 || factor > MaxZoomFactor)
        throw EUsageError("--zoom '" + text + "' is not a whole number from 1 to " + std::to_string(MaxZoomFactor));
    return factor;
}

// 1 to 4 in steps of 0.25, written as a decimal number ("2", "1.5", "2.75").
double ParseScale(const std::string& text)
{
    double scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || !IsDeviceScale(scale))
        throw EUsageError("--scale '" + text + "' is not a number from 1 to 4 in steps of 0.25");
    return scale;
}

void SetOnce(std::string& field, bool& seen, const std::string& name, const std::string& value)
{
    if (seen)
        throw EUsageError("option '" + name + "' given twice");
    if (value.empty())
        throw EUsageError("option '" + name + "' needs a non-empty argument");
    seen = true;
    field = value;
}

} // namespace

void ParseRenderSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    const std::string_view all(text);
    if (x == std::string::npos || !ParseSide(all.substr(0, x), width) || !ParseSide(all.substr(x + 1), height))
        throw EUsageError("--size '" + text + "' is not WIDTHxHEIGHT with two whole numbers from 1 to " +
                          std::to_string(MaxRenderSide));
}

TRenderOptions ParseRenderOptions(const std::vector<std::string>& args)
{
    TRenderOptions options;
    bool formSeen = false;
    bool pngSeen = false;
    bool traceSeen = false;
    std::string sizeText;
    bool sizeSeen = false;
    std::string zoomText;
    bool zoomSeen = false;
    std::string scaleText;
    bool scaleSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        TOptionWord word = SplitOption(args[i]);
        if (word.Name == "--help" || word.Name == "-h") {
            options.Help = true;
            return options;
        }
        if (word.Name == "--antialias" && !word.Value) {
            options.Antialias = true;
            continue;
        }
        if (!TakesArgument(word.Name))
            throw EUsageError("unknown option '" + args[i] + "'");
        if (!word.Value) {
            if (i + 1 >= args.size())
                throw EUsageError("option '" + word.Name + "' needs an argument");
            word.Value = args[++i];
        }
        const std::string& value = *word.Value;
        if (word.Name == "--set")
            options.Assignments.push_back(value);
        else if (word.Name == "--form")
            SetOnce(options.FormFile, formSeen, word.Name, value);
        else if (word.Name == "--png")
            SetOnce(options.PngFile, pngSeen, word.Name, value);
        else if (word.Name == "--trace")
            SetOnce(options.TraceFile, traceSeen, word.Name, value);
        else if (word.Name == "--zoom")
            SetOnce(zoomText, zoomSeen, word.Name, value);
        else if (word.Name == "--scale")
            SetOnce(scaleText, scaleSeen, word.Name, value);
        else
            SetOnce(sizeText, sizeSeen, word.Name, value);
    }
    if (zoomSeen)
        options.Zoom = ParseZoom(zoomText);
    if (scaleSeen)
        options.Scale = ParseScale(scaleText);
    if (zoomSeen && scaleSeen)
        throw EUsageError("--zoom and --scale exclude each other: --zoom enlarges the classic pixels, --scale "
                          "draws at the larger size");
    if (sizeSeen) {
        int width = 0;
        int height = 0;
        ParseRenderSize(sizeText, width, height);
        options.Width = width;
        options.Height = height;
    }
    if (pngSeen && traceSeen && options.PngFile == options.TraceFile)
        throw EUsageError("--png and --trace name the same file '" + options.PngFile + "'");
    return options;
}

std::string RenderUsageText()
{
    return "Usage: meter-render [--form FILE|-] [--set Name=Value]... [--size WxH] [--png FILE]\n"
           "                    [--zoom N | --scale R] [--antialias] [--trace FILE|-]\n"
           "\n"
           "Draws one TMeter without a window: loads it, writes the given properties, paints\n"
           "it once more and writes that last paint as a PNG image and/or as the list of\n"
           "canvas operations it made.\n"
           "\n"
           "Options:\n"
           "  --form FILE|-      read the meter from a stored description whose top object\n"
           "                     is one TMeter ('-': standard input; at most 64 MiB;\n"
           "                     default: the demonstration form's Meter1, 305 x 217)\n"
           "  --set Name=Value   write one published property after loading, as a program\n"
           "                     would at run time; the value in the stored syntax, e.g.\n"
           "                     MeterLayout=mlCirc270, Value=42.5, Caption='kPa',\n"
           "                     NeedleLayout.HeadSize=30; repeatable, applied in order\n"
           "  --size WxH         set the meter's size (SetBounds) before the --set writes\n"
           "  --png FILE         write the meter's pixels as a PNG image\n"
           "  --zoom N           the PNG at N times the size (1 to 4), each pixel an N x N\n"
           "                     square, for screens of high pixel density; the trace\n"
           "                     stays that of the meter's own size\n"
           "  --scale R          draw the meter natively at R device pixels per pixel (1 to\n"
           "                     4 in steps of 0.25: 1.5, 2, ...): the PNG at R times the\n"
           "                     size with lines, arcs and text at that resolution; the\n"
           "                     trace stays that of the meter's own size\n"
           "  --antialias        draw with smooth edges (the meter's Antialiased = True,\n"
           "                     before the --set writes)\n"
           "  --trace FILE|-     write the canvas operations of the last paint, one a line\n"
           "                     ('-': standard output)\n"
           "  -h, --help         show this text and exit\n"
           "\n"
           "The meter sits on a stand-in form with the demonstration form's font, which it\n"
           "takes while its ParentFont is True. Width and Height may not exceed 16384\n"
           "pixels, nor Left and Top 16384 either way, however they are set.\n"
           "\n"
           "Outputs are written under temporary names and put in place only when the whole\n"
           "run succeeded; a link is written through, and a device or pipe (/dev/stdout)\n"
           "in place. Bad input, an unwritable output or a lack of memory exits with\n"
           "status 2 and one line naming the fault, and leaves every existing file as it\n"
           "was.\n";
}

}  // namespace torvane
