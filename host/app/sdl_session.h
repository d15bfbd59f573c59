#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "host/controls/drag_manager.h"
#include "host/controls/forms.h"
#include "host/controls/mouse_router.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

// The window of one form over SDL2, for as long as the message loop runs: SDL's video
// subsystem, the window (fixed-size for bsDialog, titled with the Caption, at Left/Top,
// of the client size), the pointer shapes of drag and drop, the drag machinery and the
// Alt key query of the controls layer.
class TSdlSession {
public:
    explicit TSdlSession(TForm& form);
    ~TSdlSession();
    TSdlSession(const TSdlSession&) = delete;
    TSdlSession& operator=(const TSdlSession&) = delete;

    // Shows the form and runs until it closes or `terminated` says so. An exception of
    // one event goes to `report` and the loop goes on; std::bad_alloc leaves the loop.
    void Loop(const std::function<bool()>& terminated, const std::function<void(const std::exception&)>& report);

private:
    void HandleEvent(const SDL_Event& event);
    void MouseButton(const SDL_Event& event, bool down);
    void Present();
    void SetCursor(TCursor cursor);

    struct TCursors;
    TForm& FForm;
    SDL_Window* FWindow = nullptr;
    std::unique_ptr<TCursors> FCursors;
    TDragManager FDrag;
    TMouseRouter FRouter;
    std::uint32_t FButtons = 0;
};

// A modal error message box (SDL's); falls back silently when none can be shown.
void ShowSdlErrorBox(const std::string& title, const std::string& message);
