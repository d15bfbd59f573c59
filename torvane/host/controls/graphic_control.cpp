#include "torvane/host/controls/controls.h"

namespace torvane {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// The clip is the control's box cut by every container on the way up, in canvas
// coordinates; the surface edges clip as well, inside the canvas.
TCanvas& TGraphicControl::Canvas()
{
    TWinControl* parent = Parent();
    TBitmap* surface = parent ? parent->Surface() : nullptr;
    if (!surface) {
        FCanvas->SetSurface(nullptr);
        return *FCanvas;
    }
    const TPoint origin = SurfaceOrigin();
    TRect clip{origin.X, origin.Y, SaturatedAdd(origin.X, Width()), SaturatedAdd(origin.Y, Height())};
    for (const TControl* c = parent; c->Parent(); c = c->Parent()) {
        const TPoint o = c->SurfaceOrigin();
        clip = IntersectRect(clip, {o.X, o.Y, SaturatedAdd(o.X, c->Width()), SaturatedAdd(o.Y, c->Height())});
    }
    clip = {SaturatedSub(clip.Left, origin.X), SaturatedSub(clip.Top, origin.Y), SaturatedSub(clip.Right, origin.X),
            SaturatedSub(clip.Bottom, origin.Y)};
    FCanvas->SetSurface(surface, origin, clip);
    return *FCanvas;
}

}  // namespace torvane
