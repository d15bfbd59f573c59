#include <exception>
#include <iostream>

#include "demo/command_line.h"
#include "demo/mainfrm.h"
#include "host/app/application.h"
#include "host/graphics/bitmap_zoom.h"

int main(int argc, char** argv)
{
    TCommandLine options;
    try {
        options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& error) {
        std::cerr << "torvane: " << error.what() << "\nTry 'torvane --help'.\n";
        return 2;
    }
    if (options.Action == TCommandLine::caHelp) {
        std::cout << UsageText();
        return 0;
    }
    try {
        Application.Initialize();
        Application.CreateForm(Form1);
        if (options.Action == TCommandLine::caScreenshot) {
            Application.ShowMainFormOffscreen();
            if (options.Zoom > 1) {
                TBitmap zoomed;
                ZoomBitmap(*Form1->Surface(), options.Zoom, zoomed);
                zoomed.SaveToPngFile(options.ScreenshotFile);
            } else {
                Form1->Surface()->SaveToPngFile(options.ScreenshotFile);
            }
            return 0;
        }
        Application.Zoom = options.Zoom;
        Application.Run();
    } catch (const std::exception& error) {
        std::cerr << "torvane: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
