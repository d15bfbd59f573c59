#pragma once
#include <string>
#include <string_view>

#include "torvane/host/controls/forms.h"
#include "torvane/meter/meter.h"

namespace torvane {

// One meter on a stand-in form, loaded from a stored description, changed by property
// writes and painted a last time with its canvas operations recorded.
//
// The form has the demonstration form's font, so a meter whose ParentFont is True draws
// its labels as it does in the torvane window. The meter hangs in a container placed at
// minus its position, so that it lands at (0, 0) of the form's surface without a move of
// its own (a move would recompute its geometry): the surface then holds exactly the
// pixels the meter's last Paint put on the control.
class TMeterRenderer {
public:
    // `scale`: the device scale the meter is drawn at; `zoom`: the factor the picture will
    // be enlarged by. A size whose picture would be too large is refused when it is set,
    // before anything is drawn.
    explicit TMeterRenderer(int zoom = 1, double scale = 1);
    TMeterRenderer(const TMeterRenderer&) = delete;
    TMeterRenderer& operator=(const TMeterRenderer&) = delete;

    // Reads the meter's stored properties (csLoading, then Loaded). The top object of the
    // description must be a TMeter; errors are EReadError "line N: ...".
    void Load(std::string_view description);
    // SetBounds with the new size, the position kept.
    void Resize(int width, int height);
    // "Name=Value" in the stored syntax, through the property's setter; errors are
    // EPropertyError and whatever the setter raises.
    void Write(const std::string& assignment);
    // Clears the surface to the form's colour and calls Paint, handing each of its canvas
    // operations to `recorder` when one is given. A Paint that draws nothing (a dial of no
    // radius) leaves the form colour.
    void PaintFinal(const TCanvasRecorder& recorder);

    TMeter& Meter() { return FMeter; }
    const TBitmap& Image() { return *FForm.Surface(); }

private:
    // Refuses bounds beyond MaxRenderSide, and a size whose picture (at the device scale,
    // zoomed) would be too large, whichever way they are set (a stored description, a property write, --size),
    // before the meter repaints at that size.
    class TBoundedMeter : public TMeter {
    public:
        using TMeter::TMeter;
        void SetBounds(int left, int top, int width, int height) override;
        int Zoom = 1;
        double Scale = 1;
    };

    TForm FForm{nullptr};
    TWinControl FHolder{nullptr};
    TBoundedMeter FMeter{nullptr};
};

}  // namespace torvane
