/*
 * Collects each file name the options give into one list, marked as input or output and labelled
 * for messages, then leaves the comparison to RequireDistinctFiles.
 */
#include "tools/meter-render/run_files.h"

#include "demo/distinct_files.h"
#include "tools/meter-render/frame_pattern.h"

namespace torvane {

void RequireDistinctRunFiles(const TRenderOptions& options)
{
    std::vector<TRunFile> files;
    const auto add = [&](const char* label, const std::string& name, bool input) {
        // An option that was not given has an empty name and stays out, so two absent outputs do
        // not clash.
        if (!name.empty())
            files.push_back({label, name, input, {}, {}});
    };
    add("the description", options.FormFile, true);
    add("the series", options.SeriesFile, true);
    add("--png", options.PngFile, false);
    add("--trace", options.TraceFile, false);
    if (!options.FramesPattern.empty()) {
        const TFramePattern pattern(options.FramesPattern);
        // The lambda holds its own copy of the pattern, because RequireDistinctFiles calls it
        // after `pattern` has gone out of scope.
        files.push_back({"--frames", options.FramesPattern, false,
                         [pattern](const std::string& name) { return pattern.CanName(name); }, pattern.Directory()});
    }
    add("--raw", options.RawFile, false);
    add("--y4m", options.Y4mFile, false);
    add("--rgb565", options.Rgb565File, false);
    add("--boxes", options.BoxesFile, false);
    RequireDistinctFiles(files);
}

}  // namespace torvane
