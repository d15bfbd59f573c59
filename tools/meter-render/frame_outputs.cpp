/*
 * Fans each finished frame out to the targets that were asked for; an optional left unset means
 * that the target is skipped. The constructor sets up the writers, Write is called once per frame
 * in order, and Finish once after the last. The frame counter ties these together: it numbers the
 * PNG files, marks the moment for the YUV4MPEG2 header and tells whether the kept buffers already
 * hold a frame to update.
 */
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
    // FPattern and FPng are set together, so Write tests just the first.
    if (!targets.FramesPattern.empty()) {
        FPattern.emplace(targets.FramesPattern);
        FPng.emplace(targets.TransparentPixel, targets.Levels);
    }
    if (!targets.RawFile.empty())
        FRaw.emplace("--raw", targets.RawFile);
    if (!targets.Y4mFile.empty())
        FY4m.emplace("--y4m", targets.Y4mFile);
    if (!targets.Rgb565File.empty())
        FRgb565.emplace("--rgb565", targets.Rgb565File);
    if (!targets.BoxesFile.empty())
        FBoxes.emplace("--boxes", targets.BoxesFile);
}

std::string TFrameOutputs::RawFormatLine(int width, int height) const
{
    if (!FRaw)
        return {};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "raw video " + size + (FTargets.Premultiplied ? " bgra (premultiplied alpha)" : " bgra") + " at " +
           RateText(FTargets.Rate) + " frames a second; for ffmpeg: -f rawvideo -pixel_format bgra -video_size " +
           size + " -framerate " + RateText(FTargets.Rate);
}

// The stream header: size, rate, progressive, square pixels, 4:4:4, limited range.
void TFrameOutputs::WriteY4mHeader(const TBitmap& frame)
{
    // Written once, so the first frame's alpha settles the colour space of the whole stream.
    // ToYuv444 decides again for each frame, and a frame of the other kind would have the wrong
    // number of bytes.
    const std::string header = "YUV4MPEG2 W" + std::to_string(frame.Width()) + " H" + std::to_string(frame.Height()) +
                               " F" + std::to_string(FTargets.Rate.Numerator) + ":" +
                               std::to_string(FTargets.Rate.Denominator) + " Ip A1:1 " +
                               (HasAlpha(frame) ? "C444alpha" : "C444") + " XCOLORRANGE=LIMITED\n";
    FY4m->Write(header.data(), header.size());
}

namespace {

// "X,Y,W,H" for each box, separated by spaces; the line of a frame without change is empty.
void BoxesLine(std::span<const TRect> boxes, std::string& line)
{
    line.clear();
    for (const TRect& box : boxes) {
        if (!line.empty())
            line += ' ';
        line.append(std::to_string(box.Left)).append(",").append(std::to_string(box.Top)).append(",");
        // Right and Bottom are exclusive: Left 10, Top 20, Right 40, Bottom 30 gives 10,20,30,10.
        line.append(std::to_string(box.Right - box.Left)).append(",").append(std::to_string(box.Bottom - box.Top));
    }
    line += '\n';
}

}  // namespace

void TFrameOutputs::Write(const TBitmap& frame, const std::span<const TRect>* changed)
{
    // There is no earlier frame to build on, so the buffers must be converted whole.
    if (FFrames == 0)
        changed = nullptr;
    if (FPattern) {
        TOutputFile file(FPattern->Name(FFrames));
        FPng->Write(frame, file);
        file.Commit();
    }
    if (FRaw) {
        // Outside the changed rectangles a frame is the one before, converted already.
        ToBgra(frame, FTargets.TransparentPixel, FRawBuffer, FTargets.Premultiplied, changed);
        FRaw->Write(FRawBuffer.data(), FRawBuffer.size());
    }
    if (FY4m) {
        if (FFrames == 0)
            WriteY4mHeader(frame);
        ToYuv444(frame, FBuffer);
        static constexpr char Marker[] = "FRAME\n";
        // sizeof counts the closing zero byte, which must not enter the stream.
        FY4m->Write(Marker, sizeof Marker - 1);
        FY4m->Write(FBuffer.data(), FBuffer.size());
    }
    if (FRgb565) {
        ToRgb565(frame, FTargets.Rgb565Swap, FRgb565Buffer, changed);
        FRgb565->Write(FRgb565Buffer.data(), FRgb565Buffer.size());
    }
    if (FBoxes) {
        const TRect whole{0, 0, frame.Width(), frame.Height()};
        // A null `changed` gives one box for the whole frame; a span of no boxes gives an empty
        // line.
        BoxesLine(changed ? *changed : std::span<const TRect>(&whole, 1), FLine);
        FBoxes->Write(FLine.data(), FLine.size());
    }
    ++FFrames;
}

void TFrameOutputs::Finish()
{
    // Two passes, so that a Finish that throws leaves no stream put in place. The PNG files were
    // committed one by one in Write.
    for (std::optional<TFrameStream>* stream : {&FRaw, &FY4m, &FRgb565, &FBoxes})
        if (*stream)
            (*stream)->Finish();
    for (std::optional<TFrameStream>* stream : {&FRaw, &FY4m, &FRgb565, &FBoxes})
        if (*stream)
            (*stream)->PutInPlace();
}

}  // namespace torvane
