#pragma once
#include <optional>
#include <string>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/output_file.h"
#include "tools/meter-render/frame_levels.h"

namespace torvane {

// The files of one run: the description read (empty: none; "-": standard input), a PNG
// file and a trace file ("-": standard output); an empty output name writes nothing.
struct TRenderTargets {
    std::string FormFile;
    std::string PngFile;
    std::string TraceFile;
    std::optional<TLevels> Levels;  // the PNG in grey or palette levels
};

// Both outputs of a run, or neither. Each file goes under a temporary name beside its
// target (see TOutputFile; devices, pipes and links are written as a user expects), and
// the temporaries are renamed into place only when everything was written. Failures raise
// an Exception naming the file; a file that was refused or not finished is left as it was.
class TRenderOutputs {
public:
    // Refuses an output that is the description being read, or that the other output
    // names too (as links or other names of one file), then opens the outputs.
    explicit TRenderOutputs(const TRenderTargets& targets);

    // Streams each canvas operation to the trace as a line of its own, as it is made;
    // empty when no trace is asked for. A write that fails raises at once.
    TCanvasRecorder TraceRecorder();
    // Writes the image, finishes both files and puts them in place.
    void Finish(const TBitmap& image);

private:
    void WriteTraceLine(std::string_view line);

    std::optional<TOutputFile> FTrace;
    std::optional<TOutputFile> FPng;
    std::optional<TLevels> FLevels;
    bool FTraceToStandardOutput = false;
};

}  // namespace torvane
