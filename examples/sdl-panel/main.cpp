// sdl-panel: two meters side by side in an SDL window whose event loop is the program's
// own. Hold the right mouse button on a meter and move: its needle follows the pointer.
// Click a meter with the left button: its needle glides to the value pointed at.
//
// The meters live on a TForm, which is only their drawing surface here: nothing of the
// form is shown by torvane. The program
//   1. forwards SDL's mouse events to the form through a TMouseRouter, which finds the
//      meter under the pointer and keeps delivering to it while a button is held;
//   2. learns from each meter's model that it changed (the meter has repainted by then)
//      and copies only the rectangles that repaint changed (ChangedRects) from the form's
//      surface into an SDL texture, then presents it; whatever the form repaints on its
//      own is copied whole;
//   3. while a needle glides (a TMeterGlider on the meter's model), waits for input only
//      until the display's next frame and then steps each glide: one write per frame.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include <torvane/meter.h>

using namespace torvane;

namespace {

constexpr int MeterWidth = 240;
constexpr int MeterHeight = 200;
constexpr TColor NeedleOrange = 0x0080FF;  // $00BBGGRR
constexpr std::int64_t GlideMs = 600;

std::int64_t Ticks() { return static_cast<std::int64_t>(SDL_GetTicks64()); }

// A meter of the panel, with its glider and what the pointer last pointed at on it.
struct PanelMeter {
    TMeter* Meter = nullptr;
    const char* Caption = "";
    std::unique_ptr<TMeterGlider> Glider;  // made with the meter, on SDL's clock
    double Pointed = 0;                    // the scale value in the pointer's direction
    bool PointedOnScale = false;

    bool Gliding() const { return Glider && Glider->Gliding(); }
    // Writes the glide's value of this moment; at the end, reports where the needle came to rest.
    void Step()
    {
        if (!Glider->Step()) {
            std::printf("%s: %.1f (glided)\n", Caption, Meter->Value());
            std::fflush(stdout);
        }
    }
};

// One meter of the panel: a 270-degree dial whose needle follows a right-button drag at
// once and glides to a left click.
void AddMeter(TForm& form, int left, PanelMeter& panel, std::vector<SDL_Rect>& changed)
{
    TMeter& meter = CreateComponent<TMeter>(form);
    panel.Meter = &meter;
    panel.Glider = std::make_unique<TMeterGlider>(meter.Model(), Ticks);
    panel.Glider->SetDuration(GlideMs);
    const char* caption = panel.Caption;
    meter.SetParent(&form);
    meter.SetBounds(left, 0, MeterWidth, MeterHeight);
    meter.SetMeterLayout(mlCirc270);
    meter.SetMeterMinValue(0);
    meter.SetMeterMaxValue(100);
    meter.SetMeterDecPlaces(0);
    meter.SetThresholdLow(0);
    meter.SetThresholdHigh(100);
    meter.SetCaption(caption);
    meter.NeedleLayout().SetColorBody(NeedleOrange);
    meter.SetValue(50);
    meter.OnMouseMoveInMeter = [&meter, &panel, caption](TObject*, bool withinRange, TShiftState shift, double value) {
        panel.Pointed = value;
        panel.PointedOnScale = withinRange;
        if (withinRange && shift.Contains(ssRight) && value != meter.Value()) {
            meter.SetValue(value);  // the hand leads: the write ends a glide under the pointer
            std::printf("%s: %.1f\n", caption, meter.Value());
            std::fflush(stdout);
        }
    };
    meter.OnMouseDown = [&panel](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button != mbLeft || !panel.PointedOnScale)
            return;
        // From where the needle stands, also when it is gliding already.
        panel.Glider->MoveTo(panel.Pointed);
    };
    // Told after the meter's own listener has repainted it: its rectangles are the ones
    // of this change, in the form's pixels once moved by the meter's place.
    meter.Model().AddListener([&meter, &changed](TMeterAspects) {
        for (const TRect& r : meter.ChangedRects())
            changed.push_back({meter.Left() + r.Left, meter.Top() + r.Top, r.Right - r.Left, r.Bottom - r.Top});
    });
}

// Milliseconds between two frames of the window's display (60 Hz when it does not say).
int FrameInterval(SDL_Window* window)
{
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        return std::max(1, 1000 / mode.refresh_rate);
    return 16;
}

