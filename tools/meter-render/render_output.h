#pragma once
#include <string>
#include <vector>

#include "host/graphics/bitmap.h"

// Where a rendering goes: a PNG file and a trace file ("-": standard output); an empty
// name writes nothing.
struct TRenderTargets {
    std::string PngFile;
    std::string TraceFile;
};

// The trace as text: each recorded operation on a line of its own.
std::string TraceText(const std::vector<std::string>& trace);

// Writes both outputs or neither: each file goes under a temporary name beside its target
// and is renamed into place only when complete, and a PNG already in place is removed
// again when the trace fails after it. A target that exists and is not a regular file
// (a directory, a device) is refused before anything is written. Failures raise an
// Exception naming the file.
void WriteRenderOutputs(const TRenderTargets& targets, const TBitmap& image, const std::vector<std::string>& trace);
