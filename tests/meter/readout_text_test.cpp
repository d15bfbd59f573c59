// The readout's text as a repaint draws it: every format, source and value gives the
// exact text of the recorded TextOut, centred under the demonstration meter's pivot; a
// refused format leaves the format, the picture and the trace as they were.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "demo_meter.h"
#include "meter_probe.h"
#include "paint_capture.h"
#include "readout_capture.h"
#include "tests/case_name.h"
#include "torvane/host/controls/published.h"

namespace torvane {

namespace {

// The demonstration meter's pivot is (152, 114) and its anchor disc has radius 24, so a
// readout under it starts 4 pixels below the disc.
constexpr int kPivotX = 152;
constexpr int kBelowAnchorY = 114 + 24 + 4;

// Both values are written in every case and the source picks what the text shows: SecondValue
// expects -33.2 although the first value is 10. With rsBoth the format is applied to each value
// and the two results are joined by " / ", so "{:.0f} %" with -7 and 99.5 gives "-7 % / 100 %".
struct TextCase {
    const char* name;
    const char* format;
    TReadoutSource source;
    double value;
    double valueSec;
    const char* text;
    // Rows without a setup leave this empty; an empty std::function tests false, so the test skips
    // the call.
    std::function<void(TMeter&)> setup = nullptr;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextCase;
// otherwise a failing case would be shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "format '" << c.format << "', value " << c.value << ", second " << c.valueSec << " -> \"" << c.text << "\"";
}

class ReadoutText : public ::testing::TestWithParam<TextCase> {};

// The rows also pin rounding and limits. 72.25 is exact in binary, so one decimal is a true tie
// and goes to the even 72.2; 500 lies beyond the scale and is shown as its end, 120.0.
TEST_P(ReadoutText, IsDrawnCentredUnderThePivot)
{
    const TextCase& c = GetParam();
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    // Runs before the format and the values are set, so a changed number of decimal places is in
    // force when the empty format writes 72.46: 3 places give 72.460, 0 places give 72.
    if (c.setup)
        c.setup(*meter);
    meter->Readout().SetVisible(true);
    meter->Readout().SetFormat(c.format);
    meter->Readout().SetSource(c.source);
    meter->SetValue(c.value);
    meter->SetValueSec(c.valueSec);
    const TReadoutDraw draw = RecordReadout(*meter);
    // Ends the case when nothing was drawn, since the text and position checked below would then
    // mean nothing.
    ASSERT_TRUE(draw.Drawn);
    EXPECT_EQ(draw.Text, c.text);
    // Without this check a width of 0 would pass the centring test for a text placed at the pivot
    // itself.
    EXPECT_GT(draw.Width, 0);
    // Integer division drops the half pixel: a width of 41 takes off 20, so the text must start at
    // 132.
    EXPECT_EQ(draw.At.X, kPivotX - draw.Width / 2);
    EXPECT_EQ(draw.At.Y, kBelowAnchorY);
}

// The scale of the demonstration meter runs from -120 to 120 with one decimal.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadoutText,
    ::testing::Values(
        TextCase{"EmptyTakesMeterDecPlaces", "", rsValue, 72.46, 0, "72.5"},
        TextCase{"EmptyWithThreeDecimals", "", rsValue, 72.46, 0, "72.460", [](TMeter& m) { m.SetMeterDecPlaces(3); }},
        TextCase{"EmptyWithNoDecimals", "", rsValue, 72.46, 0, "72", [](TMeter& m) { m.SetMeterDecPlaces(0); }},
        TextCase{"TwoDecimals", "{:.2f}", rsValue, 3.14159, 0, "3.14"},
        TextCase{"HalfRoundsToEvenOnTheExactBinaryValue", "{:.1f}", rsValue, 72.25, 0, "72.2"},
        TextCase{"Exponent", "{:+.2e}", rsValue, 72.46, 0, "+7.25e+01"},
        TextCase{"UnitAfter", "{:.1f} km/h", rsValue, 72.46, 0, "72.5 km/h"},
        TextCase{"UnitBefore", "p = {:.0f} hPa", rsValue, 101.3, 0, "p = 101 hPa"},
        TextCase{"Negative", "{:.1f} V", rsValue, -7.5, 0, "-7.5 V"},
        TextCase{"NegativeRoundingToZeroKeepsItsSign", "{:.1f}", rsValue, -0.04, 0, "-0.0"},
        TextCase{"ScaleMaximum", "{:.1f}", rsValue, 500, 0, "120.0"},
        TextCase{"ScaleMinimum", "{:.1f}", rsValue, -500, 0, "-120.0"},
        TextCase{"WidthAndFill", "[{:*>7.1f}]", rsValue, 5, 0, "[****5.0]"},
        TextCase{"LiteralBraces", "{{{:.0f}}}", rsValue, 72.46, 0, "{72}"},
        TextCase{"SecondValue", "{:.1f}", rsValueSec, 10, -33.25, "-33.2"},
        TextCase{"Both", "", rsBoth, 72.5, 60, "72.5 / 60.0"},
        TextCase{"BothWithUnit", "{:.0f} %", rsBoth, -7, 99.5, "-7 % / 100 %"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Each row serves two tests whose messages begin differently, so the fault is matched as a
// substring and must occur in both messages.
struct BadFormatCase {
    const char* name;
    const char* format;
    const char* fault;  // a part of the message that names the fault
};

void PrintTo(const BadFormatCase& c, std::ostream* os) { *os << "'" << c.format << "': " << c.fault; }

class ReadoutBadFormat : public ::testing::TestWithParam<BadFormatCase> {};

// A meter showing '{:.1f} km/h' before the bad write.
std::unique_ptr<TMeter> MeterShowingKmh()
{
    auto meter = MakeDemoMeter();
    meter->Readout().SetVisible(true);
    meter->Readout().SetFormat("{:.1f} km/h");
    // 72.5 is exact in binary and has one decimal, so the text 72.5 km/h involves no rounding.
    meter->SetValue(72.5);
    return meter;
}

TEST_P(ReadoutBadFormat, IsRefusedAndTheOldFormatStays)
{
    const BadFormatCase& c = GetParam();
    auto meter = MeterShowingKmh();
    TMeterPicture picture(*meter);
    const TReadoutDraw before = RecordReadout(*meter);
    // Created after the first recording and read before the second, so whatever the recordings
    // paint stays out of the count. Moving either recording between these points could spoil the
    // check for 0 paints.
    TMeterProbe probe(*meter);
    try {
        meter->Readout().SetFormat(c.format);
        // FAIL returns from the test body and does not throw, so an accepted bad format ends the
        // test here and the handler below is not entered.
        FAIL() << "no error";
    } catch (const EReadoutFormatError& e) {
        const std::string message = e.what();
        // A find result of 0 means that the message starts with this text, not merely that it
        // contains it.
        EXPECT_EQ(message.find("Readout.Format '" + std::string(c.format) + "'"), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_EQ(e.Fault().find(c.fault) != std::string::npos, true) << e.Fault();
    }
    EXPECT_EQ(meter->Readout().Format(), "{:.1f} km/h");
    EXPECT_EQ(probe.Paints(), 0) << "a refused write repaints nothing";
    const TReadoutDraw after = RecordReadout(*meter);
    // Compares the whole recorded trace, so a change in position or colour would show even where
    // the text is the same.
    EXPECT_EQ(after.Lines, before.Lines);
    EXPECT_EQ(after.Text, "72.5 km/h");
}

// Through the registry (a stored description, meter-render --set) the message names
// the property with its class and quotes the value, then the fault.
TEST_P(ReadoutBadFormat, IsRefusedByNameWithTheFault)
{
    const BadFormatCase& c = GetParam();
    auto meter = MeterShowingKmh();
    try {
        // The same refusal has to arrive as an EPropertyError on this path. The start of the
        // message differs from that of a direct write, but the fault from the row must still be in
        // it.
        SetPropertyValue(*meter, "Readout.Format", TStoredValue::OfString(c.format));
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find("Invalid value for TMeter.Readout.Format: '"), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
    EXPECT_EQ(meter->Readout().Format(), "{:.1f} km/h");
}

// The count in the message is of fields, not of arguments: "{0}{0}" uses one argument twice and is
// still refused for 2 fields. Every row runs through both tests above, so a new row needs a fault
// text that the direct and the registry message share.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadoutBadFormat,
    ::testing::Values(BadFormatCase{"NoField", "km/h", "no replacement field"},
                      BadFormatCase{"TwoFields", "{:.1f} / {:.1f}", "2 replacement fields"},
                      BadFormatCase{"SameArgumentTwice", "{0}{0}", "2 replacement fields"},
                      BadFormatCase{"StringField", "{:s}", "does not format a number: invalid type specifier"},
                      BadFormatCase{"IntegerField", "{:d} rpm", "does not format a number"},
                      BadFormatCase{"SecondArgument", "{1}", "does not format a number: argument not found"},
                      BadFormatCase{"WidthFromAnArgument", "{:{}}", "does not format a number"},
                      BadFormatCase{"UnterminatedBrace", "{:.1f km/h", "a '{' without its '}'"},
                      BadFormatCase{"StrayClosingBrace", "{:.1f} }", "a '}' that closes no field"},
                      BadFormatCase{"HugePrecision", "{:.100f}", "precision above 99"},
                      BadFormatCase{"HugeWidth", "{:1000000000}", "precision above 99"}),
    [](const ::testing::TestParamInfo<BadFormatCase>& info) { return std::string(info.param.name); });

TEST(ReadoutFormat, ACorrectWriteRepaintsOnceAndTheSameFormatNotAgain)
{
    auto meter = MeterShowingKmh();
    // Created once the meter is set up, so the writes made in MeterShowingKmh are not counted.
    TMeterProbe probe(*meter);
    meter->Readout().SetFormat("{:.2f} m/s");
    EXPECT_EQ(probe.Paints(), 1);
    // Writing an equal format must leave the count at 1.
    meter->Readout().SetFormat("{:.2f} m/s");
    EXPECT_EQ(probe.Paints(), 1);
    EXPECT_EQ(RecordReadout(*meter).Text, "72.50 m/s");
}

// SetReadout copies every setting; the owned readout stays bound to its meter.
TEST(ReadoutAssign, CopiesEverySettingAndKeepsTheOwnedReadoutBound)
{
    auto meter = MakeDemoMeter();
    TMeterPicture picture(*meter);
    // Stands alone without a meter, so a copy that took over its binding as well would cut the
    // meter's readout off from its repaints.
    TMeterReadout other;
    other.SetVisible(true);
    other.SetFormat("{:.3f} bar");
    other.SetSource(rsValueSec);
    other.SetPosition(rpBottom);
    other.SetColor(clRed);
    other.SetBackColor(clAqua);
    other.SetTransparent(false);
    TFont font;
    font.SetHeight(-20);
    other.SetFont(font);
    // Starts counting just before the assignment: eight settings are copied, but they must cause a
    // single repaint.
    TMeterProbe probe(*meter);
    meter->SetReadout(other);
    EXPECT_EQ(probe.Paints(), 1);
    const TMeterReadout& r = meter->Readout();
    EXPECT_TRUE(r.Visible());
    EXPECT_EQ(r.Format(), "{:.3f} bar");
    EXPECT_EQ(r.Source(), rsValueSec);
    EXPECT_EQ(r.Position(), rpBottom);
    EXPECT_EQ(r.Color(), clRed);
    EXPECT_EQ(r.BackColor(), clAqua);
    EXPECT_FALSE(r.Transparent());
    // The test does not write ParentFont itself; it has to read false together with the copied
    // font height of -20.
    EXPECT_FALSE(r.ParentFont());
    EXPECT_EQ(r.Font().Height(), -20);
    // A write to the owned readout after the copy must still reach the meter, which raises the
    // count from 1 to 2.
    meter->Readout().SetColor(clBlue);
    EXPECT_EQ(probe.Paints(), 2);
    // The copied source is the second value, which this test leaves unset, so the text is 0 with
    // the three decimals of the copied format.
    EXPECT_EQ(RecordReadout(*meter).Text, "0.000 bar");
    // Assigning from an object of another kind is refused with an exception.
    EXPECT_THROW(meter->Readout().Assign(meter->NeedleLayout()), EConvertError);
}

}  // namespace

}  // namespace torvane
