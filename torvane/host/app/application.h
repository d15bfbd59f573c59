#pragma once
#pragma GCC visibility push(default)
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "torvane/host/controls/classes.h"
#include "torvane/host/controls/drag_manager.h"
#include "torvane/host/controls/forms.h"

namespace torvane {

// The loop has handled the events at hand. Done is True on entry; a handler that sets it
// False is called again at the display's next frame, whether input comes or not.
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// The application object: it creates the forms, runs the message loop over the SDL
// backend and reports errors that escape an event handler.
//
// Everything happens on the thread that calls Run; there are no timers, and other
// threads hand work to it with Queue. The loop waits for an input event or a queued
// call, hands every queued event to the main form's window (mouse through the mouse
// router with capture and drag and drop, keys to the focused control) and runs the
// queued calls, runs OnIdle, then repaints what was invalidated and shows the form's
// surface in the window. While OnIdle asks for frames the loop waits for input only
// until the display's next frame. It ends when the main form is closed (its window's
// close button) or Terminate is called.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    // Prepares the application for a run (clears Terminated); call it before creating forms.
    void Initialize();

    // Creates a form of class T owned by the application, stores it in `reference` and
    // reads the form's stored description into it (then OnCreate). The first form
    // created is the main form. If reading fails the form is freed, `reference` is
    // nullptr and the error propagates.
    template <class T>
    void CreateForm(T*& reference)
    {
        T& form = CreateComponent<T>(*this);
        reference = &form;
        try {
            LoadForm(form);
        } catch (...) {
            reference = nullptr;
            TComponent::Free(&form);
            throw;
        }
    }

    // The first form of the application that still exists, or nullptr.
    TForm* MainForm() const;

    // Opens the main form's window, shows the form and runs the message loop until the
    // main form closes. Then the forms are freed.
    void Run();
    // Ends the message loop after the events at hand.
    void Terminate() { FTerminated = true; }
    // Terminate was called.
    bool Terminated() const { return FTerminated; }

    // Runs `call` on the thread of Run's message loop, after the events at hand, in the
    // order of the Queue calls; safe from any thread, it wakes the waiting loop. Calls
    // queued before Run wait for its loop; those left when Run ends are dropped. An
    // error of a call is reported as one of an event is.
    void Queue(std::function<void()> call);

    // Shows the main form and paints its surface without any window or display (what
    // a screenshot needs).
    void ShowMainFormOffscreen();

    // The default report of an error that escaped an event handler: the message goes
    // to standard error and, while a window is open, into a message box; then the loop
    // goes on. OnException, when assigned, replaces it.
    void HandleException(const std::exception& error);
    // Reports an error that escaped an event handler, in place of the default report.
    std::function<void(const std::exception& error)> OnException;
    // Runs after the events at hand, before the repaint. Leave Done False to be called
    // once per frame of the display (an animation), True to wait for input again.
    TIdleEvent OnIdle;

    // The title of message boxes.
    std::string Title = "Torvane";

    // How many screen pixels wide and high Run shows each pixel of the form: 1 to
    // MaxZoomFactor, or 0 for none. The form itself keeps its size; the pointer is
    // scaled back.
    int Zoom = 0;
    // The device scale Run draws the main form at, natively (1 to 4 in quarters), or 0
    // for the display's density (its dots per inch over 96, rounded down to a quarter)
    // when no Zoom is given.
    double Scale = 0;

private:
    void LoadForm(TForm& form);
    void ShowErrorBox(const std::string& message);
    void RunQueued();

    bool FTerminated = false;
    std::mutex FQueueLock;  // guards FQueued and FLoopRunning
    std::vector<std::function<void()>> FQueued;
    bool FLoopRunning = false;
    bool FWindowOpen = false;
};

// The program's application object.
extern TApplication Application;

}  // namespace torvane

#pragma GCC visibility pop
