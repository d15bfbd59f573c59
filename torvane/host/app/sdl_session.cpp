/*
 * Shows a form in an SDL2 window and turns SDL events into the mouse messages, keys and closes the
 * form understands. The constructor starts video, settles zoom and scale, and only then sizes the
 * window from the form's surface; the destructor takes back the hooks before SDL goes down. Loop
 * waits for events, passes them to HandleEvent, runs idle, repaints the form and copies its
 * surface to the window in Present. Pointer positions go the other way through FormPoint, and
 * FButtons carries the held mouse buttons from one event to the next.
 */
#include "torvane/host/app/sdl_session.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>

#include "torvane/host/controls/keys.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

struct TSdlError : Exception {
    explicit TSdlError(const std::string& what) : Exception(what + ": " + SDL_GetError()) {}
};

std::uint32_t ModifierKeys()
{
    const SDL_Keymod mod = SDL_GetModState();
    std::uint32_t keys = 0;
    if (mod & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        keys |= MK_CONTROL;
    return keys;
}

std::uint32_t ButtonKeys(std::uint32_t sdlState)
{
    std::uint32_t keys = 0;
    if (sdlState & SDL_BUTTON_LMASK)
        keys |= MK_LBUTTON;
    if (sdlState & SDL_BUTTON_RMASK)
        keys |= MK_RBUTTON;
    if (sdlState & SDL_BUTTON_MMASK)
        keys |= MK_MBUTTON;
    return keys;
}

std::uint16_t VirtualKey(SDL_Keycode key)
{
    static const std::map<SDL_Keycode, std::uint16_t> keys{
        {SDLK_TAB, VK_TAB},      {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},         {SDLK_HOME, VK_HOME},
        {SDLK_LEFT, VK_LEFT},    {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},
        {SDLK_F4, VK_F4},
    };
    const auto it = keys.find(key);
    return it == keys.end() ? 0 : it->second;
}

TShiftState KeyShiftState()
{
    const SDL_Keymod mod = SDL_GetModState();
    TShiftState shift;
    if (mod & KMOD_SHIFT)
        shift.Include(ssShift);
    if (mod & KMOD_ALT)
        shift.Include(ssAlt);
    if (mod & KMOD_CTRL)
        shift.Include(ssCtrl);
    return shift;
}

}  // namespace

struct TSdlSession::TCursors {
    struct Free {
        void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    };
    std::map<SDL_SystemCursor, std::unique_ptr<SDL_Cursor, Free>> Shapes;

    SDL_Cursor* Get(SDL_SystemCursor id)
    {
        // The entry starts out empty and is filled on first use; when SDL cannot make the shape it
        // stays null and is tried again on the next call.
        auto& shape = Shapes[id];
        if (!shape)
            shape.reset(SDL_CreateSystemCursor(id));
        return shape.get();
    }
};

double ScaleForDpi(float dotsPerInch)
{
    if (!(dotsPerInch > 0))
        return 1;
    // At 140 dots per inch, 140 / 96 * 4 is about 5.83, floored to 5, which gives 1.25; 72 gives
    // 0.75 and is raised to the minimum.
    return std::clamp(std::floor(static_cast<double>(dotsPerInch) / 96.0 * 4) / 4, MinDeviceScale, MaxDeviceScale);
}

