/*
 * Parses the command line, renders one meter and turns each kind of failure into a message and an
 * exit code. Render checks and opens the outputs, loads the meter, applies the changes asked for,
 * paints it with the trace attached, draws any series and finishes the outputs last. A failure on
 * the way therefore leaves before the PNG and the trace are put in place.
 */
#include <csignal>
#include <exception>
#include <iostream>
#include <new>

#include "demo/meter1_settings.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/output_temporaries.h"
#include "tools/meter-render/command_line.h"
#include "tools/meter-render/form_file.h"
#include "tools/meter-render/stored_meter.h"
#include "tools/meter-render/render_output.h"
#include "tools/meter-render/run_files.h"
#include "tools/meter-render/series_run.h"

using namespace torvane;

namespace {

// Also returned for failed writes and for lack of memory; ExitInternal is left for the other
// standard exceptions.
constexpr int ExitBadInput = 2;
constexpr int ExitInternal = 1;

// Memory ran out in a step of the run; the message names the step.
class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

// Only std::bad_alloc is translated; other exceptions pass unchanged. The new one is an Exception,
// so main prints its message like that of bad input.
template <class F>
void Step(const std::string& what, F&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("not enough memory to " + what);
    }
}

void LoadMeter(TStoredMeter& renderer, const std::string& formFile)
{
    if (formFile.empty()) {
        // The demonstration form's meter, without the form's handler bindings.
        Step("load the demonstration meter", [&] { renderer.Load(Meter1Description()); });
        return;
    }
    const std::string source = FormSourceName(formFile);
    std::string text;
    Step("read the description " + source, [&] { text = ReadFormFile(formFile); });
    try {
        Step("load the meter from " + source, [&] { renderer.Load(text); });
    } catch (const EReadError& error) {
        throw EReadError((formFile == "-" ? std::string("standard input") : formFile) + ": " + error.Message());
    }
}

// Asked for again at each step, because a property write may have changed the size.
std::string SizeText(const TMeter& meter)
{
    return std::to_string(meter.Width()) + " x " + std::to_string(meter.Height());
}

void Render(const TRenderOptions& options)
{
    // Runs before the outputs are opened, so a clash of names ends the run before they are
    // touched.
    RequireDistinctRunFiles(options);
    TRenderOutputs outputs({options.FormFile, options.PngFile, options.TraceFile, LevelsOf(options)});
    TStoredMeter renderer(options.Zoom, options.Scale, options.Background,
                          options.Transparency || options.BackgroundColour, options.BackgroundColour);
    LoadMeter(renderer, options.FormFile);
    // Comes after loading, so that this size replaces the stored one.
    if (options.Width && options.Height)
        Step("resize the meter to " + std::to_string(*options.Width) + " x " + std::to_string(*options.Height),
             [&] { renderer.Resize(*options.Width, *options.Height); });
    if (options.Antialias)
        renderer.Meter().SetAntialiased(true);
    if (!options.Theme.empty())
        Step("apply the theme " + options.Theme, [&] { renderer.Meter().SetTheme(options.Theme); });
    // Written in the order given and after the size and theme, so an assignment can override
    // either, and a later one an earlier one.
    for (const std::string& assignment : options.Assignments)
        Step("write " + assignment, [&] { renderer.Write(assignment); });
    Step("paint a " + SizeText(renderer.Meter()) + " meter", [&] { renderer.PaintFinal(outputs.TraceRecorder()); });
    if (!options.SeriesFile.empty())
        Step("draw the series of a " + SizeText(renderer.Meter()) + " meter", [&] { RenderSeries(options, renderer); });
    // Without a zoom the form's surface is written directly, which saves a second bitmap.
    if (options.Zoom == 1) {
        Step("write the outputs of a " + SizeText(renderer.Meter()) + " meter",
             [&] { outputs.Finish(renderer.Image()); });
        return;
    }
    TBitmap zoomed;
    Step("zoom a " + SizeText(renderer.Meter()) + " meter " + std::to_string(options.Zoom) + " times",
         [&] { ZoomBitmap(renderer.Image(), options.Zoom, zoomed); });
    Step("write the outputs of a " + SizeText(renderer.Meter()) + " meter", [&] { outputs.Finish(zoomed); });
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes first, before any output can have created a temporary file.
    RemoveOutputTemporariesOnSignals();
    TRenderOptions options;
    try {
        options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& error) {
        std::cerr << "meter-render: " << error.Message() << " (see meter-render --help)\n";
        return ExitBadInput;
    }
    if (options.Help) {
        std::cout << RenderUsageText();
        return 0;
    }
    // A video reader that has seen enough closes its pipe: the write fails with EPIPE
    // and the run ends quietly instead of by the signal.
    if (!options.SeriesFile.empty()) {
        std::signal(SIGPIPE, SIG_IGN);
    }
    // The order of the handlers matters: EReaderGone is itself an Exception and would otherwise be
    // printed and end with code 2, and std::bad_alloc would be taken for an internal error by the
    // last one.
    try {
        Render(options);
    } catch (const EReaderGone&) {
        return 0;
    } catch (const Exception& error) {
        std::cerr << "meter-render: " << error.Message() << '\n';
        return ExitBadInput;
    } catch (const std::bad_alloc&) {
        std::cerr << "meter-render: not enough memory\n";
        return ExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "meter-render: internal error: " << error.what() << '\n';
        return ExitInternal;
    }
    return 0;
}
