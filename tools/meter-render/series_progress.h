#pragma once
#include <chrono>
#include <cstdint>

namespace torvane {

// Progress of a series run on standard error, for a person watching a terminal: frames
// done, frames a second and, when the number of frames is known (a series in a file,
// read once before), the time left at the rate so far. Redrawn in place at most four
// times a second; silent when standard error is not a terminal, so that logs and pipes
// get nothing.
class TSeriesProgress {
public:
    // `totalFrames`: the frames the run makes, 0 when unknown (a pipe).
    explicit TSeriesProgress(std::int64_t totalFrames);
    ~TSeriesProgress();
    TSeriesProgress(const TSeriesProgress&) = delete;
    TSeriesProgress& operator=(const TSeriesProgress&) = delete;

    // After each frame.
    void Update(std::int64_t frames);

private:
    void Draw(std::int64_t frames);

    bool FEnabled;
    std::int64_t FTotalFrames;
    std::chrono::steady_clock::time_point FStart;
    std::chrono::steady_clock::time_point FNextDraw;
    bool FDrawn = false;
};

// The seconds left when `done` of `total` frames took `elapsed` seconds, at that rate.
double SecondsLeft(double elapsed, std::int64_t done, std::int64_t total);

}  // namespace torvane
