#include "demo/command_line.h"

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
        throw EUsageError("unknown argument '" + arg + "'");
    }
    return result;
}

std::string UsageText()
{
    return "Usage: torvane [--screenshot FILE.png]\n"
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
           "  -h, --help             show this text and exit\n";
}