namespace {

double DisplayScale()
{
    float dotsPerInch = 0;
    if (SDL_GetDisplayDPI(0, &dotsPerInch, nullptr, nullptr) != 0)
        return 1;
    return ScaleForDpi(dotsPerInch);
}

// The event type of Wake, registered once.
Uint32 WakeEventType()
{
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// Floor division, so that pointer positions left of or above the window (a captured
// drag) stay on the same grid.
int DivideDown(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TSdlSession::TSdlSession(TForm& form, int zoom, double scale)
    : FForm(form), FCursors(std::make_unique<TCursors>()), FRouter(form, FDrag)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw TSdlError("Cannot start the video subsystem");
    FZoom = zoom > 0 ? std::min(zoom, MaxZoomFactor) : 1;
    // A given scale wins, even along with a zoom; a zoom alone means scale 1, so the display is
    // asked only when neither is given. That query needs the video subsystem started above.
    FScale = scale > 0 ? scale : zoom > 0 ? 1.0 : DisplayScale();
    // Has to come before the window is created, whose size is read from the surface at this scale.
    form.SetScale(FScale);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin)
        flags |= SDL_WINDOW_RESIZABLE;
    if (form.BorderStyle() == bsNone)
        flags |= SDL_WINDOW_BORDERLESS;
    FWindow = SDL_CreateWindow(form.Caption().c_str(), form.Left(), form.Top(), form.Surface()->Width() * FZoom,
                               form.Surface()->Height() * FZoom, flags);
    if (!FWindow) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw TSdlError("Cannot open the window");
    }
    SDL_DisplayMode mode;
    // 60 Hz gives 1000 / 60 = 16 ms and 144 Hz gives 6; a rate above 1000 would divide to 0 and is
    // held at 1. With no known rate the default stays.
    if (SDL_GetWindowDisplayMode(FWindow, &mode) == 0 && mode.refresh_rate > 0)
        FFrameInterval = std::max(1, 1000 / mode.refresh_rate);
    SetDragHandler(&FDrag);
    FDrag.OnCursorChange = [this](TCursor cursor) { SetCursor(cursor); };
    SetAltKeyQuery([] { return (SDL_GetModState() & KMOD_ALT) != 0; });
    WakeEventType();
}

