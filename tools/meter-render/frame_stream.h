#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "torvane/host/graphics/output_file.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// The reader of a stream output went away (EPIPE): the run ends quietly.
class EReaderGone : public Exception {
public:
    EReaderGone() : Exception("the reader closed the pipe") {}
};

// A stream of video frames: standard output for "-", otherwise a TOutputFile (written
// beside its target and put in place at the end, or in place for a pipe or device).
class TFrameStream {
public:
    // `option` names the output in messages ("--raw").
    TFrameStream(std::string option, const std::string& fileName);

    // Appends bytes; a closed pipe raises EReaderGone, any other failure an Exception
    // naming the output.
    void Write(const void* data, std::size_t size);
    // Writes out what is buffered; a file is then complete but not yet in place.
    void Finish();
    // Puts a file in place (nothing for standard output).
    void PutInPlace();

private:
    [[noreturn]] void Failed();

    std::string FOption;
    std::optional<TOutputFile> FFile;
};

}  // namespace torvane
