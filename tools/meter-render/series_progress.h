#pragma once
#include <chrono>
#include <cstdint>

namespace torvane {

// Progress of a series run on standard error, for a person watching a terminal: frames
// done, frames a second and, when the series is a file of known size, the time left
// (from the share of it read). Redrawn in place at most four times a second; silent when
// standard error is not a terminal, so that logs and pipes get nothing.
class TSeriesProgress {
public:
    // `totalBytes`: the series' size, 0 when unknown (a pipe).
    explicit TSeriesProgress(std::int64_t totalBytes);
    ~TSeriesProgress();
    TSeriesProgress(const TSeriesProgress&) = delete;
    TSeriesProgress& operator=(const TSeriesProgress&) = delete;

    // After each frame.
    void Update(std::int64_t frames, std::int64_t bytesRead);

private:
    void Draw(std::int64_t frames, std::int64_t bytesRead);

    bool FEnabled;
    std::int64_t FTotalBytes;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FNextDraw;
    bool FDrawn = false;
};

}  // namespace torvane
