// model-png: a meter's values in a model, drawn into a bitmap at twice the pixels each
// way, written as a PNG; no control, no form.
//   model-png [FILE.png]      (default model.png)
#include <cstdio>
#include <exception>

#include <torvane/meter/model/meter_model.h>
#include <torvane/meter/render/meter_renderer.h>

using namespace torvane;

int main(int argc, char** argv)
{
    const char* fileName = argc > 1 ? argv[1] : "model.png";
    try {
        TMeterModel model;
        model.SetSize(200, 150);
        model.SetMeterLayout(mlCirc180);
        model.SetMeterMaxValue(100);
        model.SetMeterDecPlaces(0);
        model.SetThresholdHigh(80);
        model.SetScaleBkVisible(true);
        model.SetColorSclBkHigh(clRed);
        model.SetCaption("%");
        model.SetValue(42);

        TBitmap picture;
        picture.SetScale(2);  // 400 x 300 pixels, drawn at that resolution
        TMeterRenderer renderer;
        renderer.RenderTo(model, picture);
        picture.SaveToPngFile(fileName);
        std::printf("wrote %s, %d x %d\n", fileName, picture.Width(), picture.Height());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "model-png: %s\n", error.what());
        return 1;
    }
}
