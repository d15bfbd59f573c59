/*
 * Runs a whole series from input to finished outputs. RenderSeries opens the input, surveys it
 * when it is a regular file, and then reads it line by line: each assignment, sample or resampled
 * frame changes the meter, and TFrameLoop sends the resulting picture to the outputs. TFrameBudget
 * is asked before frames are made, so a run over its limits stops early, also on a pipe whose
 * length nobody knows. The outputs are finished only after the last frame.
 */
#include "tools/meter-render/series_run.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <system_error>

#include "torvane/host/graphics/bitmap_zoom.h"
#include "tools/meter-render/frame_outputs.h"
#include "tools/meter-render/series_progress.h"
#include "tools/meter-render/series_reader.h"
#include "tools/meter-render/series_resampler.h"

namespace torvane {

namespace {

// Standard input belongs to the process and is left open; other files are closed with the pointer.
struct TCloseFile {
    void operator()(std::FILE* file) const
    {
        if (file != stdin)
            std::fclose(file);
    }
};
using TInput = std::unique_ptr<std::FILE, TCloseFile>;

std::string SeriesName(const std::string& fileName)
{
    return fileName == "-" ? std::string("the series on standard input") : "the series '" + fileName + "'";
}

TInput OpenSeries(const std::string& fileName)
{
    if (fileName == "-")
        return TInput(stdin);
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        throw Exception("cannot read " + SeriesName(fileName) + ": " + std::generic_category().message(errno));
    // Owned from here on, so the throw below closes the file. Opening a directory for reading can
    // succeed, hence the separate test.
    TInput input(file);
    struct stat info {};
    if (::fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
        throw Exception("cannot read " + SeriesName(fileName) + ": it is a directory");
    return input;
}

bool IsRegularFile(std::FILE* file)
{
    struct stat info {};
    return ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

double FramesPerSecond(const TFrameRate& rate)
{
    return static_cast<double>(rate.Numerator) / static_cast<double>(rate.Denominator);
}

// The bounds a run keeps: frames and the bytes they take in the outputs asked for.
class TFrameBudget {
public:
    // Adds up the bytes of one frame over the outputs asked for, with --frames counted at four
    // bytes a pixel before any compression. At 100 x 50 pixels, --raw and --rgb565 together take
    // 20000 + 10000 = 30000 bytes. The boxes file is not counted. Width and height are those after
    // the zoom.
    TFrameBudget(const TRenderOptions& options, std::int64_t width, std::int64_t height)
        : FMaxFrames(options.MaxFrames), FMaxBytes(options.MaxBytes)
    {
        const std::int64_t pixels = width * height;
        FFrameBytes = (options.FramesPattern.empty() ? 0 : 4 * pixels) + (options.RawFile.empty() ? 0 : 4 * pixels) +
                      (options.Y4mFile.empty() ? 0 : (options.Transparency ? 4 : 3) * pixels + 6) +
                      (options.Rgb565File.empty() ? 0 : 2 * pixels);
    }

    // Refuses a run of `frames` frames; `where` says how that is known ("the series makes",
    // "series line 7 makes it").
    void Require(std::int64_t frames, const std::string& where) const
    {
        if (frames > FMaxFrames)
            throw Exception(where + " " + std::to_string(frames) + " frames, more than the limit of " +
                            std::to_string(FMaxFrames) + " (--max-frames allows more)");
        // Dividing the limit avoids a product that could overflow. With 30000 bytes a frame and a
        // limit of 100000, three frames pass and four are refused. A run without counted outputs
        // skips the test, and with it a division by zero.
        if (FFrameBytes > 0 && frames > FMaxBytes / FFrameBytes)
            throw Exception(where + " " + std::to_string(frames) + " frames of " + std::to_string(FFrameBytes) +
                            " bytes, more than the limit of " + std::to_string(FMaxBytes) +
                            " bytes (--max-bytes allows more)");
    }

private:
    std::int64_t FMaxFrames;
    std::int64_t FMaxBytes;
    std::int64_t FFrameBytes = 0;
};

// A series in a regular file is read once before any frame is drawn: its errors, its
// emptiness and its frame count are known before anything is written. Returns the
// frames it makes.
std::int64_t SurveyFile(const TRenderOptions& options, std::FILE* file, const std::string& name)
{
    TSeriesReader reader(file, name);
    std::int64_t frames = 0;
    // Assignments are only counted here, not applied; a bad one shows up when RunAssignments
    // writes it.
    if (options.SeriesSet) {
        std::string assignment;
        while (reader.NextAssignment(assignment))
            ++frames;
    } else {
        TSeriesSample sample;
        std::optional<double> first;
        double last = 0;
        while (reader.NextSample(sample)) {
            if (!first)
                first = sample.Time;
            last = sample.Time;
            ++frames;
        }
        // Inclusive, because Finish also emits a frame that falls on the last sample's time.
        // Samples at 0, 0.3 and 1 second at 10 fps make 11 frames, not 3.
        if (options.Fps && first)
            frames = CountFrameTimes(*first, last, FramesPerSecond(*options.Fps), true);
    }
    // The drawing pass reads the same stream with a new reader, so it has to start at the first
    // byte again; the seek clears the end-of-file mark too.
    if (std::fseek(file, 0, SEEK_SET) != 0)
        throw Exception("cannot read " + name + " again: " + std::generic_category().message(errno));
    return frames;
}

[[noreturn]] void NoSamples(const std::string& name) { throw Exception(name + " has no samples"); }

// One frame after another: the meter written, its picture sent to every output.
class TFrameLoop {
public:
    TFrameLoop(const TRenderOptions& options, TStoredMeter& renderer, std::int64_t totalFrames)
        : FRenderer(renderer), FZoom(options.Zoom),
          FOutputs(
              {options.FramesPattern, options.RawFile, options.Y4mFile,
               options.Transparent ? std::optional<std::uint32_t>(ColorToPixel(*options.Transparent)) : std::nullopt,
               options.Fps.value_or(TFrameRate{}), options.Rgb565File, options.Rgb565Swap, options.Premultiplied,
               LevelsOf(options), options.BoxesFile}),
          FProgress(totalFrames)
    {
    }

    void Show(const TFrameValues& values)
    {
        // Both needles are set before the one Emit, so a frame shows the pair together. No redraw
        // is asked for here: the picture follows through the model listener that TStoredMeter
        // installs.
        if (values.ValueSec)
            FRenderer.Meter().SetValueSec(*values.ValueSec);
        FRenderer.Meter().SetValue(values.Value);
        Emit();
    }

    void Emit()
    {
        // Told with the first frame, so that a run refused before it says one thing only.
        if (FOutputs.Frames() == 0) {
            const std::string line =
                FOutputs.RawFormatLine(FRenderer.Image().Width() * FZoom, FRenderer.Image().Height() * FZoom);
            if (!line.empty())
                std::cerr << "meter-render: " << line << std::endl;
        }
        // Taking the boxes empties the renderer's list, so this happens once per frame. The span
        // points into the renderer and holds until the next TakeChanged.
        const std::span<const TRect> changed = FRenderer.TakeChanged();
        if (FZoom == 1) {
            FOutputs.Write(FRenderer.Image(), &changed);
        } else {
            FZoomedBoxes.clear();
            // The boxes must match the enlarged picture: at zoom 3, (2, 3, 10, 8) becomes (6, 9,
            // 30, 24).
            for (const TRect& r : changed)
                FZoomedBoxes.push_back({r.Left * FZoom, r.Top * FZoom, r.Right * FZoom, r.Bottom * FZoom});
            ZoomBitmap(FRenderer.Image(), FZoom, FZoomed);
            const std::span<const TRect> zoomed(FZoomedBoxes);
            FOutputs.Write(FZoomed, &zoomed);
        }
        // After the write, so the count includes this frame.
        FProgress.Update(FOutputs.Frames());
    }

    std::int64_t Frames() const { return FOutputs.Frames(); }
    void Finish() { FOutputs.Finish(); }

private:
    // Borrowed; the renderer must outlive the loop.
    TStoredMeter& FRenderer;
    int FZoom;
    TFrameOutputs FOutputs;
    // This bitmap and the box list below are members so that they are reused from frame to frame.
    TBitmap FZoomed;
    std::vector<TRect> FZoomedBoxes;
    TSeriesProgress FProgress;
};

std::string SizeText(const TMeter& meter)
{
    return std::to_string(meter.Width()) + " x " + std::to_string(meter.Height());
}

// Makes one frame per assignment, whether or not the picture changed.
void RunAssignments(TSeriesReader& reader, TFrameLoop& loop, TStoredMeter& renderer, const TFrameBudget& budget)
{
    const std::string size = SizeText(renderer.Meter());
    std::string assignment;
    while (reader.NextAssignment(assignment)) {
        // Asked before the write, so a frame over the limit is neither drawn nor sent. A surveyed
        // file has passed already; on a pipe this is the only check.
        budget.Require(loop.Frames() + 1, "series line " + std::to_string(reader.LineNumber()) + " makes it");
        try {
            // An error from the meter knows nothing of the series, so it is raised again with the
            // line number.
            renderer.Write(assignment);
        } catch (const Exception& error) {
            reader.Fail(error.Message());
        }
        // Frames of a video have one size.
        if (SizeText(renderer.Meter()) != size)
            reader.Fail("the frames are " + size + " pixels, and a series cannot change their size (the meter is " +
                        SizeText(renderer.Meter()) + " now)");
        loop.Emit();
    }
}

void RunSamples(const TRenderOptions& options, TSeriesReader& reader, TFrameLoop& loop, const TFrameBudget& budget)
{
    // Reads the line number when called, so the message names the current line.
    const auto where = [&] { return "series line " + std::to_string(reader.LineNumber()) + " makes it"; };
    TSeriesSample sample;
    // Without a frame rate each sample is one frame and its time only has to keep the order.
    if (!options.Fps) {
        while (reader.NextSample(sample)) {
            budget.Require(loop.Frames() + 1, where());
            loop.Show({sample.Value, sample.ValueSec});
        }
        return;
    }
    TSeriesResampler resampler(FramesPerSecond(*options.Fps), options.Hold ? TSeriesBlend::Hold : TSeriesBlend::Linear,
                               [&](const TFrameValues& values) { loop.Show(values); });
    bool any = false;
    double last = 0;
    while (reader.NextSample(sample)) {
        // The count is computed before Add makes a single frame. At 25 fps a jump from 0 to 1e12
        // seconds would mean 2.5e13 frames, and is refused at once instead of after drawing up to
        // the limit.
        budget.Require(resampler.FramesThrough(sample.Time, false), where());
        resampler.Add(sample);
        any = true;
        last = sample.Time;
    }
    // Finish can add one frame that the checks in the loop, made with `finished` false, left out.
    if (any)
        budget.Require(resampler.FramesThrough(last, true), "the series makes");
    resampler.Finish();
}

}  // namespace

void RenderSeries(const TRenderOptions& options, TStoredMeter& renderer)
{
    const std::string name = SeriesName(options.SeriesFile);
    TInput input = OpenSeries(options.SeriesFile);
    const TFrameBudget budget(options, static_cast<std::int64_t>(renderer.Image().Width()) * options.Zoom,
                              static_cast<std::int64_t>(renderer.Image().Height()) * options.Zoom);
    std::int64_t totalFrames = 0;  // unknown
    // Only a regular file can be read twice. Standard input redirected from one is surveyed as
    // well; a pipe keeps the total at 0 and relies on the checks made during the run.
    if (IsRegularFile(input.get())) {
        totalFrames = SurveyFile(options, input.get(), name);
        if (totalFrames == 0)
            NoSamples(name);
        budget.Require(totalFrames, "the series makes");
    }
    TSeriesReader reader(input.get(), name);
    // Constructed after the survey, so a bad or oversized file is refused before the outputs are
    // set up.
    TFrameLoop loop(options, renderer, totalFrames);
    if (options.SeriesSet)
        RunAssignments(reader, loop, renderer, budget);
    else
        RunSamples(options, reader, loop, budget);
    // Reached by an empty pipe, since an empty file was refused above. It comes before Finish, so
    // such a run does not complete its outputs.
    if (loop.Frames() == 0)
        NoSamples(name);
    loop.Finish();
}

}  // namespace torvane
