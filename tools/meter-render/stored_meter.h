#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/meter/render/shown_picture.h"

namespace torvane {

// One meter read from a stored description, changed by property writes and drawn onto a
// picture of its own, with its canvas operations recorded when asked.
//
// The meter stands on no form: it reads the description and takes the writes (the
// published properties are the control's), and its model is drawn by a renderer onto a
// bitmap of the meter's size at the device scale after every change, as a form would. Its font is the demonstration form's, so
// labels look as they do in the torvane window.
class TStoredMeter {
public:
    // `scale`: the device scale the meter is drawn at; `zoom`: the factor the picture will
    // be enlarged by. A size whose picture would be too large is refused, before anything
    // is drawn at it.
    // `background`: the colour the picture is cleared to. `transparent`: the meter is
    // drawn on a transparent picture (afPremultiplied), which Image() shows as it is, or
    // with `layOver` laid over the background colour.
    explicit TStoredMeter(int zoom = 1, double scale = 1, TColor background = clBtnFace, bool transparent = false,
                          bool layOver = false);
    TStoredMeter(const TStoredMeter&) = delete;
    TStoredMeter& operator=(const TStoredMeter&) = delete;

    // Reads the meter's stored properties (csLoading, then Loaded). The top object of the
    // description must be a TMeter; errors are EReadError "line N: ...".
    void Load(std::string_view description);
    // SetBounds with the new size, the position kept.
    void Resize(int width, int height);
    // "Name=Value" in the stored syntax, through the property's setter; errors are
    // EPropertyError and whatever the setter raises.
    void Write(const std::string& assignment);
    // Clears the picture to the form's colour and draws the whole meter on it, handing
    // each of its canvas operations to `recorder` when one is given. A meter that draws
    // nothing (a dial of no radius) leaves the form colour.
    void PaintFinal(const TCanvasRecorder& recorder);

    TMeter& Meter() { return FMeter; }
    // The picture: the meter's own, or laid over the background colour.
    const TBitmap& Image();
    // The rectangles of the picture (its pixels) that the drawing since the last call
    // changed, and starts a new collection. After a new size: the whole picture.
    std::span<const TRect> TakeChanged();

private:
    // Every change of the meter is drawn at once, as on a form: a value change redraws
    // only the boxes that changed, a new size clears the picture to the form's colour.
    void Draw(TMeterAspects changed);
    // Sizes the picture to the meter; true when it was resized (and cleared).
    bool FitImage();
    // The picture in the background colour, or transparent.
    void ClearImage();
    // Adds what the renderer's last Paint changed, in the picture's pixels.
    void CollectChanged();

    // Refuses bounds beyond MaxRenderSide, and a size whose picture (at the device scale,
    // zoomed) would be too large, however they were set.
    void RequireBounds() const;

    int FZoom = 1;
    double FScale = 1;
    TMeter FMeter{nullptr};
    TMeterRenderer FRenderer;
    TColor FBackground = clBtnFace;
    TBitmap FImage;
    bool FLayOver = false;
    TBitmap FLaid;
    TChangedBoxes FChanged;
    std::vector<TRect> FTaken;
    // The picture holds the meter's last drawing, which a value change may build on.
    bool FDrawn = false;
};

}  // namespace torvane
