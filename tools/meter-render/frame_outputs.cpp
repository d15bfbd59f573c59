#include "tools/meter-render/frame_outputs.h"

#include "tools/meter-render/frame_pixels.h"

namespace torvane {

namespace {

std::string RateText(const TFrameRate& rate)
{
    std::string text = std::to_string(rate.Numerator);
    if (rate.Denominator != 1)
        text.append("/").append(std::to_string(rate.Denominator));
    return text;
}

}  // namespace

TFrameOutputs::TFrameOutputs(const TFrameTargets& targets) : FTargets(targets)
{
    if (!targets.FramesPattern.empty()) {
        FPattern.emplace(targets.FramesPattern);
        FPng.emplace(targets.TransparentPixel);
    }
    if (!targets.RawFile.empty())
        FRaw.emplace("--raw", targets.RawFile);
    if (!targets.Y4mFile.empty())
        FY4m.emplace("--y4m", targets.Y4mFile);
}

std::string TFrameOutputs::RawFormatLine(int width, int height) const
{
    if (!FRaw)
        return {};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "raw video " + size + " bgra at " + RateText(FTargets.Rate) +
           " frames a second; for ffmpeg: -f rawvideo -pixel_format bgra -video_size " + size + " -framerate " +
           RateText(FTargets.Rate);
}

// The stream header: size, rate, progressive, square pixels, 4:4:4, limited range.
void TFrameOutputs::WriteY4mHeader(const TBitmap& frame)
{
    const std::string header = "YUV4MPEG2 W" + std::to_string(frame.Width()) + " H" + std::to_string(frame.Height()) +
                               " F" + std::to_string(FTargets.Rate.Numerator) + ":" +
                               std::to_string(FTargets.Rate.Denominator) + " Ip A1:1 C444 XCOLORRANGE=LIMITED\n";
    FY4m->Write(header.data(), header.size());
}

void TFrameOutputs::Write(const TBitmap& frame)
{
    if (FPattern) {
        TOutputFile file(FPattern->Name(FFrames));
        FPng->Write(frame, file);
        file.Commit();
    }
    if (FRaw) {
        ToBgra(frame, FTargets.TransparentPixel, FBuffer);
        FRaw->Write(FBuffer.data(), FBuffer.size());
    }
    if (FY4m) {
        if (FFrames == 0)
            WriteY4mHeader(frame);
        ToYuv444(frame, FBuffer);
        static constexpr char Marker[] = "FRAME\n";
        FY4m->Write(Marker, sizeof Marker - 1);
        FY4m->Write(FBuffer.data(), FBuffer.size());
    }
    ++FFrames;
}

void TFrameOutputs::Finish()
{
    for (std::optional<TFrameStream>* stream : {&FRaw, &FY4m})
        if (*stream)
            (*stream)->Finish();
    for (std::optional<TFrameStream>* stream : {&FRaw, &FY4m})
        if (*stream)
            (*stream)->PutInPlace();
}

}  // namespace torvane
