// The form after start-up holds every value of its stored description.
#include <string>
#include <vector>

#include "form1_fixture.h"
#include "torvane/host/controls/published.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

namespace {

// An expectation for one published property, reached by name alone. A dot in Property leads into a
// sub-object, as in "Font.Height".
struct StoredCase {
    const char* Component;  // "" for the form itself
    const char* Property;
    const char* Value;  // in the stored syntax
};

// Values are written as the description writes them: strings carry their quotes and sets their
// brackets. A bound event stands as "(assigned)", which does not check which method it calls.
const StoredCase FormCases[] = {
    {"", "Left", "261"},
    {"", "Top", "265"},
    {"", "BorderStyle", "bsDialog"},
    {"", "Caption", "'Torvane'"},
    {"", "ClientWidth", "328"},
    {"", "ClientHeight", "408"},
    {"", "Color", "clBtnFace"},
    {"", "Font.Charset", "DEFAULT_CHARSET"},
    {"", "Font.Color", "clWindowText"},
    {"", "Font.Height", "-13"},
    {"", "Font.Name", "'MS Sans Serif'"},
    {"", "Font.Style", "[]"},
    {"", "OldCreateOrder", "False"},
    {"", "Scaled", "False"},
    {"", "PixelsPerInch", "120"},
    {"", "TextHeight", "16"},
    {"", "OnShow", "(assigned)"},
};

// The rows after the note on unstored values pin what the meter's construction leaves behind, so a
// changed default fails here even though the description is the same. An event without a handler
// reads as "nil".
const StoredCase MeterCases[] = {
    {"Meter1", "Left", "8"},
    {"Meter1", "Top", "152"},
    {"Meter1", "Width", "305"},
    {"Meter1", "Height", "217"},
    {"Meter1", "AnchorSize", "24"},
    {"Meter1", "AnchorCovered", "True"},
    {"Meter1", "BkgndFillMode", "bfSimple"},
    {"Meter1", "ColorBakG", "clWhite"},
    {"Meter1", "ColorCover", "clBtnFace"},
    {"Meter1", "ColorScale", "clNavy"},
    {"Meter1", "ColorScheme", "csBWG"},
    {"Meter1", "ColorSclBkLow", "9699219"},
    {"Meter1", "ColorSclBkNorm", "6993407"},
    {"Meter1", "ColorSclBkHigh", "6184703"},
    {"Meter1", "FontCaption.Charset", "DEFAULT_CHARSET"},
    {"Meter1", "FontCaption.Color", "clWindowText"},
    {"Meter1", "FontCaption.Height", "-13"},
    {"Meter1", "FontCaption.Name", "'MS Sans Serif'"},
    {"Meter1", "FontCaption.Style", "[]"},
    {"Meter1", "FrameStyle", "fsRaised"},
    {"Meter1", "LimWatchHighOn", "True"},
    {"Meter1", "LimWatchLowOn", "False"},
    {"Meter1", "LimWatchActColor", "clRed"},
    {"Meter1", "LimWatchPsvColor", "clGray"},
    {"Meter1", "ThresholdLow", "-20.0"},
    {"Meter1", "ThresholdHigh", "50.0"},
    {"Meter1", "MeterMinValue", "-120.0"},
    {"Meter1", "MeterMaxValue", "120.0"},
    {"Meter1", "MeterDecPlaces", "1"},
    {"Meter1", "MeterNrTicks", "3"},
    {"Meter1", "MeterLayout", "mlCirc300"},
    {"Meter1", "MeterShortTicks", "True"},
    {"Meter1", "MeterScaleLine", "True"},
    {"Meter1", "RimBottom", "10"},
    {"Meter1", "RimTop", "8"},
    {"Meter1", "RimSide", "10"},
    {"Meter1", "ScaleBkWidth", "8.0"},
    {"Meter1", "ScaleBkVisible", "True"},
    {"Meter1", "ScaleVisible", "True"},
    {"Meter1", "OnDragDrop", "(assigned)"},
    {"Meter1", "OnDragOver", "(assigned)"},
    {"Meter1", "OnMouseMoveInMeter", "(assigned)"},
    // Not stored: the construction values.
    {"Meter1", "Logarithmic", "False"},
    {"Meter1", "Caption", "''"},
    {"Meter1", "BackGroundImg", "''"},
    {"Meter1", "AnchorImage", "''"},
    {"Meter1", "Value", "0.0"},
    {"Meter1", "ValueSec", "0.0"},
    {"Meter1", "OnOverFlow", "nil"},
    {"Meter1", "OnNormalRange", "nil"},
    {"Meter1", "OnUnderFlow", "nil"},
    {"Meter1", "OnBeforeDrawScaleLabel", "nil"},
    {"Meter1", "OnBeforeDrawNeedle", "nil"},
    {"Meter1", "OnMeterRendered", "nil"},
};

// ItemIndex counts from zero, so 4 names 'mlCirc300', the same layout as in the meter's rows. The
// form's OnShow handler selects that item, and the fixture has already run it when these rows are
// compared.
const StoredCase OtherCases[] = {
    {"LblDescription", "Left", "8"},
    {"LblDescription", "Top", "8"},
    {"LblDescription", "Width", "303"},
    {"LblDescription", "Height", "96"},
    {"LblDescription", "WordWrap", "True"},
    {"LblDescription", "ParentFont", "True"},
    {"LblDescription", "Font.Height", "-13"},
    {"LblDescription", "Font.Color", "clWindowText"},
    {"LblDescription", "Font.Style", "[]"},
    {"CBoxLayout", "Left", "8"},
    {"CBoxLayout", "Top", "376"},
    {"CBoxLayout", "Width", "305"},
    {"CBoxLayout", "Height", "24"},
    {"CBoxLayout", "Style", "csDropDownList"},
    {"CBoxLayout", "ItemHeight", "16"},
    {"CBoxLayout", "TabOrder", "0"},
    {"CBoxLayout", "OnChange", "(assigned)"},
    {"CBoxLayout", "Items", "( 'mlCirc90' 'mlCirc120' 'mlCirc180' 'mlCirc270' 'mlCirc300' 'mlCirc360' )"},
    {"CBoxLayout", "ItemIndex", "4"},
};

// Parses the table's text and prints it again, so that both sides of a comparison use the
// printer's spelling and a difference in notation alone does not fail a row. "(assigned)" is a
// mark and not a stored value, so it bypasses the parser.
std::string Canonical(const char* storedText)
{
    const std::string text = storedText;
    if (text == "(assigned)")
        return text;
    return ParseStoredValue(text).ToString();
}

void ExpectStored(TForm1& form, const StoredCase& c)
{
    TObject* object = &form;
    // Looks at the first character, so an empty name leaves object on the form. The pointer itself
    // must not be null.
    if (*c.Component) {
        object = form.FindComponent(c.Component);
        // ASSERT_NE returns from this helper only: a missing component fails its row before it is
        // dereferenced, and the caller's loop goes on with the next row.
        ASSERT_NE(object, nullptr) << c.Component;
    }
    EXPECT_EQ(GetPropertyText(*object, c.Property), Canonical(c.Value)) << c.Component << "." << c.Property;
}

}  // namespace

