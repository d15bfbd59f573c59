#include "tools/meter-render/render_output.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <system_error>

#include "host/graphics/output_file.h"
#include "host/graphics/sysutils.h"

namespace {

void WriteToStandardOutput(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw Exception("cannot write the trace to standard output: " + std::generic_category().message(errno));
}

// Outputs are written beside their target and renamed over it, which would replace a
// device or a pipe (/dev/null, /dev/stdout) by a plain file: such targets are refused.
void RequireRegularTarget(const std::string& fileName)
{
    struct stat info {};
    if (fileName.empty() || fileName == "-" || ::stat(fileName.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return;
    throw Exception("cannot write '" + fileName + "': it is not a regular file" +
                    (S_ISDIR(info.st_mode) ? std::string() : std::string(" (--trace - writes to standard output)")));
}

} // namespace

std::string TraceText(const std::vector<std::string>& trace)
{
    std::string text;
    for (const std::string& line : trace) {
        text += line;
        text += '\n';
    }
    return text;
}

void WriteRenderOutputs(const TRenderTargets& targets, const TBitmap& image, const std::vector<std::string>& trace)
{
    RequireRegularTarget(targets.PngFile);
    RequireRegularTarget(targets.TraceFile);
    const bool traceToStdout = targets.TraceFile == "-";
    const std::string text = targets.TraceFile.empty() ? std::string() : TraceText(trace);
    std::optional<TOutputFile> traceFile;
    if (!targets.TraceFile.empty() && !traceToStdout) {
        traceFile.emplace(targets.TraceFile);
        traceFile->Write(text.data(), text.size());
    }
    if (!targets.PngFile.empty())
        image.SaveToPngFile(targets.PngFile);
    try {
        if (traceFile)
            traceFile->Commit();
        else if (traceToStdout)
            WriteToStandardOutput(text);
    } catch (...) {
        if (!targets.PngFile.empty())
            std::remove(targets.PngFile.c_str());
        throw;
    }
}
