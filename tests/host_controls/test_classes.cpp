/*
 * Gives the test classes their logging behaviour and publishes them by name. Setters, bounds
 * changes, loading, painting and event handlers add a line to the one log behind TestLog, so a
 * test can check both what happened and in which order. PublishTestClasses has to run before
 * properties of these classes are used by name.
 */
#include "tests/host_controls/test_classes.h"

#include "torvane/host/controls/published.h"

namespace torvane {

std::vector<std::string>& TestLog()
{
    // Built on first use and kept for the whole process, so lines from one test are still there in
    // the next unless the log is cleared.
    static std::vector<std::string> log;
    return log;
}

namespace {
// Marks calls made while the component is still loading: setting Count to 5 then logs
// "Probe1.Count 5 loading" for a probe named Probe1.
std::string LoadingMark(const TComponent& c) { return c.ComponentState().Contains(csLoading) ? " loading" : ""; }
}  // namespace

void TProbe::SetCount(int v)
{
    FCount = v;
    TestLog().push_back(Name() + ".Count " + std::to_string(v) + LoadingMark(*this));
}

void TProbe::SetBounds(int left, int top, int width, int height)
{
    TGraphicControl::SetBounds(left, top, width, height);
    TestLog().push_back(Name() + ".SetBounds " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(width) + " " + std::to_string(height));
}

void TProbe::Loaded()
{
    // The base runs first, so the logged mark shows the loading state that it leaves behind.
    TGraphicControl::Loaded();
    TestLog().push_back(Name() + ".Loaded" + LoadingMark(*this));
}

void TProbe::Paint()
{
    TestLog().push_back(Name() + ".Paint");
    Canvas().Brush().SetColor(FColor);
    Canvas().FillRect(ClientRect());
}

void TTestForm::Loaded()
{
    TWinControl::Loaded();
    TestLog().push_back(Name() + ".Loaded" + LoadingMark(*this));
}

void TTestForm::ProbeHandler(TObject* sender, int value)
{
    // The cast isn't checked at run time, so the sender has to be a TComponent.
    TestLog().push_back("ProbeHandler " + static_cast<TComponent*>(sender)->Name() + " " + std::to_string(value));
}

void TTestForm::ClickHandler(TObject* sender)
{
    TestLog().push_back("ClickHandler " + static_cast<TComponent*>(sender)->Name());
}

void TTestForm::DropHandler(TObject* sender, TObject* source, int x, int y)
{
    TestLog().push_back("DropHandler " + static_cast<TComponent*>(sender)->Name() + " " +
                        static_cast<TComponent*>(source)->Name() + " " + std::to_string(x) + " " + std::to_string(y));
}

void PublishTestClasses()
{
    // The initializer of a local static runs once, so each test's set-up may call this function
    // again without publishing twice.
    static const bool published = [] {
        // The names stand in the order of the enum's values: pmOff is 0, pmFast is 2.
        PublishEnum<TProbeMode>("TProbeMode", {"pmOff", "pmSlow", "pmFast"});
        PublishClass<TProbeLayout>("TProbeLayout")
            .Int("Size", &TProbeLayout::Size, &TProbeLayout::SetSize)
            .Color("Tint", &TProbeLayout::Tint, &TProbeLayout::SetTint);
        // Count is published with its setter, so a write by name is logged as well. Layout has no
        // setter: its own properties are changed through the reference.
        PublishClass<TProbe, TGraphicControl>("TProbe")
            .Int("Count", &TProbe::Count, &TProbe::SetCount)
            .Float("Ratio", &TProbe::Ratio, &TProbe::SetRatio)
            .Bool("Active", &TProbe::Active, &TProbe::SetActive)
            .String("Caption", &TProbe::Caption, &TProbe::SetCaption)
            .Color("Color", &TProbe::Color, &TProbe::SetColor)
            .Enum("Mode", &TProbe::Mode, &TProbe::SetMode)
            .Set<TShiftStateItem>("Keys", &TProbe::Keys, &TProbe::SetKeys)
            .Strings("Items", &TProbe::Items, &TProbe::SetItems)
            .Object("Layout", [](TProbe& p) -> TProbeLayout& { return p.Layout(); })
            .Event("OnProbe", &TProbe::OnProbe);
        // Publishing the handlers lets an event be assigned by a method's name, as in
        // OnProbe=ProbeHandler.
        PublishClass<TTestForm, TWinControl>("TTestForm")
            .Field("Probe1", &TTestForm::Probe1)
            .Field("Probe2", &TTestForm::Probe2)
            .Field("Panel1", &TTestForm::Panel1)
            .Method("ProbeHandler", &TTestForm::ProbeHandler)
            .Method("ClickHandler", &TTestForm::ClickHandler)
            .Method("DropHandler", &TTestForm::DropHandler);
        return true;
    }();
    (void)published;
}

void PrintTo(const TStoredValue& value, std::ostream* os) { *os << value.ToString(); }

}  // namespace torvane