TEST_F(Form1Test, FormPropertiesHaveTheirStoredValues)
{
    for (const StoredCase& c : FormCases)
        ExpectStored(*form, c);
}

TEST_F(Form1Test, MeterPropertiesHaveTheirStoredValuesAndTheRestTheirDefaults)
{
    for (const StoredCase& c : MeterCases)
        ExpectStored(*form, c);
}

TEST_F(Form1Test, NeedleLayoutsHaveTheirStoredValues)
{
    // clang-format off
    const std::pair<const char*, const char*> look[] = {
        {"HeadSize", "20"},      {"HeadAngle", "30"},   {"HeadMidLeng", "20"},         {"Thickness", "0"},
        {"ColorBody", "clSilver"}, {"ColorOutline", "clBlack"}, {"PercentNeedleLength", "100"}, {"ShadowDx", "0"},
        {"ShadowDy", "0"},       {"ShadowColor", "clGray"},
    };
    // clang-format on
    for (const char* needle : {"NeedleLayout", "NeedleLayoutSec"}) {
        // Name and needle are joined into paths such as "NeedleLayoutSec.HeadSize"; both needles
        // must match the same table.
        for (const auto& [name, value] : look)
            EXPECT_EQ(GetPropertyText(*meter, std::string(needle) + "." + name), Canonical(value))
                << needle << "." << name;
    }
    // Visibility is where the two needles differ, so it is checked outside the shared table.
    EXPECT_TRUE(meter->NeedleLayout().Visible());
    EXPECT_FALSE(meter->NeedleLayoutSec().Visible());
}

