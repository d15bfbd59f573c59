/*
 * Reads descriptions of forms and controls from text and checks the objects, property values,
 * event bindings and error messages that result. The fixture publishes the test classes and
 * empties the shared TestLog before a test starts, so a comparison of the log sees only what that
 * test caused. FormText feeds the successful reads, while a table of broken texts runs through one
 * parameterised test that compares the full message and then checks that the form is empty again.
 * The remaining tests create a component without a prepared root, look at failed creations, and
 * pin down the nesting limit and the handling of a byte-order mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/published.h"
#include "tests/host_controls/test_classes.h"

namespace torvane {

namespace {

// The tests below depend on details of this text: Probe1 sets no font property and so shows what
// it takes from the form, Probe2 sits inside Panel1 and has a font style of its own, Keys lists
// its items in reverse order, and Count is once decimal and once hexadecimal. Changing a line here
// means changing the expected values and the expected log.
const char* const FormText = R"(object Form1: TTestForm
  Left = 261
  Font.Height = -13
  Font.Style = []
  object Probe1: TProbe
    Left = 8
    Top = 152
    Width = 305
    Height = 217
    Count = 3
    Ratio = -120.000000000000000000
    Active = True
    Caption = 'This application shows ' +
      'how'#13#10'it''s done'
    Color = 9699219
    Mode = pmFast
    Keys = [ssRight, ssShift]
    Items.Strings = (
      'mlCirc90'
      'mlCirc120')
    Layout.Size = 20
    Layout.Tint = clGray
    OnProbe = ProbeHandler
    OnDragDrop = DropHandler
  end
  object Panel1: TWinControl
    Left = 5
    object Probe2: TProbe
      Count = $10
      Font.Style = [fsBold]
      ParentFont = False
    end
  end
end
)";

class FormReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs again for each test in the same process, so publishing has to tolerate being
        // repeated. The log is cleared last, which also drops anything left by an earlier test.
        PublishTestClasses();
        TestLog().clear();
    }

    // No owner: the form lives and dies with the fixture, and gtest builds a new fixture for each
    // test, so component names and published fields start out unused.
    TTestForm form{nullptr};
};

TEST_F(FormReader, CreatesNestedObjectsInOrderWithTheirProperties)
{
    ReadStoredDescription(FormText, form);

    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Left(), 261);
    ASSERT_NE(form.Probe1, nullptr);
    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Probe2, nullptr);
    // Components is the flat list of what the form owns, in creation order, and so includes
    // Probe2. Controls holds direct children only, and Probe2 is missing there because its parent
    // is Panel1.
    EXPECT_EQ(form.Components(), (std::vector<TComponent*>{form.Probe1, form.Panel1, form.Probe2}));
    EXPECT_EQ(form.Controls(), (std::vector<TControl*>{form.Probe1, form.Panel1}));
    EXPECT_EQ(form.Probe2->Parent(), form.Panel1);

    const TProbe& p = *form.Probe1;
    // The text stores a width and height, the rectangle holds edges: right is 8 + 305 = 313 and
    // bottom is 152 + 217 = 369.
    EXPECT_EQ(p.BoundsRect(), (TRect{8, 152, 313, 369}));
    EXPECT_EQ(p.Ratio(), -120.0);
    EXPECT_TRUE(p.Active());
    // The two quoted pieces are joined across the line break by the plus sign, #13#10 becomes a
    // carriage return and line feed, and the doubled quote stands for a single one.
    EXPECT_EQ(p.Caption(), "This application shows how\r\nit's done");
    EXPECT_EQ(p.Color(), 9699219);
    EXPECT_EQ(p.Mode(), pmFast);
    EXPECT_EQ(p.Keys(), (TShiftState{ssShift, ssRight}));
    EXPECT_EQ(p.Items(), (std::vector<std::string>{"mlCirc90", "mlCirc120"}));
    EXPECT_EQ(form.Probe1->Layout().Size(), 20);
    EXPECT_EQ(form.Probe1->Layout().Tint(), clGray);
    EXPECT_EQ(p.Font().Height(), -13) << "taken from the form";
    EXPECT_TRUE(p.ParentFont());
    // Written as $10, which is hexadecimal for 16.
    EXPECT_EQ(form.Probe2->Count(), 16);
    EXPECT_EQ(form.Probe2->Font().Style(), TFontStyles{fsBold});
    // Writing only the style gives Probe2 a font of its own, yet the height it had taken from the
    // form stays at -13.
    EXPECT_EQ(form.Probe2->Font().Height(), -13);
    EXPECT_FALSE(form.Probe2->ParentFont());
}

// Each bounds property arrives as its own SetBounds call that repeats the values read so far, so
// Left, Top, Width and Height give four entries growing from "8 0 0 0" to "8 152 305 217". The
// Loaded calls come after the properties of the whole description, the form's first; Panel1 writes
// nothing to the log.
TEST_F(FormReader, WritesWhileLoadingThenCallsLoadedInCreationOrder)
{
    ReadStoredDescription(FormText, form);
    // clang-format off
    const std::vector<std::string> expected = {
        "Probe1.SetBounds 8 0 0 0",       "Probe1.SetBounds 8 152 0 0", "Probe1.SetBounds 8 152 305 0",
        "Probe1.SetBounds 8 152 305 217", "Probe1.Count 3 loading",     "Probe2.Count 16 loading",
        "Form1.Loaded",                   "Probe1.Loaded",              "Probe2.Loaded",
    };
    // clang-format on
    EXPECT_EQ(TestLog(), expected);
    // The loading state must be gone once the read returns. The cast gives the braced list a
    // single element type, which the loop needs to deduce it.
    for (const TComponent* c : {static_cast<TComponent*>(&form), form.Components()[0], form.Components()[1]})
        EXPECT_TRUE(c->ComponentState().Empty()) << c->Name();
}

TEST_F(FormReader, BindsEventsToTheFormsHandlers)
{
    ReadStoredDescription(FormText, form);
    // Drops the entries made by the read, leaving only those of the two handlers.
    TestLog().clear();
    // One event is called directly and the other is reached through DragDrop, which passes the
    // control itself as sender, hence Probe1 before Probe2 in the log entry.
    form.Probe1->OnProbe(form.Probe1, 4);
    form.Probe1->DragDrop(form.Probe2, 5, 6);
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"ProbeHandler Probe1 4", "DropHandler Probe1 Probe2 5 6"}));
}

TEST_F(FormReader, CreatesASingleControlFromItsClassName)
{
    const char* text = "object Probe9: TProbe\n  Count = 1\n  Mode = pmSlow\nend\n";
    // Without an owner the result belongs to the caller. The class is known only from the text, so
    // the test has to cast down to reach the members of TProbe.
    std::unique_ptr<TComponent> created = CreateFromStoredDescription(text);
    auto* probe = dynamic_cast<TProbe*>(created.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Name(), "Probe9");
    EXPECT_EQ(probe->Mode(), pmSlow);
    EXPECT_EQ(TestLog(), (std::vector<std::string>{"Probe9.Count 1 loading", "Probe9.Loaded"}));

    // With an owner the call returns a reference, and the form keeps the component. The text also
    // shows that the name may be left out and that line breaks are not required.
    TComponent& owned = CreateFromStoredDescription("object TProbe end", form);
    EXPECT_EQ(owned.Owner(), &form);
    EXPECT_EQ(owned.Name(), "");
}

// One broken text: Name becomes the suffix of the test's name, and Message is compared as a whole,
// line number included.
struct TBrokenCase {
    const char* Name;
    const char* Text;
    const char* Message;
};

// gtest finds this by argument lookup and prints the short name in place of the raw bytes of the
// struct.
void PrintTo(const TBrokenCase& c, std::ostream* os) { *os << c.Name; }

class BrokenDescription : public FormReader, public ::testing::WithParamInterface<TBrokenCase> {};

TEST_P(BrokenDescription, NamesTheLineAndLeavesNothingBehind)
{
    try {
        ReadStoredDescription(GetParam().Text, form);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // The thrown type matters as well: an exception other than EReadError would escape this
        // handler and fail the test.
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(form.Probe1, nullptr);
    EXPECT_EQ(form.Probe2, nullptr);
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_TRUE(form.ComponentState().Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDescription,
    ::testing::Values(
        TBrokenCase{"EmptyText", "", "line 1: expected 'object', found end of text"},
        TBrokenCase{"MisspelledObject", "obj Form1: TTestForm\nend", "line 1: expected 'object', found 'obj'"},
        TBrokenCase{"WrongRootClass", "object Form1: TProbe\nend",
                    "line 1: expected an object of class TTestForm, found TProbe"},
        TBrokenCase{"PropertyWithoutEquals", "object Form1: TTestForm\n  Left 5\nend",
                    "line 2: expected '=' after property name"},
        TBrokenCase{"PropertyWithoutValue", "object Form1: TTestForm\n  Left =\nend",
                    "line 3: expected a value, found 'end'"},
        TBrokenCase{"UnknownClass",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    object Panel1: TFoo\n    end\n  end\nend",
                    "line 3: unknown class TFoo"},
        TBrokenCase{"UnknownProperty",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    Count = 1\n  end\n  object Probe2: "
                    "TProbe\n    Count = 2\n    Foo = 3\n  end\nend",
                    "line 7: TProbe has no property 'Foo'"},
        TBrokenCase{"UnknownEnumValue",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    Mode = mlFoo\n  end\nend",
                    "line 3: Invalid value for TProbe.Mode: 'mlFoo'"},
        TBrokenCase{"MissingHandler",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    OnProbe = Missing\n  end\nend",
                    "line 3: Invalid value for TProbe.OnProbe: 'Missing' (TTestForm has no published method "
                    "'Missing')"},
        TBrokenCase{"DuplicateName",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n  end\n  object Probe1: TProbe\n  end\nend",
                    "line 4: A component named Probe1 already exists"},
        TBrokenCase{"FieldOfAnotherClass", "object Form1: TTestForm\n  object Probe1: TWinControl\n  end\nend",
                    "line 2: field Probe1 of TTestForm cannot hold a TWinControl"},
        TBrokenCase{"ControlInANonContainer",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    object Probe2: TProbe\n    end\n  "
                    "end\nend",
                    "line 3: TProbe cannot hold the control Probe2"},
        TBrokenCase{"AbstractClass", "object Form1: TTestForm\n  object X: TProbeLayout\n  end\nend",
                    "line 2: class TProbeLayout cannot be created"},
        TBrokenCase{"NumberAsName", "object Form1: TTestForm\n  object 1: TProbe\n  end\nend",
                    "line 2: expected a component name, found 1"},
        TBrokenCase{"MissingClassName", "object Form1: TTestForm\n  object Probe1:\n  end\nend",
                    "line 3: expected a class name after ':', found 'end'"},
        TBrokenCase{"UnterminatedString",
                    "object Form1: TTestForm\n  object Probe1: TProbe\n    Caption = 'abc\n  end\nend",
                    "line 3: unterminated string"},
        TBrokenCase{"PropertyAfterChild", "object Form1: TTestForm\n  object Probe1: TProbe\n  end\n  Left = 1\nend",
                    "line 4: expected 'end', found 'Left'"},
        TBrokenCase{"MissingEnd", "object Form1: TTestForm\n  object Probe1: TProbe\n    Count = 1\n  end\n",
                    "line 5: expected 'end', found end of text"},
        TBrokenCase{"EndAfterTheLast", "object Form1: TTestForm\nend\nend",
                    "line 3: unexpected 'end' after the last 'end'"},
        TBrokenCase{"UnexpectedCharacter", "object Form1: TTestForm\n  Left = 1\n  Width = ?\nend",
                    "line 3: unexpected character '?'"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormReader, AFailedCreationFreesTheRootToo)
{
    // P already exists when Q is refused, and no pointer to it ever reaches the caller.
    EXPECT_THROW(CreateFromStoredDescription("object P: TProbe\n  object Q: TProbe\n  end\nend"), EReadError);
    // Here the half-read P was to belong to the form, so the count below shows that it has been
    // taken out of its owner again.
    EXPECT_THROW(CreateFromStoredDescription("object P: TProbe\n  Count = 'x'\nend", form), EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    try {
        CreateFromStoredDescription("\n\nobject P: TFoo\nend");
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "line 3: unknown class TFoo");
    }
}

// A form and a chain of panels, each inside the one before: one object per line, then
// their ends.
std::string NestedDescription(int objects)
{
    // The form counts as the first object, so the loop below starts at 1 and object number n
    // stands on line n. The panels have no names, which keeps them from clashing as duplicates.
    std::string text = "object Form1: TTestForm\n";
    for (int i = 1; i < objects; ++i)
        text += "object TWinControl\n";
    for (int i = 0; i < objects; ++i)
        text += "end\n";
    return text;
}

// Sixty-four objects deep, the form included, is the deepest description read.
TEST_F(FormReader, ReadsTheDeepestAllowedNesting)
{
    ReadStoredDescription(NestedDescription(64), form);
    // All 63 panels belong to the form, however deep they sit; only their parents form the chain
    // walked below.
    EXPECT_EQ(form.ComponentCount(), 63);
    const TControl* innermost = &form;
    // Starts at 1 for the form and goes up by one for each step to a first child, ending at the
    // panel that has none.
    int depth = 1;
    while (const auto* container = dynamic_cast<const TWinControl*>(innermost)) {
        if (container->ControlCount() == 0)
            break;
        innermost = container->Controls().front();
        ++depth;
    }
    EXPECT_EQ(depth, 64);
}

TEST_F(FormReader, RefusesNestingBeyondTheDeepestAllowed)
{
    try {
        ReadStoredDescription(NestedDescription(65), form);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "line 65: objects nested too deeply");
    }
    // The panels accepted before the limit was hit are gone too.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

// Editors write a byte-order mark at the start of a UTF-8 file; only there is it skipped.
TEST_F(FormReader, AByteOrderMarkAtTheStartIsSkipped)
{
    // A hexadecimal escape takes in as many hex digits as follow it; this one ends correctly
    // because the 'o' of "object" is not one.
    ReadStoredDescription("\xEF\xBB\xBFobject Form1: TTestForm\n  Left = 7\nend\n", form);
    EXPECT_EQ(form.Left(), 7);
    try {
        ReadStoredDescription("object Form1: TTestForm\n\xEF\xBB\xBF  Left = 7\nend\n", form);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // 239 is 0xEF in decimal, the first byte of the mark.
        EXPECT_EQ(e.Message(), "line 2: unexpected character #239");
    }
}

}  // namespace

}  // namespace torvane
