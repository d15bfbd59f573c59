/*
 * Bytes go to a uniquely named temporary file, which is renamed over the target once it is flushed
 * and closed. FStream carries the state: non-null while the temporary file is open, null after
 * Commit or Discard, so the destructor cleans up only what was not committed. Write needs the open
 * stream and so has to come before Commit.
 */
#include "host/graphics/output_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "host/graphics/sysutils.h"

namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

// O_EXCL with a name unique to this process and call, so that concurrent writers of the
// same target never share a temporary file.
int CreateTemporary(const std::string& fileName, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = fileName + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; any other error returns at once, with
        // errno left for the caller's message.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

TOutputFile::TOutputFile(std::string fileName) : FFileName(std::move(fileName))
{
    if (FFileName.empty())
        Fail("the file name is empty");
    const int fd = CreateTemporary(FFileName, FTempName);
    if (fd < 0)
        Fail("the file cannot be created (" + ErrnoText() + ")");
    FStream = ::fdopen(fd, "wb");
    // A constructor that throws runs no destructor, so the descriptor and the file are released by
    // hand, after errno is read because both calls may change it.
    if (!FStream) {
        const std::string reason = ErrnoText();
        ::close(fd);
        ::unlink(FTempName.c_str());
        Fail("the file cannot be created (" + reason + ")");
    }
}

TOutputFile::~TOutputFile() { Discard(); }

void TOutputFile::Discard()
{
    if (!FStream)
        return;
    std::fclose(FStream);
    FStream = nullptr;
    ::unlink(FTempName.c_str());
}

void TOutputFile::Write(const void* data, std::size_t size)
{
    if (std::fwrite(data, 1, size, FStream) != size)
        Fail("the file cannot be written (" + ErrnoText() + ")");
}

void TOutputFile::Commit()
{
    if (!FStream)
        return;
    std::FILE* stream = FStream;
    // Cleared before anything below can throw, so that Discard cannot close the stream a second
    // time.
    FStream = nullptr;
    const bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    // Read before fclose, which may overwrite errno.
    const std::string reason = written ? std::string() : ErrnoText();
    if (std::fclose(stream) != 0 || !written) {
        ::unlink(FTempName.c_str());
        Fail("the file cannot be written (" + (written ? ErrnoText() : reason) + ")");
    }
    if (std::rename(FTempName.c_str(), FFileName.c_str()) != 0) {
        const std::string renameReason = ErrnoText();
        ::unlink(FTempName.c_str());
        Fail("the file cannot be replaced (" + renameReason + ")");
    }
}

void TOutputFile::Fail(const std::string& fault) const
{
    throw EInvalidGraphic("Cannot save \"" + FFileName + "\": " + fault);
}
