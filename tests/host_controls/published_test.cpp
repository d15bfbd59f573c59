/*
 * Reads and writes the properties of a probe by name and as text, in the syntax that stored
 * descriptions use. The fixture publishes the test classes and puts a named probe on a named form;
 * the form also serves as the root on which event handlers are looked up. Text goes in through
 * SetPropertyText, or through ApplyPropertyAssignment where name and value come as one string, and
 * the result is checked through GetPropertyText, the probe's getters or the log written by its
 * setters and handlers. Two tables cover the value kinds and the error messages, and further tests
 * ask the class registry about inheritance and creation by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/controls/published.h"
#include "tests/case_name.h"
#include "tests/host_controls/test_classes.h"

namespace torvane {

namespace {

class Published : public ::testing::Test {
protected:
    void SetUp() override
    {
        PublishTestClasses();
        TestLog().clear();
        // Log entries and handler output identify components by these names.
        form.SetName("Form1");
        probe.SetName("Probe1");
    }

    TTestForm form{nullptr};
    // The form owns the probe and is declared first, because this initialiser needs it to exist.
    TProbe& probe = CreateComponent<TProbe>(form);
};

// Path may reach into a sub-object after a dot. ReadBack is the form in which the value is stored,
// which can differ from the text written.
struct TRoundTrip {
    const char* Path;
    const char* Written;
    const char* ReadBack;
};

// Makes gtest show the assignment when a case fails, not the bytes of three pointers.
void PrintTo(const TRoundTrip& c, std::ostream* os) { *os << c.Path << " = " << c.Written; }

class PublishedRoundTrip : public Published, public ::testing::WithParamInterface<TRoundTrip> {};

TEST_P(PublishedRoundTrip, WritesByNameAndReadsBackInStoredSyntax)
{
    // Write and read go through the same path, so a case covers both directions of one conversion.
    SetPropertyText(probe, GetParam().Path, GetParam().Written);
    EXPECT_EQ(GetPropertyText(probe, GetParam().Path), GetParam().ReadBack);
}

// Names and enumeration values match in any letter case, and reading back gives the declared
// spelling. Numbers come back in their shortest form: $10 as 16, 8 as 8.0 for Ratio. A colour that
// has a name is read back by it, however it was written: -16777201 is 0xFF00000F as a signed
// number and gives clBtnFace, while 9699219 has no name and stays a number. Cursor works likewise
// with -21 and 5. The test name contains the written value because several rows share a path.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PublishedRoundTrip,
    ::testing::Values(TRoundTrip{"Count", "-42", "-42"}, TRoundTrip{"count", "$10", "16"},
                      TRoundTrip{"Ratio", "-120.000000000000000000", "-120.0"}, TRoundTrip{"Ratio", "8", "8.0"},
                      TRoundTrip{"Ratio", "0.1", "0.1"}, TRoundTrip{"Ratio", "1.5E-3", "0.0015"},
                      TRoundTrip{"Active", "True", "True"}, TRoundTrip{"Active", "false", "False"},
                      TRoundTrip{"Caption", "'it''s'#13#10'ok'", "'it''s'#13#10'ok'"},
                      TRoundTrip{"Caption", "''", "''"}, TRoundTrip{"Color", "clBtnFace", "clBtnFace"},
                      TRoundTrip{"Color", "9699219", "9699219"}, TRoundTrip{"Color", "$FF000005", "clWindow"},
                      TRoundTrip{"Color", "-16777201", "clBtnFace"}, TRoundTrip{"Color", "$FFFFFF", "clWhite"},
                      TRoundTrip{"Mode", "pmFast", "pmFast"}, TRoundTrip{"Mode", "PMSLOW", "pmSlow"},
                      TRoundTrip{"Keys", "[ssRight, ssShift]", "[ssShift, ssRight]"}, TRoundTrip{"Keys", "[]", "[]"},
                      TRoundTrip{"Items", "( 'a' 'b c' )", "( 'a' 'b c' )"},
                      TRoundTrip{"Items.Strings", "( 'x' )", "( 'x' )"}, TRoundTrip{"Layout.Size", "20", "20"},
                      TRoundTrip{"Layout.Tint", "clGray", "clGray"}, TRoundTrip{"Font.Style", "[fsBold]", "[fsBold]"},
                      TRoundTrip{"Font.Charset", "DEFAULT_CHARSET", "DEFAULT_CHARSET"},
                      TRoundTrip{"Font.Charset", "0", "ANSI_CHARSET"}, TRoundTrip{"Font.Height", "-13", "-13"},
                      TRoundTrip{"Font.Name", "'MS Sans Serif'", "'MS Sans Serif'"},
                      TRoundTrip{"Font.Color", "clWindowText", "clWindowText"}, TRoundTrip{"Left", "8", "8"},
                      TRoundTrip{"Width", "305", "305"}, TRoundTrip{"Align", "alClient", "alClient"},
                      TRoundTrip{"DragMode", "dmAutomatic", "dmAutomatic"}, TRoundTrip{"DragKind", "dkDock", "dkDock"},
                      TRoundTrip{"DragCursor", "crNoDrop", "crNoDrop"}, TRoundTrip{"Cursor", "-21", "crHandPoint"},
                      TRoundTrip{"Cursor", "5", "5"}, TRoundTrip{"HelpType", "htKeyword", "htKeyword"},
                      TRoundTrip{"HelpKeyword", "'meter'", "'meter'"}, TRoundTrip{"HelpContext", "7", "7"},
                      TRoundTrip{"Hint", "'Drag me'", "'Drag me'"}, TRoundTrip{"ShowHint", "True", "True"},
                      TRoundTrip{"Visible", "False", "False"}, TRoundTrip{"Tag", "99", "99"},
                      TRoundTrip{"ParentShowHint", "False", "False"}),
    [](const auto& info) { return case_name::Of(std::string(info.param.Path) + "=" + info.param.Written); });

TEST_F(Published, SubObjectsAreWrittenThroughTheirOwnSetters)
{
    SetPropertyText(probe, "Layout.Size", "30");
    EXPECT_EQ(probe.Layout().Size(), 30);
    SetPropertyText(probe, "Font.Style", "[fsBold, fsItalic]");
    EXPECT_EQ(probe.Font().Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_FALSE(probe.ParentFont()) << "a write of the font through its setter is the control's own font";
    // A size in points is kept as a negative height in pixels: at 96 dots per inch, 10 * 96 / 72
    // is 13.3, giving -13.
    SetPropertyText(probe, "Font.Size", "10");
    EXPECT_EQ(probe.Font().Height(), -13);
}

TEST_F(Published, EveryWidthAndPositionWriteGoesThroughSetBounds)
{
    // Each write passes on the other three bounds unchanged, so the second entry still has the 8
    // set by the first.
    SetPropertyText(probe, "Left", "8");
    SetPropertyText(probe, "Height", "217");
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"Probe1.SetBounds 8 0 0 0", "Probe1.SetBounds 8 0 0 217"}));
}

TEST_F(Published, PropertiesAreInheritedInPublishingOrder)
{
    // The lookup ignores letter case; Name gives the spelling under which the class was published.
    const TPublishedClass* cls = FindPublishedClass("tprobe");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), "TProbe");
    EXPECT_TRUE(cls->InheritsFrom(*FindPublishedClass("TGraphicControl")));
    std::vector<std::string> names;
    for (const TPropInfo* p : cls->Properties())
        names.push_back(p->Name);
    // Stops the test here if the list is too short for the indexing below.
    ASSERT_GE(names.size(), 3u);
    // Properties of the base classes come first, so Name opens the list and OnProbe, published by
    // TProbe itself, closes it.
    EXPECT_EQ(names[0], "Name");
    EXPECT_EQ(names[1], "Tag");
    EXPECT_EQ(names[2], "Left");
    EXPECT_EQ(names.back(), "OnProbe");
}

TEST_F(Published, EnumerationNamesBothWays)
{
    EXPECT_EQ(EnumName(pmSlow), "pmSlow");
    EXPECT_EQ(EnumName(alClient), "alClient");
    // Reading a name ignores letter case, and a name the type lacks throws instead of giving a
    // default.
    EXPECT_EQ(EnumValue<TProbeMode>("pmfast"), pmFast);
    EXPECT_THROW(EnumValue<TProbeMode>("pmFoo"), EConvertError);
}

TEST_F(Published, EventsBindToTheRootsPublishedMethods)
{
    // The context carries the root: handler names are looked up among the published methods of the
    // form, not of the probe.
    const TWriteContext context{&form};
    SetPropertyText(probe, "OnProbe", "ProbeHandler", context);
    SetPropertyText(probe, "OnClick", "ClickHandler", context);
    SetPropertyText(probe, "OnDragDrop", "DropHandler", context);
    probe.OnProbe(&probe, 7);
    // Click and DragDrop run the bound events with the probe as sender, so the log shows Probe1
    // first in each entry.
    probe.Click();
    probe.DragDrop(&form, 1, 2);
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"ProbeHandler Probe1 7", "ClickHandler Probe1",
                                                   "DropHandler Probe1 Form1 1 2"}));
    // Reading an event tells only that it is bound, not to which method.
    EXPECT_EQ(GetPropertyText(probe, "OnProbe"), "(assigned)");
    // The word nil unbinds the event, which is then empty when tested as a condition.
    SetPropertyText(probe, "OnProbe", "nil", context);
    EXPECT_FALSE(probe.OnProbe);
}

TEST_F(Published, CommandLineAssignments)
{
    ApplyPropertyAssignment(probe, "Mode=pmSlow");
    // Blanks around the name and around the value are dropped.
    ApplyPropertyAssignment(probe, " Layout.Size = 12 ");
    // The value contains an equals sign of its own; only the first one separates name from value.
    ApplyPropertyAssignment(probe, "Caption='a=b'");
    EXPECT_EQ(probe.Mode(), pmSlow);
    EXPECT_EQ(probe.Layout().Size(), 12);
    EXPECT_EQ(probe.Caption(), "a=b");
}

TEST_F(Published, ClassesAreCreatedByName)
{
    const TPublishedClass* cls = FindPublishedClass("TProbe");
    ASSERT_NE(cls, nullptr);
    // The new instance belongs to the form passed in, which is why a plain reference is returned.
    TComponent& created = cls->CreateInstance(form);
    EXPECT_EQ(created.ClassName(), "TProbe");
    EXPECT_EQ(created.Owner(), &form);
    // A class can be published for its properties alone; whether it can be created has to be asked
    // separately. An unknown name gives null, not an exception.
    EXPECT_FALSE(FindPublishedClass("TProbeLayout")->CanCreate());
    EXPECT_EQ(FindPublishedClass("TFoo"), nullptr);
}

// A subclass that is not published itself is seen as its nearest published class.
class TUnpublishedProbe : public TProbe {
public:
    using TProbe::TProbe;
};

TEST_F(Published, AnUnpublishedSubclassUsesItsNearestPublishedClass)
{
    TUnpublishedProbe p(nullptr);
    // The property is found although TUnpublishedProbe was never published: its description is
    // that of TProbe, as the last check shows.
    SetPropertyText(p, "Count", "3");
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(PublishedObject(p).Class->Name(), "TProbe");
}

// One assignment that must be refused, with the complete message expected for it.
struct TErrorCase {
    const char* Assignment;
    const char* Message;
};

// Shows the assignment in gtest's output when a case fails.
void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Assignment; }

class PublishedErrors : public Published, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(PublishedErrors, NameThePropertyAndTheValue)
{
    // Given in every case, so that the event rows fail because of the handler and not for want of
    // a root.
    const TWriteContext context{&form};
    try {
        ApplyPropertyAssignment(probe, GetParam().Assignment, context);
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

// The name in a message is the full path after the class, as in TProbe.Font.Charset. A value is
// put in quotes unless it already begins with one, which is why '12' is not quoted twice and the
// unterminated 'open has a single quote. The range rows use values too large for the property:
// 2147483648 is one more than INT_MAX, and $100000000 needs 33 bits. A handler that exists with
// other parameters gets a different explanation from one that is missing.
INSTANTIATE_TEST_SUITE_P(
    Table, PublishedErrors,
    ::testing::Values(
        TErrorCase{"Foo=1", "TProbe has no property 'Foo'"},
        TErrorCase{"Layout.Foo=1", "TProbe has no property 'Layout.Foo'"},
        TErrorCase{"Count.Foo=1", "TProbe has no property 'Count.Foo'"},
        TErrorCase{"Mode=pmFoo", "Invalid value for TProbe.Mode: 'pmFoo'"},
        TErrorCase{"Mode=1", "Invalid value for TProbe.Mode: '1'"},
        TErrorCase{"Count='12'", "Invalid value for TProbe.Count: '12'"},
        TErrorCase{"Count=1.5", "Invalid value for TProbe.Count: '1.5'"},
        TErrorCase{"Count=2147483648", "Invalid value for TProbe.Count: '2147483648' (out of range)"},
        TErrorCase{"Ratio=True", "Invalid value for TProbe.Ratio: 'True'"},
        TErrorCase{"Ratio=1e999", "Invalid value for TProbe.Ratio: '1e999' (out of range)"},
        TErrorCase{"Active=1", "Invalid value for TProbe.Active: '1'"},
        TErrorCase{"Caption=hello", "Invalid value for TProbe.Caption: 'hello' (strings are quoted: Caption='hello')"},
        TErrorCase{"Caption='open", "Invalid value for TProbe.Caption: 'open (unterminated string)"},
        TErrorCase{"Color=clNope", "Invalid value for TProbe.Color: 'clNope'"},
        TErrorCase{"Color=$100000000", "Invalid value for TProbe.Color: '$100000000' (out of range)"},
        TErrorCase{"Keys=[ssRight, ssFoo]",
                   "Invalid value for TProbe.Keys: '[ssRight, ssFoo]' ('ssFoo' is not a TShiftStateItem value)"},
        TErrorCase{"Keys=ssRight", "Invalid value for TProbe.Keys: 'ssRight'"},
        TErrorCase{"Items=( 'a' 1 )", "Invalid value for TProbe.Items: '( 'a' 1 )' (a string list holds strings only)"},
        TErrorCase{"Font.Charset=300", "Invalid value for TProbe.Font.Charset: '300' (out of range)"},
        TErrorCase{"Cursor=40000", "Invalid value for TProbe.Cursor: '40000' (out of range)"},
        TErrorCase{"Layout=1",
                   "Invalid value for TProbe.Layout: '1' (an object is written through its own properties)"},
        TErrorCase{"OnProbe=Missing",
                   "Invalid value for TProbe.OnProbe: 'Missing' (TTestForm has no published method 'Missing')"},
        TErrorCase{"OnProbe=ClickHandler", "Invalid value for TProbe.OnProbe: 'ClickHandler' (method 'ClickHandler' "
                                           "of TTestForm has another parameter list)"},
        TErrorCase{"OnClick=12", "Invalid value for TProbe.OnClick: '12'"},
        TErrorCase{"Count 5", "Expected Name=Value, got 'Count 5'"}),
    [](const auto& info) { return case_name::Of(info.param.Assignment); });

TEST_F(Published, AnEventWithoutARootNamesTheHandler)
{
    try {
        // No context is passed, so there is no root to search, and the message says so instead of
        // calling the handler missing.
        SetPropertyText(probe, "OnClick", "ClickHandler");
        FAIL() << "no error";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Invalid value for TProbe.OnClick: 'ClickHandler' (no form to find handler "
                               "'ClickHandler' on)");
    }
}

TEST_F(Published, AFailedWriteChangesNothing)
{
    probe.SetCount(5);
    // The quoted text is no number, so the conversion fails and the earlier 5 must still be there.
    EXPECT_THROW(SetPropertyText(probe, "Count", "'x'"), EPropertyError);
    EXPECT_EQ(probe.Count(), 5);
}

}  // namespace

}  // namespace torvane
