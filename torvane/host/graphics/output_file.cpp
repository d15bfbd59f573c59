#include "torvane/host/graphics/output_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "torvane/host/graphics/output_temporaries.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The descriptor of standard output or error when it already writes this very file.
int StandardStreamWriting(const struct stat& target)
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && SameFile(stream, target))
            return fd;
    }
    return -1;
}

// The name the path's symbolic links lead to (of its last component: the system follows
// the ones in between); a relative link is read from the link's own directory. A dangling
// link leads to the name of the file to create. Empty with errno set on failure.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (target.empty() || target.front() != '/')
            target.insert(0, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
        path = std::move(target);
    }
    errno = ELOOP;
    return {};
}

// O_EXCL with a name unique to this process and call, so that concurrent writers of the
// same target never share a temporary file.
int CreateTemporary(const std::string& fileName, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = fileName + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

TOutputFile::TOutputFile(std::string fileName) : FFileName(std::move(fileName))
{
    if (FFileName.empty())
        Fail("the file name is empty");
    struct stat existing {};
    const bool exists = ::stat(FFileName.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        Fail("the file cannot be created (" + ErrnoText(errno) + ")");
    if (exists && S_ISDIR(existing.st_mode))
        Fail("it is a directory");

    int fd = -1;
    if (exists && !S_ISREG(existing.st_mode)) {
        fd = ::open(FFileName.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else if (const int stream = exists ? StandardStreamWriting(existing) : -1; stream >= 0) {
        // The shell opened it for us (`> file`, `>> log`): its offset and mode hold.
        fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
    } else {
        FTargetName = FollowLinks(FFileName);
        if (FTargetName.empty())
            Fail("the file cannot be created (" + ErrnoText(errno) + ")");
        struct stat target {};
        if (exists && (::stat(FTargetName.c_str(), &target) != 0 || !SameFile(target, existing))) {
            // Reached through a link the system resolves on its own (/proc/self/fd/N):
            // there is no name to put a file beside.
            FTargetName.clear();
            fd = ::open(FFileName.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        } else {
            fd = CreateTemporary(FTargetName, FTempName);
            if (fd < 0)
                FTempName.clear();
            else {
                RegisterOutputTemporary(FTempName);
                if (exists)
                    ::fchmod(fd, existing.st_mode & 07777);
            }
        }
    }
    if (fd < 0)
        Fail("the file cannot be created (" + ErrnoText(errno) + ")");
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
        const int error = errno;
        ::close(fd);
        Discard();
        Fail("the file cannot be created (" + ErrnoText(error) + ")");
    }
}

TOutputFile::~TOutputFile() { Discard(); }

void TOutputFile::Discard()
{
    if (FStream) {
        std::fclose(FStream);
        FStream = nullptr;
    }
    if (!FTempName.empty()) {
        ::unlink(FTempName.c_str());
        UnregisterOutputTemporary(FTempName);
        FTempName.clear();
    }
}

void TOutputFile::Write(const void* data, std::size_t size)
{
    if (!FStream)
        Fail("the file is already closed");
    if (std::fwrite(data, 1, size, FStream) != size)
        FailWriting();
}

void TOutputFile::Finish()
{
    if (!FStream)
        return;
    std::FILE* stream = FStream;
    FStream = nullptr;
    const bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    int error = written ? 0 : errno;
    if (std::fclose(stream) != 0 && written)
        error = errno;
    if (error != 0) {
        errno = error;
        FailWriting();
    }
}

void TOutputFile::PutInPlace()
{
    if (FStream)
        Finish();
    if (FTempName.empty())
        return;
    if (std::rename(FTempName.c_str(), FTargetName.c_str()) != 0)
        Fail("the file cannot be replaced (" + ErrnoText(errno) + ")");
    UnregisterOutputTemporary(FTempName);
    FTempName.clear();
}

void TOutputFile::Commit()
{
    Finish();
    PutInPlace();
}

void TOutputFile::Fail(const std::string& fault) const
{
    throw EInvalidGraphic("Cannot save \"" + FFileName + "\": " + fault);
}

void TOutputFile::FailWriting() const
{
    const int error = errno;
    Fail("the file cannot be written (" + (error ? ErrnoText(error) : std::string("an unknown error")) + ")");
}

}  // namespace torvane