TEST_F(Form1Test, ValueLabelsHaveTheirStoredValues)
{
    // Each entry holds a label's Left and its quoted Caption. At 48 pixels wide and 64 apart, the
    // labels form a row from 8 to 312, and its order from the left, Label4, Label3, Label5,
    // Label2, Label1, runs from -66 up to 100.
    const std::pair<const char*, std::pair<const char*, const char*>> labels[] = {
        {"Label1", {"264", "'100'"}}, {"Label2", {"200", "'45'"}}, {"Label3", {"72", "'0'"}},
        {"Label4", {"8", "'-66'"}},   {"Label5", {"136", "'30'"}},
    };
    for (const auto& [name, leftCaption] : labels) {
        const StoredCase cases[] = {
            {name, "Left", leftCaption.first},
            {name, "Caption", leftCaption.second},
            {name, "Top", "128"},
            {name, "Width", "48"},
            {name, "Height", "16"},
            {name, "Alignment", "taCenter"},
            {name, "AutoSize", "False"},
            {name, "Color", "clBackground"},
            {name, "DragMode", "dmAutomatic"},
            {name, "Font.Charset", "DEFAULT_CHARSET"},
            {name, "Font.Color", "clWhite"},
            {name, "Font.Height", "-13"},
            {name, "Font.Name", "'MS Sans Serif'"},
            {name, "Font.Style", "[fsBold]"},
            {name, "ParentColor", "False"},
            {name, "ParentFont", "False"},
        };
        for (const StoredCase& c : cases)
            ExpectStored(*form, c);
    }
}

TEST_F(Form1Test, DescriptionLabelAndLayoutListHaveTheirStoredValues)
{
    for (const StoredCase& c : OtherCases)
        ExpectStored(*form, c);
    const std::string caption = form->LblDescription->Caption();
    // Checked before the text itself, so that a cut or padded caption shows up as a plain number.
    // The space after "area)" belongs to the text and counts in the 250.
    EXPECT_EQ(caption.size(), 250u);
    EXPECT_EQ(caption,
              "This application shows how to move the needle by mouse interaction. Drag any of the blue labels and "
              "drop them over the meter. Alternatively, you may move the needle by the mouse (hold down the right "
              "mouse button and move the mouse in the meter area) ");
}

TEST_F(Form1Test, ChildrenAreCreatedInStoredOrderAndFillThePublishedFields)
{
    std::vector<std::string> names;
    for (TControl* c : form->Controls())
        names.push_back(c->Name());
    // The whole sequence is compared, so children loaded in another order fail here even if each
    // one is right in itself.
    EXPECT_EQ(names, (std::vector<std::string>{"Meter1", "Label1", "Label2", "Label3", "Label4", "Label5",
                                               "LblDescription", "CBoxLayout"}));
    // Compares pointers: the field and the lookup by name must lead to the same object, since the
    // other tests reach the controls through these fields.
    EXPECT_EQ(form->Meter1, form->FindComponent("Meter1"));
    EXPECT_EQ(form->Label1, form->FindComponent("Label1"));
    EXPECT_EQ(form->Label4, form->FindComponent("Label4"));
    EXPECT_EQ(form->CBoxLayout, form->FindComponent("CBoxLayout"));
    EXPECT_EQ(form->LblDescription, form->FindComponent("LblDescription"));
    EXPECT_EQ(form->Name(), "Form1");
}

TEST_F(Form1Test, StartUpStateOfTheMeterAndTheList)
{
    EXPECT_EQ(meter->ScaleSpan(), 300);
    // Compared without a tolerance, so even a reordering of the radius arithmetic that changes the
    // last digit can fail this line.
    EXPECT_EQ(meter->ScaleRadius(), 98.07073954983923);
    // 152 is half of the width 305, rounded down; the vertical centre, 114, lies a little below
    // the middle of the 217 pixels of height. The mouse tests build their coordinates on this
    // point.
    EXPECT_EQ(meter->DialCenterX(), 152);
    EXPECT_EQ(meter->DialCenterY(), 114);
    EXPECT_EQ(meter->Value(), 0.0);
    // The value 0 lies between ThresholdLow, -20, and ThresholdHigh, 50, so neither flag is
    // raised.
    EXPECT_FALSE(meter->LimWatchHighAct());
    EXPECT_FALSE(meter->LimWatchLowAct());
    EXPECT_FALSE(meter->ComponentState().Contains(csLoading));
    EXPECT_EQ(form->CBoxLayout->ItemIndex(), 4);
    EXPECT_EQ(form->CBoxLayout->Text(), "mlCirc300");
    EXPECT_EQ(form->ActiveControl(), form->CBoxLayout);
    EXPECT_TRUE(form->Showing());
}

}  // namespace torvane
