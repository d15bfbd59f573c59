/*
 * Turns a file name, or "-" for standard input, into the text behind it, or throws an Exception
 * that names the source. A named file is opened, checked through its descriptor for kind and size,
 * and then read by the same bounded loop that serves standard input, so both sources obey one size
 * limit.
 */
#include "tools/meter-render/form_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

[[noreturn]] void CannotRead(const std::string& fileName, const std::string& why)
{
    throw Exception("cannot read " + FormSourceName(fileName) + ": " + why);
}

std::string ErrnoText() { return std::generic_category().message(errno); }

std::string TooLarge() { return "the description is larger than " + std::to_string(MaxFormFileSize >> 20) + " MiB"; }

// Closes the descriptor it was given on leaving.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor()
    {
        // A failed open stores -1 here, which must not reach close; descriptors 0 to 2 are left
        // open too.
        if (FFd > STDERR_FILENO)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Reads to the end, at most one byte past the limit, so that an endless source is caught.
std::string ReadBounded(int fd, const std::string& fileName)
{
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return text;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CannotRead(fileName, ErrnoText());
        }
        // Checked before the append, so the text never grows past the limit: exactly 64 MiB still
        // passes, one byte more throws.
        if (text.size() + static_cast<std::size_t>(n) > MaxFormFileSize)
            CannotRead(fileName, TooLarge());
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string FormSourceName(const std::string& fileName)
{
    return fileName == "-" ? std::string("standard input") : "'" + fileName + "'";
}

std::string ReadFormFile(const std::string& fileName)
{
    if (fileName == "-")
        return ReadBounded(STDIN_FILENO, "-");
    // Non-blocking, so that opening a FIFO does not wait for a writer before it is refused.
    const TDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        CannotRead(fileName, ErrnoText());
    struct stat info {};
    // Asks the open descriptor, not the name again, so the checks and the read concern the same
    // file even if the name is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0)
        CannotRead(fileName, ErrnoText());
    if (S_ISDIR(info.st_mode))
        CannotRead(fileName, "it is a directory");
    if (!S_ISREG(info.st_mode))
        CannotRead(fileName, "it is not a regular file (--form - reads standard input)");
    // Refuses an oversized file without reading it; ReadBounded still counts, since the file may
    // grow after this.
    if (static_cast<std::uint64_t>(info.st_size) > MaxFormFileSize)
        CannotRead(fileName, TooLarge());
    return ReadBounded(file.Get(), fileName);
}

}  // namespace torvane
