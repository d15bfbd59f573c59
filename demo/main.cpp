#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "demo/command_line.h"
#include "demo/distinct_files.h"
#include "demo/mainfrm.h"
#include "demo/value_follower.h"
#include "demo/value_lines.h"
#include "demo/value_source.h"
#include "torvane/host/app/application.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/output_temporaries.h"
#include "torvane/meter/theme/meter_themes.h"

using namespace torvane;

namespace {

constexpr int ExitBadInput = 2;  // a command line, an output or the memory failed the user
constexpr int ExitInternal = 1;

// A step that failed for a reason outside the program (memory ran out, the screenshot
// file cannot be written); the message names the step or the file.
class EStepFailed : public Exception {
public:
    using Exception::Exception;
};

template <class F>
void Step(const char* what, F&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw EStepFailed(std::string("not enough memory to ") + what);
    }
}

// The form drawn at its scale; zoom 0 or 1: its own pixels; more: each pixel a zoom x
// zoom square.
void WriteScreenshot(const std::string& fileName, int zoom)
{
    try {
        // A picture that will be refused is refused before the form is drawn.
        RequireZoomFits(Form1->Surface()->Width(), Form1->Surface()->Height(), std::max(zoom, 1));
    } catch (const EInvalidGraphic& error) {
        throw EStepFailed(error.Message());
    }
    Step("paint the window", [] { Application.ShowMainFormOffscreen(); });
    try {
        Step("write the screenshot", [&] {
            if (zoom <= 1) {
                Form1->Surface()->SaveToPngFile(fileName);
                return;
            }
            TBitmap zoomed;
            ZoomBitmap(*Form1->Surface(), zoom, zoomed);
            zoomed.SaveToPngFile(fileName);
        });
    } catch (const EInvalidGraphic& error) {
        throw EStepFailed(error.Message());
    }
}

void ReportValues(const std::string& message) { std::cerr << "torvane: " << message << std::endl; }

// A piece of the input applied to the form: its lines to the meter, then the list
// showing the meter's layout.
void ApplyValues(TValueLines& lines, const std::string& bytes)
{
    lines.Feed(bytes);
    Form1->ShowMeterLayout();
}

void EndValues(TValueLines& lines, const std::string& error)
{
    lines.Finish();
    Form1->ShowMeterLayout();
    if (!error.empty())
        ReportValues(error);
}

// The whole input applied before the picture is taken: a scripted screenshot.
void ReadAllValues(TValueSource& source, TValueLines& lines)
{
    source.ReadAll([&](const std::string& bytes) { ApplyValues(lines, bytes); },
                   [&](const std::string& error) { EndValues(lines, error); });
}

// The time one slice of values may take of the window's loop: a fraction of a frame, so
// that input is answered and frames are drawn at any rate of the source.
constexpr std::chrono::milliseconds SliceBudget{4};

// The reading thread wakes the window's loop when values wait; the loop applies a slice
// then, and one a frame from its idle step while more wait.
void FollowValues(TValueSource& source, TValueFollower& follower)
{
    source.Start([&follower] { Application.Queue([&follower] { follower.ApplySlice(SliceBudget); }); });
}

// A standard stream that was closed would be taken by the next descriptor the program
// opens, and written or read as if it were the user's.
void OccupyClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0)
            return;
}

}  // namespace

int main(int argc, char** argv)
{
    TCommandLine options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& error) {
        std::cerr << "torvane: " << error.what() << "\nTry 'torvane --help'.\n";
        return ExitBadInput;
    }
    if (options.Action == TCommandLine::caHelp) {
        std::cout << UsageText();
        return 0;
    }
    std::unique_ptr<TValueSource> values;
    std::optional<TMeterTheme> theme;
    try {
        if (!options.Theme.empty())
            theme = LoadMeterTheme(options.Theme);
        if (!options.ValuesSource.empty() && options.Action == TCommandLine::caScreenshot)
            RequireDistinctFiles({{"--screenshot", options.ScreenshotFile, false, {}, {}},
                                  {"the values", options.ValuesSource, true, {}, {}}});
        if (!options.ValuesSource.empty())
            values = std::make_unique<TValueSource>(options.ValuesSource);
    } catch (const Exception& error) {
        std::cerr << "torvane: " << error.what() << '\n';
        return ExitBadInput;
    }
    OccupyClosedStandardStreams();
    try {
        Step("start", [] { Application.Initialize(); });
        Step("create the main form", [] { Application.CreateForm(Form1); });
        if (theme) {
            Form1->SetTheme(theme->Name, theme->SystemColors);
            Form1->Meter1->ApplyTheme(*theme);
        }
        if (options.Antialias) {
            Form1->SetAntialiased(true);
            Form1->Meter1->SetAntialiased(true);
        }
        // A scripted screenshot shows the last value at once; in the window the numbers
        // glide as dropped ones do.
        std::function<void(double)> glideTo;
        if (options.Action != TCommandLine::caScreenshot)
            glideTo = [](double value) { Form1->Glider().MoveTo(value); };
        TValueLines lines(*Form1->Meter1, ReportValues, glideTo);
        if (options.Action == TCommandLine::caScreenshot) {
            RemoveOutputTemporariesOnSignals();
            if (options.Scale > 0)
                Step("draw the window at its scale", [&] { Form1->SetScale(options.Scale); });
            if (values) {
                // Shown first, as in the window, so that the values come after its OnShow.
                Step("paint the window", [] { Application.ShowMainFormOffscreen(); });
                Step("read the values", [&] { ReadAllValues(*values, lines); });
            }
            WriteScreenshot(options.ScreenshotFile, options.Zoom);
            return 0;
        }
        Application.Zoom = options.Zoom;
        Application.Scale = options.Scale;
        Form1->Glider().SetDuration(options.GlideMs);
        std::optional<TValueFollower> follower;
        if (values)
            follower.emplace(
                *values, lines, [] { Form1->ShowMeterLayout(); },
                [](const std::string& error) {
                    if (!error.empty())
                        ReportValues(error);
                });
        Application.OnIdle = [&follower](TObject*, bool& done) {
            const bool more = follower && follower->ApplySlice(SliceBudget);
            done = !Form1->Glider().Step() && !more;
        };
        if (values)
            FollowValues(*values, *follower);
        Step("run the window", [] { Application.Run(); });
        values.reset();  // the reader stops before the lines it feeds go
    } catch (const EStepFailed& error) {
        std::cerr << "torvane: " << error.what() << '\n';
        return ExitBadInput;
    } catch (const std::bad_alloc&) {
        std::cerr << "torvane: not enough memory\n";
        return ExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "torvane: " << error.what() << '\n';
        return ExitInternal;
    }
    return 0;
}