// The MK_ flags of a mouse message: SDL's button state and the keyboard modifiers.
std::uint32_t MouseKeys(std::uint32_t sdlButtons)
{
    std::uint32_t keys = 0;
    if (sdlButtons & SDL_BUTTON_LMASK)
        keys |= MK_LBUTTON;
    if (sdlButtons & SDL_BUTTON_RMASK)
        keys |= MK_RBUTTON;
    if (sdlButtons & SDL_BUTTON_MMASK)
        keys |= MK_MBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        keys |= MK_CONTROL;
    return keys;
}

// The WM_ message of an SDL button event (0 for buttons the controls do not know).
std::uint32_t ButtonMessage(const SDL_MouseButtonEvent& event)
{
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button) {
    case SDL_BUTTON_LEFT: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

template <class T, void (*Free)(T*)>
struct SdlDeleter {
    void operator()(T* p) const { Free(p); }
};
using Window = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

int Run()
{
    std::vector<SDL_Rect> changed;
    TForm form(nullptr);
    form.SetClientWidth(2 * MeterWidth);
    form.SetClientHeight(MeterHeight);
    PanelMeter meters[2];
    meters[0].Caption = "left";
    meters[1].Caption = "right";
    AddMeter(form, 0, meters[0], changed);
    AddMeter(form, MeterWidth, meters[1], changed);
    form.Show();  // paints the form and both meters onto the surface

    TDragManager drag;
    TMouseRouter router(form, drag);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl-panel: %s\n", SDL_GetError());
        return 1;
    }
    Window window(SDL_CreateWindow("sdl-panel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, form.ClientWidth(),
                                   form.ClientHeight(), 0));
    Renderer renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    // The surface's 32-bit pixels are B, G, R, 0 in memory: SDL's RGB888.
    Texture texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 form.ClientWidth(), form.ClientHeight())
                             : nullptr);
    if (!texture) {
        std::fprintf(stderr, "sdl-panel: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    const int frameInterval = FrameInterval(window.get());
    std::uint64_t nextFrame = 0;
    std::uint32_t buttons = 0;  // SDL_BUTTON masks of the buttons held
    bool upload = true;
    bool present = true;
    bool running = true;
    while (running) {
        const TBitmap& surface = *form.Surface();
        if (upload) {
            SDL_UpdateTexture(texture.get(), nullptr, surface.Bits(), surface.RowStride());
            upload = false;
            present = true;
        } else if (!changed.empty()) {
            for (const SDL_Rect& r : changed)
                SDL_UpdateTexture(texture.get(), &r, surface.Bits() + r.y * surface.RowStride() + 4 * r.x,
                                  surface.RowStride());
            present = true;
        }
        changed.clear();
        if (present) {
            SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer.get());
            present = false;
        }
        const bool gliding = meters[0].Gliding() || meters[1].Gliding();
        SDL_Event event;
        bool received;
        if (gliding) {
            const std::uint64_t now = SDL_GetTicks64();
            received = SDL_WaitEventTimeout(&event, nextFrame > now ? static_cast<int>(nextFrame - now) : 0) != 0;
        } else if (!SDL_WaitEvent(&event)) {
            break;
        } else {
            received = true;
        }
        while (received) {
            switch (event.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT: present = present || event.window.event == SDL_WINDOWEVENT_EXPOSED; break;
            case SDL_MOUSEMOTION:
                buttons = event.motion.state;
                router.Dispatch(WM_MOUSEMOVE, MouseKeys(buttons), {event.motion.x, event.motion.y});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A message carries the keys after the event: with a pressed button,
                // without a released one.
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    buttons |= SDL_BUTTON(event.button.button);
                else
                    buttons &= ~SDL_BUTTON(event.button.button);
                if (const std::uint32_t msg = ButtonMessage(event.button))
                    router.Dispatch(msg, MouseKeys(buttons), {event.button.x, event.button.y});
                break;
            default: break;
            }
            received = SDL_PollEvent(&event) != 0;
        }
        // A glide that a click just started writes its first frame at once.
        const std::uint64_t now = SDL_GetTicks64();
        if (now >= nextFrame || !gliding) {
            for (PanelMeter& panel : meters)
                if (panel.Gliding())
                    panel.Step();
            nextFrame = now + static_cast<std::uint64_t>(frameInterval);
        }
        // Repaints whatever a control invalidated; anything it drew is copied whole.
        const std::uint64_t before = form.Surface()->Generation();
        form.UpdateSurface();
        upload = upload || form.Surface()->Generation() != before;
    }
    texture.reset();
    renderer.reset();
    window.reset();
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int, char**)
{
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sdl-panel: %s\n", error.what());
        return 1;
    }
}
