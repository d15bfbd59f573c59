/*
 * Opens the PNG and trace files of a run, takes the trace line by line and completes both at the
 * end. Targets that name the same file are refused before either is opened. Finish writes and
 * finishes everything before it puts the first file in place, so an error in the writing leaves
 * neither of them there.
 */
#include "tools/meter-render/render_output.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "torvane/host/graphics/png_writer.h"
#include "torvane/host/graphics/sysutils.h"
#include "tools/meter-render/form_file.h"
#include "tools/meter-render/frame_png.h"

namespace torvane {

namespace {

// Reads errno, so it must be called directly after the failed write or flush.
[[noreturn]] void CannotWriteStandardOutput()
{
    throw Exception("cannot write the trace to standard output: " + std::generic_category().message(errno));
}

// The file a name stands for, "-" being the given standard stream; none when it does
// not exist (yet).
std::optional<struct stat> Identity(const std::string& name, int standardStream)
{
    struct stat info {};
    if (name.empty())
        return std::nullopt;
    // "-" has no path to look up, so the open stream is asked instead. This also finds the file
    // that a shell has redirected the stream to.
    if (name == "-" ? ::fstat(standardStream, &info) != 0 : ::stat(name.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

// Two names of one file that cannot take what both would write: a terminal or /dev/null
// can.
bool Collide(const std::optional<struct stat>& a, const std::optional<struct stat>& b)
{
    // Device and inode together identify a file, so links and different spellings of a path are
    // recognised. A name without a file matches nothing.
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino && !S_ISCHR(a->st_mode);
}

std::string TraceName(const std::string& name) { return name == "-" ? std::string("-") : "'" + name + "'"; }

void RequireSeparateFiles(const TRenderTargets& targets)
{
    const auto form = Identity(targets.FormFile, STDIN_FILENO);
    const auto png = Identity(targets.PngFile, STDOUT_FILENO);
    const auto trace = Identity(targets.TraceFile, STDOUT_FILENO);
    // Only builds the exception; the throw stays with the caller.
    const auto sameAsForm = [&](const char* option, const std::string& name) {
        return Exception(
            std::string(option) + " " + name + " is the same file as the description " +
            (targets.FormFile == "-" ? std::string("on standard input") : FormSourceName(targets.FormFile)));
    };
    if (Collide(png, form))
        throw sameAsForm("--png", "'" + targets.PngFile + "'");
    if (Collide(trace, form))
        throw sameAsForm("--trace", TraceName(targets.TraceFile));
    if (Collide(png, trace))
        throw Exception("--png '" + targets.PngFile + "' and --trace " + TraceName(targets.TraceFile) +
                        " name the same file");
}

}  // namespace

TRenderOutputs::TRenderOutputs(const TRenderTargets& targets)
{
    RequireSeparateFiles(targets);
    FTraceToStandardOutput = targets.TraceFile == "-";
    FLevels = targets.Levels;
    if (!targets.TraceFile.empty() && !FTraceToStandardOutput)
        FTrace.emplace(targets.TraceFile);
    if (!targets.PngFile.empty())
        FPng.emplace(targets.PngFile);
}

// The line comes without its end, so the newline is written separately, and both writes must
// succeed.
void TRenderOutputs::WriteTraceLine(std::string_view line)
{
    std::FILE* stream = FTrace ? FTrace->Stream() : stdout;
    if (std::fwrite(line.data(), 1, line.size(), stream) == line.size() && std::fputc('\n', stream) != EOF)
        return;
    if (FTrace)
        FTrace->FailWriting();
    CannotWriteStandardOutput();
}

// Gives a null recorder when no trace was asked for. Otherwise the recorder holds a pointer to
// this object, which must outlive it and stay where it is.
TCanvasRecorder TRenderOutputs::TraceRecorder()
{
    if (!FTrace && !FTraceToStandardOutput)
        return nullptr;
    return [this](std::string_view line) { WriteTraceLine(line); };
}

void TRenderOutputs::Finish(const TBitmap& image)
{
    // Levels need the frame writer, which is given no transparent pixel here; without levels the
    // image goes to WritePngImage.
    if (FPng && FLevels)
        TFramePngWriter(std::nullopt, FLevels).Write(image, *FPng);
    else if (FPng)
        WritePngImage(image, *FPng);
    if (FTrace)
        FTrace->Finish();
    if (FPng)
        FPng->Finish();
    // Buffered trace lines may fail only now, so the flush comes before the PNG is put in place.
    if (FTraceToStandardOutput && std::fflush(stdout) != 0)
        CannotWriteStandardOutput();
    if (FTrace)
        FTrace->PutInPlace();
    if (FPng)
        FPng->PutInPlace();
}

}  // namespace torvane
