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

struct TCloseFile {
    void operator()(std::FILE* file) const
    {
        if (file != stdin)
            std::fclose(file);
    }
};
using TInput = std::unique_ptr<std::FILE, TCloseFile>;

TInput OpenSeries(const std::string& fileName)
{
    if (fileName == "-")
        return TInput(stdin);
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        throw Exception("cannot read the series '" + fileName + "': " + std::generic_category().message(errno));
    return TInput(file);
}

// The size of a regular file, for the time left; 0 for anything else.
std::int64_t SizeOf(std::FILE* file)
{
    struct stat info {};
    return ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
}

// One frame after another: the meter written, its picture sent to every output.
class TFrameLoop {
public:
    TFrameLoop(const TRenderOptions& options, TStoredMeter& renderer, TSeriesReader& reader, std::int64_t size)
        : FRenderer(renderer), FReader(reader), FZoom(options.Zoom),
          FOutputs(
              {options.FramesPattern, options.RawFile, options.Y4mFile,
               options.Transparent ? std::optional<std::uint32_t>(ColorToPixel(*options.Transparent)) : std::nullopt,
               options.Fps.value_or(TFrameRate{})}),
          FProgress(size)
    {
        const std::string line =
            FOutputs.RawFormatLine(renderer.Image().Width() * FZoom, renderer.Image().Height() * FZoom);
        if (!line.empty())
            std::cerr << "meter-render: " << line << std::endl;
    }

    void Show(const TFrameValues& values)
    {
        if (values.ValueSec)
            FRenderer.Meter().SetValueSec(*values.ValueSec);
        FRenderer.Meter().SetValue(values.Value);
        Emit();
    }

    void Emit()
    {
        if (FZoom == 1) {
            FOutputs.Write(FRenderer.Image());
        } else {
            ZoomBitmap(FRenderer.Image(), FZoom, FZoomed);
            FOutputs.Write(FZoomed);
        }
        FProgress.Update(FOutputs.Frames(), FReader.BytesRead());
    }

    void Finish() { FOutputs.Finish(); }

private:
    TStoredMeter& FRenderer;
    TSeriesReader& FReader;
    int FZoom;
    TFrameOutputs FOutputs;
    TBitmap FZoomed;
    TSeriesProgress FProgress;
};

void RunAssignments(TSeriesReader& reader, TFrameLoop& loop, TStoredMeter& renderer)
{
    std::string assignment;
    while (reader.NextAssignment(assignment)) {
        try {
            renderer.Write(assignment);
        } catch (const Exception& error) {
            reader.Fail(error.Message());
        }
        loop.Emit();
    }
}

void RunSamples(const TRenderOptions& options, TSeriesReader& reader, TFrameLoop& loop)
{
    TSeriesSample sample;
    if (!options.Fps) {
        while (reader.NextSample(sample))
            loop.Show({sample.Value, sample.ValueSec});
        return;
    }
    const double fps = static_cast<double>(options.Fps->Numerator) / static_cast<double>(options.Fps->Denominator);
    TSeriesResampler resampler(fps, options.Hold ? TSeriesBlend::Hold : TSeriesBlend::Linear,
                               [&](const TFrameValues& values) { loop.Show(values); });
    while (reader.NextSample(sample))
        resampler.Add(sample);
    resampler.Finish();
}

}  // namespace

void RenderSeries(const TRenderOptions& options, TStoredMeter& renderer)
{
    TInput input = OpenSeries(options.SeriesFile);
    TSeriesReader reader(input.get());
    TFrameLoop loop(options, renderer, reader, SizeOf(input.get()));
    if (options.SeriesSet)
        RunAssignments(reader, loop, renderer);
    else
        RunSamples(options, reader, loop);
    loop.Finish();
}

}  // namespace torvane
