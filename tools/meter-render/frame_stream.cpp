/*
 * Sends frame bytes to standard output or to an output file, as settled in the constructor by
 * whether FFile holds a value. A short write or failed flush goes straight to Failed, which still
 * needs the errno of that call. Finish comes before PutInPlace.
 */
#include "tools/meter-render/frame_stream.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace torvane {

TFrameStream::TFrameStream(std::string option, const std::string& fileName) : FOption(std::move(option))
{
    if (fileName != "-")
        FFile.emplace(fileName);
}

void TFrameStream::Failed()
{
    // Tested before the kind of output, since a named file can be a pipe too.
    if (errno == EPIPE)
        throw EReaderGone();
    if (FFile)
        FFile->FailWriting();
    throw Exception("cannot write " + FOption + " to standard output: " + std::generic_category().message(errno));
}

void TFrameStream::Write(const void* data, std::size_t size)
{
    std::FILE* stream = FFile ? FFile->Stream() : stdout;
    if (std::fwrite(data, 1, size, stream) != size)
        Failed();
}

void TFrameStream::Finish()
{
    if (!FFile) {
        if (std::fflush(stdout) != 0)
            Failed();
        return;
    }
    // Flushing here first lets a pipe closed during the last bytes end as EReaderGone.
    if (FFile->Stream() && std::fflush(FFile->Stream()) != 0)
        Failed();
    FFile->Finish();
}

void TFrameStream::PutInPlace()
{
    if (FFile)
        FFile->PutInPlace();
}

}  // namespace torvane
