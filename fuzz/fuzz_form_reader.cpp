// Arbitrary text fed to the stored-description reader, into an existing form and as a
// description that creates its own root. Any failure must be an Exception (EReadError),
// never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/controls/controls.h"
#include "torvane/host/controls/form_reader.h"
#include "torvane/host/controls/published.h"

using namespace torvane;

namespace {

// PublishEnum below receives only the names, in this order, so a value added or moved here needs
// the same change in that list.
enum TFuzzMode : std::uint8_t { fmOne, fmTwo, fmThree };

// Held by value inside TFuzzGauge and published there as an object property, which gives the text
// a nested path to write, such as Part.Size.
class TFuzzPart : public TPersistent {
public:
    std::string ClassName() const override { return "TFuzzPart"; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }

private:
    int FSize = 0;
};

// Carries one property of each of several kinds (float, enumeration, string, colour, string list,
// sub-object, event), so that one small class exposes many conversions to the input.
class TFuzzGauge : public TGraphicControl {
public:
    explicit TFuzzGauge(TComponent* owner) : TGraphicControl(owner) {}
    std::string ClassName() const override { return "TFuzzGauge"; }

    double Value() const { return FValue; }
    void SetValue(double v) { FValue = v; }
    TFuzzMode Mode() const { return FMode; }
    void SetMode(TFuzzMode v) { FMode = v; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(std::vector<std::string> v) { FItems = std::move(v); }
    // Returns a mutable reference, so a write to Part.Size changes the part inside this gauge and
    // not a copy.
    TFuzzPart& Part() { return FPart; }

    TNotifyEvent OnChange;

private:
    double FValue = 0;
    TFuzzMode FMode = fmOne;
    std::string FCaption;
    TColor FColor = clBlack;
    std::vector<std::string> FItems;
    TFuzzPart FPart;
};

class TFuzzForm : public TWinControl {
public:
    explicit TFuzzForm(TComponent* owner) : TWinControl(owner) {}
    std::string ClassName() const override { return "TFuzzForm"; }
    // The two empty handlers differ in signature: Changed fits TNotifyEvent, the type of OnChange,
    // while Dropped fits TDragDropEvent. The text can therefore name a handler that matches an
    // event or one that does not.
    void Changed(TObject*) {}
    void Dropped(TObject*, TObject*, int, int) {}

    TFuzzGauge* Gauge1 = nullptr;
    TWinControl* Panel1 = nullptr;
};

void Publish()
{
    // The fuzzer calls the entry point many times in one process; the static initialiser makes the
    // registration run on the first call only.
    static const bool published = [] {
        PublishEnum<TFuzzMode>("TFuzzMode", {"fmOne", "fmTwo", "fmThree"});
        PublishClass<TFuzzPart>("TFuzzPart").Int("Size", &TFuzzPart::Size, &TFuzzPart::SetSize);
        PublishClass<TFuzzGauge, TGraphicControl>("TFuzzGauge")
            .Float("Value", &TFuzzGauge::Value, &TFuzzGauge::SetValue)
            .Enum("Mode", &TFuzzGauge::Mode, &TFuzzGauge::SetMode)
            .String("Caption", &TFuzzGauge::Caption, &TFuzzGauge::SetCaption)
            .Color("Color", &TFuzzGauge::Color, &TFuzzGauge::SetColor)
            .Strings("Items", &TFuzzGauge::Items, &TFuzzGauge::SetItems)
            .Object("Part", [](TFuzzGauge& g) -> TFuzzPart& { return g.Part(); })
            .Event("OnChange", &TFuzzGauge::OnChange);
        PublishClass<TFuzzForm, TWinControl>("TFuzzForm")
            .Field("Gauge1", &TFuzzForm::Gauge1)
            .Field("Panel1", &TFuzzForm::Panel1)
            .Method("Changed", &TFuzzForm::Changed)
            .Method("Dropped", &TFuzzForm::Dropped);
        return true;
    }();
    (void)published;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Publish();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // A fresh form for every input, destroyed when the block is left, even by an exception, so
        // properties set by one input do not carry over to the next.
        TFuzzForm form(nullptr);
        ReadStoredDescription(text, form);
    } catch (const Exception&) {
    }
    // A separate try block, because text refused for the existing form must still reach the reader
    // that creates its own root. Only Exception is caught: any other type escapes and ends the run
    // as a finding.
    try {
        CreateFromStoredDescription(text);
    } catch (const Exception&) {
    }
    return 0;
}
