/*
 * Runs the program's forms on one SDL message loop and brings errors and other threads' calls into
 * it. Run opens a session on the main form, gives it callbacks for termination, error reports and
 * idle work, then frees the forms. Queue and RunQueued share FQueued under FQueueLock, and a wake
 * event tells the loop of new calls.
 */
#include "torvane/host/app/application.h"

#include <iostream>
#include <new>

#include "torvane/host/app/sdl_session.h"
#include "torvane/host/controls/form_reader.h"

namespace torvane {

TApplication Application;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { FTerminated = false; }

TForm* TApplication::MainForm() const
{
    for (TComponent* c : Components())
        if (auto* form = dynamic_cast<TForm*>(c))
            return form;
    return nullptr;
}

void TApplication::LoadForm(TForm& form)
{
    const std::string_view description = form.StoredDescription();
    if (!description.empty())
        ReadStoredDescription(description, form);
    form.DoCreate();
}

void TApplication::ShowMainFormOffscreen()
{
    if (TForm* form = MainForm()) {
        form->Show();
        form->UpdateSurface();
    }
}

void TApplication::Run()
{
    TForm* form = MainForm();
    if (!form)
        return;
    {
        TSdlSession session(*form, Zoom, Scale);
        session.OnWake = [this] { RunQueued(); };
        FWindowOpen = true;
        {
            // Under the lock, a call queued at this moment is either found here or sees
            // FLoopRunning set and wakes the loop itself.
            const std::lock_guard lock(FQueueLock);
            FLoopRunning = true;
            if (!FQueued.empty())
                TSdlSession::Wake();
        }
        const auto stopped = [this] {
            const std::lock_guard lock(FQueueLock);
            FLoopRunning = false;
            FQueued.clear();
            FWindowOpen = false;
        };
        try {
            session.Loop([this] { return FTerminated; },
                         [this](const std::exception& error) { HandleException(error); },
                         [this] {
                             bool done = true;
                             if (OnIdle)
                                 OnIdle(this, done);
                             return done;
                         });
        } catch (...) {
            stopped();
            throw;
        }
        stopped();
    }
    // The session holds a reference to the main form, so its scope closes before the forms are
    // freed, last one first.
    while (!Components().empty())
        TComponent::Free(Components().back());
}

void TApplication::Queue(std::function<void()> call)
{
    const std::lock_guard lock(FQueueLock);
    FQueued.push_back(std::move(call));
    // One wake serves a whole batch, since RunQueued takes the entire vector: of three calls
    // queued in a row only the first pushes an event.
    if (FLoopRunning && FQueued.size() == 1)
        TSdlSession::Wake();
}

void TApplication::RunQueued()
{
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(FQueueLock);
        // The swap lets the lock go before the calls run, so a call may itself use Queue; that
        // work forms a new batch with its own wake.
        calls.swap(FQueued);
    }
    for (const auto& call : calls) {
        try {
            call();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
}

void TApplication::HandleException(const std::exception& error)
{
    if (OnException) {
        OnException(error);
        return;
    }
    const std::string message = error.what();
    std::cerr << Title << ": " << message << std::endl;
    if (FWindowOpen)
        ShowErrorBox(message);
}

void TApplication::ShowErrorBox(const std::string& message) { ShowSdlErrorBox(Title, message); }

}  // namespace torvane
