// gauge-png: a pressure gauge with a second needle for the set point, written as a PNG.
//   gauge-png [FILE.png]      (default gauge.png)
#include <cstdio>
#include <exception>

#include <torvane/meter.h>

using namespace torvane;

int main(int argc, char** argv)
{
    const char* fileName = argc > 1 ? argv[1] : "gauge.png";
    try {
        // A meter on no form: its properties set as a program sets them, its picture
        // drawn by a renderer of the program's own.
        TMeter meter(nullptr);
        meter.SetBounds(0, 0, 240, 200);
        meter.SetMeterLayout(mlCirc270);
        meter.SetMeterMinValue(0);
        meter.SetMeterMaxValue(10);
        meter.SetMeterNrTicks(10);
        meter.SetMeterDecPlaces(0);
        meter.SetThresholdLow(2);
        meter.SetThresholdHigh(8);
        meter.SetScaleBkVisible(true);
        meter.SetColorSclBkLow(clYellow);
        meter.SetColorSclBkNorm(clLime);
        meter.SetColorSclBkHigh(clRed);
        meter.SetCaption("bar");
        meter.SetValue(6.5);

        // The second needle marks the set point, in blue.
        meter.NeedleLayoutSec().SetColorBody(clBlue);
        meter.NeedleLayoutSec().SetVisible(true);
        meter.SetValueSec(3);

        TBitmap picture;
        TMeterRenderer renderer;
        renderer.RenderTo(meter.Model(), picture);
        picture.SaveToPngFile(fileName);
        std::printf("torvane %s: wrote %s\n", TORVANE_VERSION_STRING, fileName);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gauge-png: %s\n", error.what());
        return 1;
    }
}