TSdlSession::~TSdlSession()
{
    SetAltKeyQuery(nullptr);
    if (DragHandler() == &FDrag)
        SetDragHandler(nullptr);
    // The pointer shapes are SDL objects and have to be freed while video is still up, not by the
    // member's own destructor, which runs after SDL_Quit.
    FCursors.reset();
    SDL_DestroyWindow(FWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void TSdlSession::Loop(const std::function<bool()>& terminated,
                       const std::function<void(const std::exception&)>& report, const std::function<bool()>& idle)
{
    const auto guarded = [&](const auto& step) {
        try {
            step();
        } catch (const std::bad_alloc&) {
            throw;  // without memory the loop cannot carry on: the program ends
        } catch (const std::exception& error) {
            report(error);
        }
    };
    guarded([&] {
        FForm.Show();
        FForm.UpdateSurface();
    });
    SDL_ShowWindow(FWindow);
    Present();
    // While idle asks for frames, it runs once per frame: input between two frames is
    // handled and shown at once but does not call it early.
    bool framesWanted = false;
    Uint64 nextFrame = 0;
    // Checked once per pass, so an event that closes the form or terminates still lets idle and
    // the repaint of that pass run.
    while (!terminated() && FForm.Showing()) {
        SDL_Event event;
        bool received;
        if (!framesWanted) {
            if (!SDL_WaitEvent(&event))
                throw TSdlError("The event queue failed");
            received = true;
        } else {
            const Uint64 now = SDL_GetTicks64();
            received = SDL_WaitEventTimeout(&event, nextFrame > now ? static_cast<int>(nextFrame - now) : 0) != 0;
        }
        if (received) {
            do {
                guarded([&] { HandleEvent(event); });
            } while (SDL_PollEvent(&event));
        }
        const Uint64 now = SDL_GetTicks64();
        // With a 16 ms interval and idle run at 1000, nextFrame is 1016: input at 1005 is handled
        // and painted but skips idle, and the next wait lasts at most 11 ms.
        if (!framesWanted || now >= nextFrame) {
            // Cleared first, so that an idle that throws counts as done; otherwise a failing
            // handler would be called and reported at every frame.
            framesWanted = false;
            nextFrame = now + static_cast<Uint64>(FFrameInterval);
            guarded([&] { framesWanted = !idle(); });
        }
        guarded([&] { FForm.UpdateSurface(); });
        Present();
    }
}

void TSdlSession::Wake()
{
    SDL_Event event{};
    event.type = WakeEventType();
    SDL_PushEvent(&event);
}

void TSdlSession::HandleEvent(const SDL_Event& event)
{
    // SDL hands out this type at run time, so it cannot be a case label below.
    if (event.type == WakeEventType()) {
        if (OnWake)
            OnWake();
        return;
    }
    switch (event.type) {
    case SDL_QUIT: FForm.Close(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            FForm.Close();
        break;
    case SDL_MOUSEMOTION:
        FButtons = ButtonKeys(event.motion.state);
        FRouter.Dispatch(WM_MOUSEMOVE, FButtons | ModifierKeys(), FormPoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN: MouseButton(event, true); break;
    case SDL_MOUSEBUTTONUP: MouseButton(event, false); break;
    case SDL_KEYDOWN: {
        const std::uint16_t key = VirtualKey(event.key.keysym.sym);
        // Escape during a drag only cancels it and does not reach the form; without a drag it goes
        // on to KeyDown like the other mapped keys, as does F4 without Alt.
        if (key == VK_ESCAPE && FDrag.Active())
            FDrag.Cancel();
        else if (key == VK_F4 && (event.key.keysym.mod & KMOD_ALT))
            FForm.Close();
        else if (key != 0)
            FForm.KeyDown(key, KeyShiftState());
        break;
    }
    default: break;
    }
}

// Each press and release is a message of its own, never a double click: no control of
// ours reacts to one, and a second drag soon after the first must start like the first.
void TSdlSession::MouseButton(const SDL_Event& event, bool down)
{
    std::uint32_t bit = 0;
    std::uint32_t msg = 0;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        bit = MK_LBUTTON;
        msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        bit = MK_RBUTTON;
        msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        bit = MK_MBUTTON;
        msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default: return;
    }
    // A button event does not tell which other buttons are held, so the state is kept here. A
    // release clears its bit before the dispatch, so its message no longer lists that button; the
    // next motion replaces the whole state with SDL's.
    FButtons = down ? (FButtons | bit) : (FButtons & ~bit);
    FRouter.Dispatch(msg, FButtons | ModifierKeys(), FormPoint(event.button.x, event.button.y));
}

TPoint TSdlSession::FormPoint(int windowX, int windowY) const
{
    // At zoom 2, window x -1 gives form x -1; plain division would round it to 0 and let three
    // window pixels share form pixel 0.
    if (FScale == 1)
        return {DivideDown(windowX, FZoom), DivideDown(windowY, FZoom)};
    return {static_cast<int>(LogicalPixelOf(DivideDown(windowX, FZoom), FScale)),
            static_cast<int>(LogicalPixelOf(DivideDown(windowY, FZoom), FScale))};
}

// The surface's 32-bit pixels are B, G, R, 0 in memory: SDL's RGB888.
void TSdlSession::Present()
{
    TBitmap* shown = FForm.Surface();
    if (FZoom > 1 && !shown->Empty()) {
        ZoomBitmap(*shown, FZoom, FZoomed);
        shown = &FZoomed;
    }
    // Read only: a writable view of the surface would count as drawing over the controls.
    const TBitmap& bitmap = *shown;
    // Asked for anew each time, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(FWindow);
    if (!target || bitmap.Empty() || bitmap.PixelFormat() != pf32bit)
        return;
    // SDL only reads a blit's source.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                                           32, bitmap.RowStride(), SDL_PIXELFORMAT_RGB888);
    if (!source)
        return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    // Frees only SDL's wrapper; the pixels still belong to the bitmap.
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(FWindow);
}

void TSdlSession::SetCursor(TCursor cursor)
{
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    if (cursor == crDrag || cursor == crHandPoint || cursor == crMultiDrag)
        id = SDL_SYSTEM_CURSOR_HAND;
    else if (cursor == crNoDrop || cursor == crNo)
        id = SDL_SYSTEM_CURSOR_NO;
    // When SDL cannot supply the shape, the pointer stays as it was.
    if (SDL_Cursor* shape = FCursors->Get(id))
        SDL_SetCursor(shape);
}

void ShowSdlErrorBox(const std::string& title, const std::string& message)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace torvane
