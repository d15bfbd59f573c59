/*
 * Keeps the meter's stored values as text and wraps them into an object block at whatever depth
 * the caller needs. Meter1Description passes the opening line, the properties, the caller's extra
 * lines and the closing "end" through AppendIndented in that order, so the extra lines still
 * belong to the meter.
 */
#include "demo/meter1_settings.h"

namespace torvane {

namespace {

// One property a line, indented by two spaces under the object line.
constexpr std::string_view kMeter1Properties = R"DESC(  Left = 8
  Top = 152
  Width = 305
  Height = 217
  AnchorSize = 24
  AnchorCovered = True
  BkgndFillMode = bfSimple
  ColorBakG = clWhite
  ColorCover = clBtnFace
  ColorScale = clNavy
  ColorScheme = csBWG
  ColorSclBkLow = 9699219
  ColorSclBkNorm = 6993407
  ColorSclBkHigh = 6184703
  FontCaption.Charset = DEFAULT_CHARSET
  FontCaption.Color = clWindowText
  FontCaption.Height = -13
  FontCaption.Name = 'MS Sans Serif'
  FontCaption.Style = []
  FrameStyle = fsRaised
  LimWatchHighOn = True
  LimWatchLowOn = False
  LimWatchActColor = clRed
  LimWatchPsvColor = clGray
  ThresholdLow = -20.000000000000000000
  ThresholdHigh = 50.000000000000000000
  MeterMinValue = -120.000000000000000000
  MeterMaxValue = 120.000000000000000000
  MeterDecPlaces = 1
  MeterNrTicks = 3
  MeterLayout = mlCirc300
  MeterShortTicks = True
  MeterScaleLine = True
  NeedleLayout.HeadSize = 20
  NeedleLayout.HeadAngle = 30
  NeedleLayout.HeadMidLeng = 20
  NeedleLayout.Thickness = 0
  NeedleLayout.ColorBody = clSilver
  NeedleLayout.ColorOutline = clBlack
  NeedleLayout.PercentNeedleLength = 100
  NeedleLayout.ShadowDx = 0
  NeedleLayout.ShadowDy = 0
  NeedleLayout.ShadowColor = clGray
  NeedleLayout.Visible = True
  NeedleLayoutSec.HeadSize = 20
  NeedleLayoutSec.HeadAngle = 30
  NeedleLayoutSec.HeadMidLeng = 20
  NeedleLayoutSec.Thickness = 0
  NeedleLayoutSec.ColorBody = clSilver
  NeedleLayoutSec.ColorOutline = clBlack
  NeedleLayoutSec.PercentNeedleLength = 100
  NeedleLayoutSec.ShadowDx = 0
  NeedleLayoutSec.ShadowDy = 0
  NeedleLayoutSec.ShadowColor = clGray
  NeedleLayoutSec.Visible = False
  RimBottom = 10
  RimTop = 8
  RimSide = 10
  ScaleBkWidth = 8.000000000000000000
  ScaleBkVisible = True
  ScaleVisible = True
)DESC";

// Puts the indent before each line and ends each with a newline, whether or not the text had a
// final one: "end" and "end\n" give the same output. Empty text adds nothing, which is how the
// default extraLines leaves no trace.
void AppendIndented(std::string& out, std::string_view indent, std::string_view lines)
{
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        out.append(indent).append(line).append("\n");
        // The last line may have no newline; npos + 1 would wrap to 0, remove nothing and keep the
        // loop going forever.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
}

}  // namespace

std::string Meter1Description(std::string_view indent, std::string_view extraLines)
{
    std::string out;
    AppendIndented(out, indent, "object Meter1: TMeter");
    // With an indent of two spaces, "  Left = 8" comes out with four, one level below its object
    // line.
    AppendIndented(out, indent, kMeter1Properties);
    AppendIndented(out, indent, extraLines);
    AppendIndented(out, indent, "end");
    return out;
}

}  // namespace torvane
