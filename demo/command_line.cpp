#include "demo/command_line.h"

#include "torvane/host/graphics/bitmap_zoom.h"

namespace torvane {

namespace {

int ParseZoom(const std::string& text)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxZoomFactor)
        throw EUsageError("--zoom needs a whole number from 1 to " + std::to_string(MaxZoomFactor) + ", not '" +
                          text + "'");
    return text[0] - '0';
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.Action = TCommandLine::caHelp;
            return result;
        }
        if (arg == "--screenshot") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw EUsageError("--screenshot needs the name of the PNG file to write");
            if (result.Action == TCommandLine::caScreenshot)
                throw EUsageError("--screenshot given twice");
            result.Action = TCommandLine::caScreenshot;
            result.ScreenshotFile = args[++i];
            continue;
        }
        if (arg == "--zoom") {
            if (i + 1 >= args.size())
                throw EUsageError("--zoom needs a whole number from 1 to " + std::to_string(MaxZoomFactor));
            result.Zoom = ParseZoom(args[++i]);
            continue;
        }
        throw EUsageError("unknown argument '" + arg + "'");
    }
    return result;
}

std::string UsageText()
{
    return "Usage: torvane [--zoom N] [--screenshot FILE.png]\n"
           "\n"
           "Opens the Torvane window: an analogue meter whose needle you set by dragging\n"
           "one of the number labels onto the dial, or by moving the mouse over the dial\n"
           "with the right button held; the list at the bottom switches the dial layout.\n"
           "\n"
           "Options:\n"
           "  --screenshot FILE.png  start as usual (window contents created and shown,\n"
           "                         nothing clicked), write the window's client area to\n"
           "                         FILE.png and exit; needs no display. The file is\n"
           "                         put in place only when complete; a link is written\n"
           "                         through, a device or pipe (/dev/stdout) in place\n"
           "  --zoom N               show each pixel of the window as an N x N square\n"
           "                         (1 to 4), for screens of high pixel density; the\n"
           "                         default follows the display (its dots per inch over\n"
           "                         96); with --screenshot the picture is zoomed too\n"
           "  -h, --help             show this text and exit\n";
}

}  // namespace torvane
