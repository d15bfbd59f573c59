#include "demo/value_source.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace torvane {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

TValueSource::TValueSource(const std::string& name) : FName(name)
{
    if (name == "-") {
        // A closed standard input would be taken by the next descriptor the program
        // opens (a pipe of its own) and then read as the values.
        if (::fcntl(STDIN_FILENO, F_GETFD) < 0)
            throw EValueSource("cannot read the values from standard input: it is closed");
        // Standard input keeps its flags: its file description is shared with the shell.
        FFd = STDIN_FILENO;
    } else {
        // Without O_NONBLOCK opening a FIFO would wait for a writer before the window opens.
        FFd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (FFd < 0)
            throw EValueSource("cannot read the values '" + name + "': " + ErrnoText(errno));
        FOwnsFd = true;
        struct stat info {};
        if (::fstat(FFd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(FFd);
            throw EValueSource("cannot read the values '" + name + "': it is a directory");
        }
    }
    if (::pipe2(FStop, O_CLOEXEC) != 0) {
        const int error = errno;
        if (FOwnsFd)
            ::close(FFd);
        throw EValueSource("cannot read the values '" + name + "': " + ErrnoText(error));
    }
}

TValueSource::~TValueSource()
{
    if (FThread.joinable()) {
        {
            const std::lock_guard lock(FLock);
            FStopping = true;
        }
        FRoom.notify_all();
        const char stop = 0;
        while (::write(FStop[1], &stop, 1) < 0 && errno == EINTR) {
        }
        FThread.join();
    }
    ::close(FStop[0]);
    ::close(FStop[1]);
    if (FOwnsFd)
        ::close(FFd);
}

void TValueSource::ReadAll(const TBytes& bytes, const TEnd& end) { Read(bytes, end); }

void TValueSource::Start(std::function<void()> arrived, std::size_t capacity)
{
    FArrived = std::move(arrived);
    FCapacity = std::max<std::size_t>(capacity, 1);
    FThread = std::thread([this] {
        Read([this](std::string bytes) { Store(std::move(bytes)); },
             [this](const std::string& error) { StoreEnd(error); });
    });
}

// Waits for room first: what the thread holds stays within the capacity (a piece read
// may add up to one read's worth beyond it once).
void TValueSource::Store(std::string bytes)
{
    bool wasEmpty = false;
    {
        std::unique_lock lock(FLock);
        FRoom.wait(lock, [this] { return FStopping || FBuffer.size() < FCapacity; });
        if (FStopping)
            return;
        wasEmpty = FBuffer.empty();
        FBuffer += bytes;
    }
    if (wasEmpty)
        FArrived();
}

void TValueSource::StoreEnd(const std::string& error)
{
    {
        const std::lock_guard lock(FLock);
        FEnded = true;
        FError = error;
    }
    FArrived();
}

TValueSource::TTaken TValueSource::Take(std::size_t most)
{
    TTaken taken;
    {
        const std::lock_guard lock(FLock);
        const std::size_t n = std::min(most, FBuffer.size());
        taken.Bytes.assign(FBuffer, 0, n);
        FBuffer.erase(0, n);
        if (FBuffer.empty() && FEnded && !FEndTaken) {
            FEndTaken = true;
            taken.Ended = true;
            taken.Error = FError;
        }
    }
    FRoom.notify_all();
    return taken;
}

bool TValueSource::Pending()
{
    const std::lock_guard lock(FLock);
    return !FBuffer.empty() || (FEnded && !FEndTaken);
}

// poll() first, so that a FIFO without a writer yet and a terminal wait here without
// holding anything up, and a stop request is seen at once.
void TValueSource::Read(const TBytes& bytes, const TEnd& end)
{
    constexpr std::size_t chunk = 64 * 1024;
    std::string buffer(chunk, '\0');
    for (;;) {
        pollfd fds[2] = {{FFd, POLLIN, 0}, {FStop[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            end("cannot read the values '" + FName + "': " + ErrnoText(errno));
            return;
        }
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents == 0)
            continue;
        const ssize_t n = ::read(FFd, buffer.data(), buffer.size());
        if (n > 0) {
            bytes(buffer.substr(0, static_cast<std::size_t>(n)));
        } else if (n == 0) {
            end({});
            return;
        } else if (errno != EINTR && errno != EAGAIN) {
            end("cannot read the values '" + FName + "': " + ErrnoText(errno));
            return;
        }
    }
}

}  // namespace torvane
