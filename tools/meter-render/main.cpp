#include <exception>
#include <iostream>

#include "demo/meter1_settings.h"
#include "host/graphics/bitmap_zoom.h"
#include "host/controls/form_reader.h"
#include "tools/meter-render/command_line.h"
#include "tools/meter-render/form_file.h"
#include "tools/meter-render/meter_renderer.h"
#include "tools/meter-render/render_output.h"

namespace {

constexpr int ExitBadInput = 2;
constexpr int ExitInternal = 1;

void LoadMeter(TMeterRenderer& renderer, const std::string& formFile)
{
    if (formFile.empty()) {
        // The demonstration form's meter, without the form's handler bindings.
        renderer.Load(Meter1Description());
        return;
    }
    const std::string text = ReadFormFile(formFile);
    try {
        renderer.Load(text);
    } catch (const EReadError& error) {
        throw EReadError(formFile + ": " + error.Message());
    }
}

void Render(const TRenderOptions& options)
{
    TMeterRenderer renderer;
    LoadMeter(renderer, options.FormFile);
    if (options.Width && options.Height)
        renderer.Resize(*options.Width, *options.Height);
    for (const std::string& assignment : options.Assignments)
        renderer.Write(assignment);
    renderer.PaintFinal(!options.TraceFile.empty());
    if (options.Zoom == 1) {
        WriteRenderOutputs({options.PngFile, options.TraceFile}, renderer.Image(), renderer.Trace());
        return;
    }
    TBitmap zoomed;
    ZoomBitmap(renderer.Image(), options.Zoom, zoomed);
    WriteRenderOutputs({options.PngFile, options.TraceFile}, zoomed, renderer.Trace());
}

} // namespace

int main(int argc, char** argv)
{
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
    try {
        Render(options);
    } catch (const Exception& error) {
        std::cerr << "meter-render: " << error.Message() << '\n';
        return ExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "meter-render: internal error: " << error.what() << '\n';
        return ExitInternal;
    }
    return 0;
}
