// stored-gauge: a meter read from a stored description (the text below), then changed
// property by property from the command line, as a configuration file or a settings
// dialog would, and written as a PNG.
//   stored-gauge FILE.png [Name=Value]...     e.g. Value=72 "Caption='rpm x 100'"
#include <cstdio>
#include <exception>

#include <torvane/meter.h>

using namespace torvane;

namespace {

constexpr const char* Description = R"(object Tacho: TMeter
  Left = 0
  Top = 0
  Width = 220
  Height = 160
  MeterLayout = mlCirc180
  MeterMinValue = 0
  MeterMaxValue = 80
  MeterNrTicks = 8
  ThresholdHigh = 60
  ScaleBkVisible = True
  ColorSclBkHigh = clRed
  LimWatchHighOn = True
  Caption = 'rpm x 100'
  Value = 30
end
)";

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: stored-gauge FILE.png [Name=Value]...\n");
        return 2;
    }
    try {
        PublishMeterClasses();  // lets the reader find TMeter's properties by name
        TMeter meter(nullptr);  // on no form: a renderer draws its picture
        ReadStoredDescription(Description, meter);
        for (int i = 2; i < argc; ++i)
            ApplyPropertyAssignment(meter, argv[i]);  // "Name=Value", in the stored syntax
        TBitmap picture;
        TMeterRenderer renderer;
        renderer.RenderTo(meter.Model(), picture);
        picture.SaveToPngFile(argv[1]);
        std::printf("%s: Value = %s\n", argv[1], GetPropertyText(meter, "Value").c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stored-gauge: %s\n", error.what());
        return 1;
    }
}
