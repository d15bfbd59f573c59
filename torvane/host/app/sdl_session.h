#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/mouse_router.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace torvane {

// The window of one form over SDL2, for as long as the message loop runs: SDL's video
// subsystem, the window (fixed-size for bsDialog, titled with the Caption, at Left/Top,
// of the client size times the zoom), the pointer shapes of drag and drop, the drag
// machinery and the Alt key query of the controls layer.
//
// At a zoom of N each pixel of the form is shown as an N x N square and the pointer's
// window coordinates are divided by N before they reach the form, so that the form
// itself works in its own pixels at every zoom. At a device scale the form draws itself
// natively at that scale (TForm::SetScale): the window has the surface's size and a
// pointer on a device pixel reaches the form at the logical pixel it belongs to.
class TSdlSession {
public:
    // zoom: 1..MaxZoomFactor, or 0 for none. scale: the form's device scale (1 to 4 in
    // quarters), or 0 for the one the display's density asks for when no zoom is given
    // (1 with a zoom).
    explicit TSdlSession(TForm& form, int zoom = 1, double scale = 0);
    ~TSdlSession();
    TSdlSession(const TSdlSession&) = delete;
    TSdlSession& operator=(const TSdlSession&) = delete;

    // Shows the form and runs until it closes or `terminated` says so. After the events
    // at hand `idle` runs; while it returns false (not done) it runs again at every frame
    // of the display, with or without input, and the loop waits for input only until the
    // next frame. An exception of one event or of `idle` goes to `report` (an `idle` that
    // throws is done) and the loop goes on; std::bad_alloc leaves the loop.
    void Loop(
        const std::function<bool()>& terminated, const std::function<void(const std::exception&)>& report,
        const std::function<bool()>& idle = [] { return true; });

    // Milliseconds between two frames of the window's display (its refresh rate; 60 Hz
    // when the display does not say).
    int FrameInterval() const { return FFrameInterval; }

    // Wakes the loop of the running session, from any thread: it calls OnWake after the
    // events at hand.
    static void Wake();
    // Called on the loop's thread for each Wake.
    std::function<void()> OnWake;

    int Zoom() const { return FZoom; }
    double Scale() const { return FScale; }

private:
    void HandleEvent(const SDL_Event& event);
    void MouseButton(const SDL_Event& event, bool down);
    void Present();
    void SetCursor(TCursor cursor);
    TPoint FormPoint(int windowX, int windowY) const;

    struct TCursors;
    TForm& FForm;
    SDL_Window* FWindow = nullptr;
    std::unique_ptr<TCursors> FCursors;
    TDragManager FDrag;
    TMouseRouter FRouter;
    std::uint32_t FButtons = 0;
    int FZoom = 1;
    double FScale = 1;
    int FFrameInterval = 16;
    TBitmap FZoomed;
};

// The device scale a display of this many dots per inch asks for: its density over the
// classic 96, rounded down to a quarter, from 1 to 4 (1 when the density is unknown).
double ScaleForDpi(float dotsPerInch);

// A modal error message box (SDL's); falls back silently when none can be shown.
void ShowSdlErrorBox(const std::string& title, const std::string& message);

}  // namespace torvane
