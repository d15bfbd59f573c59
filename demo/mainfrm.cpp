/*
 * Ties the main form's stored description to its class by registering the names that text uses for
 * fields and handlers. User actions then end as writes to the meter: a dropped label goes through
 * the glider, a right-button move stops the glide and writes directly. The list and the meter's
 * layout are matched by item index in both directions.
 */
#include "demo/mainfrm.h"

#include "torvane/host/controls/published.h"

namespace torvane {

TForm1* Form1 = nullptr;

namespace {
void PublishForm1()
{
    // The static's initializer runs once, so constructing a second form registers nothing again.
    static const bool published = [] {
        PublishMeterClasses();
        PublishClass<TForm1, TForm>("TForm1")
            .Field("Meter1", &TForm1::Meter1)
            .Field("Label1", &TForm1::Label1)
            .Field("Label2", &TForm1::Label2)
            .Field("Label3", &TForm1::Label3)
            .Field("CBoxLayout", &TForm1::CBoxLayout)
            .Field("Label4", &TForm1::Label4)
            .Field("Label5", &TForm1::Label5)
            .Field("LblDescription", &TForm1::LblDescription)
            .Method("Meter1DragDrop", &TForm1::Meter1DragDrop)
            .Method("Meter1DragOver", &TForm1::Meter1DragOver)
            .Method("Meter1MouseMoveInMeter", &TForm1::Meter1MouseMoveInMeter)
            .Method("CBoxLayoutChange", &TForm1::CBoxLayoutChange)
            .Method("FormShow", &TForm1::FormShow);
        return true;
    }();
    (void)published;
}
}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) { PublishForm1(); }

std::string_view TForm1::StoredDescription() const { return Form1Description(); }

// Meter1 comes with the stored description, after construction.
TMeterGlider& TForm1::Glider()
{
    if (!FGlider)
        FGlider = std::make_unique<TMeterGlider>(Meter1->Model(), GlideClock);
    return *FGlider;
}

void TForm1::Meter1DragDrop(TObject* /*Sender*/, TObject* Source, int /*X*/, int /*Y*/)
{
    // The caption is converted before MoveTo is entered, so one that fails to convert leaves a
    // glide under way running.
    if (auto* label = dynamic_cast<TLabel*>(Source))
        Glider().MoveTo(static_cast<double>(StrToInt(label->Caption())));
}

void TForm1::Meter1DragOver(TObject* /*Sender*/, TObject* Source, int /*X*/, int /*Y*/, TDragState /*State*/,
                            bool& Accept)
{
    if (dynamic_cast<TLabel*>(Source))
        Accept = true;
}

void TForm1::Meter1MouseMoveInMeter(TObject* /*Sender*/, bool WithinRange, TShiftState Shift, double MeterValue)
{
    if (WithinRange && Shift.Contains(ssRight)) {
        // With the glide ended first, the idle step has no move left to carry on against the
        // pointer.
        Glider().Stop();
        Meter1->SetValue(MeterValue);
    }
}

// The list holds exactly the six layouts; an index outside them (none selected) is no
// layout and changes nothing.
void TForm1::CBoxLayoutChange(TObject* /*Sender*/)
{
    const int index = CBoxLayout->ItemIndex();
    if (index >= mlCirc90 && index <= mlCirc360)
        Meter1->SetMeterLayout(static_cast<TMeterLayout>(index));
}

// Item 4, counted from 0, is mlCirc300, the MeterLayout in the meter's stored settings; change
// both together.
void TForm1::FormShow(TObject* /*Sender*/) { CBoxLayout->SetItemIndex(4); }

void TForm1::ShowMeterLayout() { CBoxLayout->SetItemIndex(Meter1->MeterLayout()); }

}  // namespace torvane
