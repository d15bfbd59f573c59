/*
 * Turns the program's arguments into one record of settings and holds the help text. A single
 * left-to-right pass matches each option by its exact spelling, takes the value from the next
 * argument where there is one, and hands numbers to small parsers that accept the whole text or
 * throw EUsageError. An error therefore leaves the caller with no half-filled result. Files,
 * themes and value sources are kept as plain text and not opened here.
 */
#include "demo/command_line.h"

#include <charconv>

#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

// Accepts exactly one digit, so "3" gives 3 while "", "03" and "2x" are refused.
int ParseZoom(const std::string& text)
{
    // The size test comes first, so text[0] is read only when there is a character. Comparing with
    // '0' + MaxZoomFactor holds only while that limit is a single digit.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + MaxZoomFactor)
        throw EUsageError("--zoom needs a whole number from 1 to " + std::to_string(MaxZoomFactor) + ", not '" + text +
                          "'");
    return text[0] - '0';
}

// The whole text must be a number that IsDeviceScale accepts: "1.5" passes, "1.5x" fails because
// parsing stops at the x.
double ParseScale(const std::string& text)
{
    double scale = 0;
    // from_chars ignores the locale, so the decimal separator is a point on every system.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // Demanding a leading digit keeps out forms that from_chars would itself read, such as "inf",
    // "nan", "-1" and ".5".
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || !IsDeviceScale(scale))
        throw EUsageError("--scale needs a number from 1 to 4 in steps of 0.25, not '" + text + "'");
    return scale;
}

int ParseGlide(const std::string& text)
{
    int ms = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The sign is tested by itself because "-0" would parse to 0 and pass a range test. A number
    // too large for int sets error, and "250ms" leaves end short of the text's end.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size() ||
        ms > MaxGlideMs)
        throw EUsageError("--glide needs a time in milliseconds from 0 to " + std::to_string(MaxGlideMs) + ", not '" +
                          text + "'");
    return ms;
}

}  // namespace

// Options may come in any order. A repeated --zoom, --scale or --glide replaces the earlier value,
// whereas a second --screenshot, --values or --theme throws.
TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the pass at once: later arguments are not looked at and the zoom/scale check
        // is skipped, but a bad argument before it has already thrown. Fields set by earlier
        // options stay set, so Action must be consulted first.
        if (arg == "--help" || arg == "-h") {
            result.Action = TCommandLine::caHelp;
            return result;
        }
        if (arg == "--screenshot") {
            // The bounds test must precede the look at args[i + 1]. The value is taken whatever it
            // looks like, so "--screenshot --zoom" names a file "--zoom".
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw EUsageError("--screenshot needs the name of the PNG file to write");
            if (result.Action == TCommandLine::caScreenshot)
                throw EUsageError("--screenshot given twice");
            result.Action = TCommandLine::caScreenshot;
            // The increment steps onto the value and the loop's own one steps past it: with the
            // option at index 0, the value is read at 1 and the pass resumes at 2.
            result.ScreenshotFile = args[++i];
            continue;
        }
        if (arg == "--zoom") {
            if (i + 1 >= args.size())
                throw EUsageError("--zoom needs a whole number from 1 to " + std::to_string(MaxZoomFactor));
            result.Zoom = ParseZoom(args[++i]);
            continue;
        }
        if (arg == "--scale") {
            if (i + 1 >= args.size())
                throw EUsageError("--scale needs a number from 1 to 4 in steps of 0.25");
            result.Scale = ParseScale(args[++i]);
            continue;
        }
        if (arg == "--values") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw EUsageError("--values needs a file, a FIFO or - (standard input)");
            // A non-empty source can serve as the "already given" mark because an empty one was
            // refused just above.
            if (!result.ValuesSource.empty())
                throw EUsageError("--values given twice");
            result.ValuesSource = args[++i];
            continue;
        }
        if (arg == "--glide") {
            if (i + 1 >= args.size())
                throw EUsageError("--glide needs a time in milliseconds from 0 to " + std::to_string(MaxGlideMs));
            result.GlideMs = ParseGlide(args[++i]);
            continue;
        }
        if (arg == "--theme") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw EUsageError("--theme needs a theme: classic, dark, high-contrast, e-ink or a theme file");
            if (!result.Theme.empty())
                throw EUsageError("--theme given twice");
            result.Theme = args[++i];
            continue;
        }
        if (arg == "--antialias") {
            result.Antialias = true;
            continue;
        }
        // Reached by stray words too, and by "--zoom=2", since a value has to be an argument of
        // its own.
        throw EUsageError("unknown argument '" + arg + "'");
    }
    // Checked after the loop so that the order of the two does not matter. Neither parser returns
    // 0 for an accepted value, so above 0 means given; even "--zoom 1 --scale 1" is refused.
    if (result.Zoom > 0 && result.Scale > 0)
        throw EUsageError("--zoom and --scale exclude each other");
    return result;
}

std::string UsageText()
{
    // The limits here are typed out, unlike those in the zoom and glide errors, so a change of
    // MaxZoomFactor or MaxGlideMs has to be repeated in this text by hand.
    return "Usage: torvane [--zoom N | --scale R] [--antialias] [--glide MS]\n"
           "               [--theme NAME|FILE] [--values SOURCE] [--screenshot FILE.png]\n"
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
           "                         (1 to 4); with --screenshot the picture is zoomed too\n"
           "  --scale R              draw the window natively at R device pixels per pixel\n"
           "                         (1 to 4 in steps of 0.25), for screens of high pixel\n"
           "                         density; without --zoom or --scale the window follows\n"
           "                         the display (its dots per inch over 96), a screenshot\n"
           "                         is at 1\n"
           "  --antialias            draw the form's controls and the meter with smooth\n"
           "                         edges and text\n"
           "  --theme NAME|FILE      the look of the whole window (form, labels, list and\n"
           "                         meter): classic, dark, high-contrast, e-ink, or a\n"
           "                         theme file (object Name: TMeterTheme ... end); the\n"
           "                         meter takes the theme's colours over its stored ones\n"
           "  --glide MS             a dropped number is reached over MS milliseconds\n"
           "                         (0 to 10000; 0, the default: at once), the needle\n"
           "                         easing out onto it at the display's frame rate;\n"
           "                         a right-button drag still moves it directly, and the\n"
           "                         numbers of --values glide too\n"
           "  --values SOURCE        read lines from SOURCE (- for standard input, a file\n"
           "                         or a FIFO) while the window runs: a number sets the\n"
           "                         needle (Value), Name=Value writes a property of the\n"
           "                         meter as meter-render's --set does; blank lines and\n"
           "                         # comments are skipped, a bad line is reported and\n"
           "                         skipped. The end of the input ends the reading, the\n"
           "                         window stays. A fast source is held back (the window\n"
           "                         reads no further while it is behind) and applied in\n"
           "                         short slices, the newest number winning, so that the\n"
           "                         window answers at any rate. With --screenshot the\n"
           "                         whole input is read first, then the picture written;\n"
           "                         the picture may not be the values' file\n"
           "  -h, --help             show this text and exit\n";
}

}  // namespace torvane
