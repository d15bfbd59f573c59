#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/types.h"
#include "tools/meter-render/frame_pattern.h"
#include "tools/meter-render/frame_png.h"
#include "tools/meter-render/frame_stream.h"

namespace torvane {

// A frame rate as a fraction, as video headers carry it (30000/1001).
struct TFrameRate {
    std::int64_t Numerator = 30;
    std::int64_t Denominator = 1;
};

// Where the frames of a series go, and how.
struct TFrameTargets {
    std::string FramesPattern;                      // --frames: a PNG per frame; empty: none
    std::string RawFile;                            // --raw: BGRA frames back to back; "-": standard output
    std::string Y4mFile;                            // --y4m: YUV4MPEG2; "-": standard output
    std::optional<std::uint32_t> TransparentPixel;  // alpha 0 for this pixel word
    TFrameRate Rate;
    std::string Rgb565File;         // --rgb565: 16-bit frames back to back; "-": standard output
    bool Rgb565Swap = false;        // high byte first
    bool Premultiplied = false;     // --raw of a transparent frame as stored
    std::optional<TLevels> Levels;  // --frames in grey or palette levels
    std::string BoxesFile;          // --boxes: the changed rectangles, a line a frame
};

// Writes each frame to every output asked for: a PNG file of its own (complete on disk
// before the next frame is drawn), raw BGRA, YUV4MPEG2 (4:4:4, BT.601, limited range;
// C444alpha for a transparent frame), RGB565, and the rectangles that changed. The
// buffers are kept from frame to frame.
class TFrameOutputs {
public:
    explicit TFrameOutputs(const TFrameTargets& targets);

    // What an encoder needs to be told of the raw stream, for standard error; empty
    // without --raw. Call with the size of the frames before the first one.
    std::string RawFormatLine(int width, int height) const;
    // Writes one frame; all frames have one size. `changed`: the rectangles of the frame
    // (its pixels) outside which it is the frame before (none: unknown, the whole frame
    // changed); the first frame's are always the whole frame.
    void Write(const TBitmap& frame, const std::span<const TRect>* changed = nullptr);
    // Writes out and puts in place the stream outputs.
    void Finish();

    std::int64_t Frames() const { return FFrames; }

private:
    void WriteY4mHeader(const TBitmap& frame);

    TFrameTargets FTargets;
    std::optional<TFramePattern> FPattern;
    std::optional<TFramePngWriter> FPng;
    std::optional<TFrameStream> FRaw;
    std::optional<TFrameStream> FY4m;
    std::optional<TFrameStream> FRgb565;
    std::optional<TFrameStream> FBoxes;
    std::vector<std::uint8_t> FBuffer;
    std::vector<std::uint8_t> FRawBuffer;     // the last frame as --raw wrote it
    std::vector<std::uint8_t> FRgb565Buffer;  // and as --rgb565 did
    std::string FLine;
    std::int64_t FFrames = 0;
};

}  // namespace torvane
