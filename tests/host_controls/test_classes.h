#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "torvane/host/controls/controls.h"
#include "torvane/host/controls/stored_value.h"
#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// Classes the registry and reader tests publish: a form with a surface, fields and
// handlers; a probe control with a property of every kind and an owned sub-object; all
// logging what happens to them into one shared log.

enum TProbeMode : std::uint8_t { pmOff, pmSlow, pmFast };
using TProbeEvent = std::function<void(TObject* Sender, int Value)>;

std::vector<std::string>& TestLog();

class TProbeLayout : public TPersistent {
public:
    std::string ClassName() const override { return "TProbeLayout"; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TColor Tint() const { return FTint; }
    void SetTint(TColor v) { FTint = v; }

private:
    int FSize = 0;
    TColor FTint = clBlack;
};

class TProbe : public TGraphicControl {
public:
    explicit TProbe(TComponent* owner) : TGraphicControl(owner) {}
    std::string ClassName() const override { return "TProbe"; }

    int Count() const { return FCount; }
    void SetCount(int v);
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    TProbeMode Mode() const { return FMode; }
    void SetMode(TProbeMode v) { FMode = v; }
    TShiftState Keys() const { return FKeys; }
    void SetKeys(TShiftState v) { FKeys = v; }
    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(std::vector<std::string> v) { FItems = std::move(v); }
    TProbeLayout& Layout() { return FLayout; }

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Paint() override;

    TProbeEvent OnProbe;

private:
    int FCount = 0;
    double FRatio = 0;
    bool FActive = false;
    std::string FCaption;
    TColor FColor = clBlack;
    TProbeMode FMode = pmOff;
    TShiftState FKeys;
    std::vector<std::string> FItems;
    TProbeLayout FLayout;
};

// A top-level container with its own surface.
class TTestForm : public TWinControl {
public:
    explicit TTestForm(TComponent* owner) : TWinControl(owner) {}
    std::string ClassName() const override { return "TTestForm"; }

    TBitmap* Surface() override { return FSurface.Empty() ? nullptr : &FSurface; }
    TBitmap& Bitmap() { return FSurface; }
    void Loaded() override;

    void ProbeHandler(TObject* sender, int value);
    void ClickHandler(TObject* sender);
    void DropHandler(TObject* sender, TObject* source, int x, int y);

    TProbe* Probe1 = nullptr;
    TProbe* Probe2 = nullptr;
    TWinControl* Panel1 = nullptr;

private:
    TBitmap FSurface;
};

// Publishes the classes above (once).
void PublishTestClasses();

// Test failures show values in the stored syntax.
void PrintTo(const TStoredValue& value, std::ostream* os);

}  // namespace torvane
