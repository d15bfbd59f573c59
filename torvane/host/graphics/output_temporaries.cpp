#include "torvane/host/graphics/output_temporaries.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace torvane {

namespace {

// A fixed table, so that the signal handler reads plain memory and calls only unlink:
// no allocation, no lock. A slot's path is complete before the slot is marked live.
enum TSlotState : int { ssFree, ssBusy, ssLive };

struct TSlot {
    std::atomic<int> State{ssFree};
    char Path[4096] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

constexpr int kSlotCount = 32;
constinit TSlot gSlots[kSlotCount];

extern "C" void RemoveTemporariesAndStop(int signal)
{
    for (TSlot& slot : gSlots)
        if (slot.State.load() == ssLive)
            ::unlink(slot.Path);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    // Delivered when this handler returns, with the default action: the program ends as
    // it would have without the handler (its exit status shows the signal).
    ::raise(signal);
}

}  // namespace

bool RegisterOutputTemporary(const std::string& fileName)
{
    if (fileName.size() >= sizeof gSlots[0].Path)
        return false;
    for (TSlot& slot : gSlots) {
        int expected = ssFree;
        if (!slot.State.compare_exchange_strong(expected, ssBusy))
            continue;
        std::memcpy(slot.Path, fileName.c_str(), fileName.size() + 1);
        slot.State.store(ssLive);
        return true;
    }
    return false;
}

void UnregisterOutputTemporary(const std::string& fileName)
{
    for (TSlot& slot : gSlots) {
        int expected = ssLive;
        if (slot.State.load() != ssLive || fileName != slot.Path ||
            !slot.State.compare_exchange_strong(expected, ssBusy))
            continue;
        slot.State.store(ssFree);
        return;
    }
}

void RemoveOutputTemporariesOnSignals()
{
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
    for (const int signal : kSignals) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = RemoveTemporariesAndStop;
        ::sigemptyset(&cleanup.sa_mask);
        for (const int other : kSignals)
            ::sigaddset(&cleanup.sa_mask, other);
        ::sigaction(signal, &cleanup, nullptr);
    }
}

}  // namespace torvane
