#pragma once
// The demonstration meter alone on a form of its size at a device scale, painted once:
// what the tests of native and antialiased drawing compare.
#include <functional>
#include <memory>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/meter.h"
#include "tests/meter/demo_meter.h"

namespace torvane {

using TChange = std::function<void(TMeter&)>;

// The meter at Value 70 with the caption "kPa", changed by `change` and painted once on a
// form at `scale`; the form's surface is the picture.
struct TNativePicture {
    TForm Form{nullptr};
    std::unique_ptr<TMeter> Meter = MakeDemoMeter();

    explicit TNativePicture(double scale, const TChange& change = {})
    {
        Form.SetScale(scale);
        Form.Font().SetName("MS Sans Serif");
        Form.Font().SetHeight(-13);
        Form.SetBounds(0, 0, Meter->Width(), Meter->Height());
        Meter->SetParent(&Form);
        Meter->SetBounds(0, 0, Meter->Width(), Meter->Height());
        Meter->SetValue(70);
        Meter->SetCaption("kPa");
        if (change)
            change(*Meter);
        Form.PaintWindow();
        Meter->Paint();
    }
    ~TNativePicture() { Meter->SetParent(nullptr); }
    const TBitmap& Pixels() { return *Form.Surface(); }
};

}  // namespace torvane
