#pragma once
#include <memory>
#include <string_view>

#include "torvane/host/controls/combo_box.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/label.h"
#include "torvane/meter/glide/meter_glider.h"
#include "torvane/meter/meter.h"

namespace torvane {

// The program's window: the meter, the five value labels to drop on it, the description
// and the list of dial layouts. Its controls and handler bindings come from the stored
// description (mainfrm_description.cpp); the fields are filled in when it is read.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);

    std::string ClassName() const override { return "TForm1"; }
    std::string_view StoredDescription() const override;

    // Published fields, in declaration order.
    TMeter* Meter1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* CBoxLayout = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* LblDescription = nullptr;

    // Moves Meter1 to a dropped number, gliding when given a Duration (--glide); the
    // program steps it from the application's OnIdle. Made at its first use, on GlideClock.
    TMeterGlider& Glider();
    // The glides' clock (milliseconds); set before the first use of Glider.
    TMeterGlider::TClock GlideClock = SteadyMilliseconds;

    // Published handlers, in declaration order.
    // A dropped label sets the meter to the number it shows (through Glider); other
    // sources are ignored. A caption that is not an integer raises EConvertError and
    // leaves Value as it was.
    void Meter1DragDrop(TObject* Sender, TObject* Source, int X, int Y);
    // Labels are accepted (every other source keeps the Accept it came with).
    void Meter1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    // With the right button held, the needle follows the pointer within the scale's arc,
    // at once: a glide under way ends where the needle is, since the hand leads here.
    void Meter1MouseMoveInMeter(TObject* Sender, bool WithinRange, TShiftState Shift, double MeterValue);
    // The list's item i is the layout of ordinal i.
    void CBoxLayoutChange(TObject* Sender);
    // Selects the stored layout in the list.
    void FormShow(TObject* Sender);

    // Selects the meter's layout in the list, after a write that did not come through
    // the list (torvane --values).
    void ShowMeterLayout();

private:
    std::unique_ptr<TMeterGlider> FGlider;
};

extern TForm1* Form1;

// The stored description of TForm1.
const std::string& Form1Description();

}  // namespace torvane
