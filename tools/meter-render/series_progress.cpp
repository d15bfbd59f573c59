/*
 * Keeps one status line on standard error current while frames are made. Update runs after each
 * frame and passes to Draw only when the terminal check and the clock allow it; Draw rewrites the
 * line in place, and the destructor ends it if one was drawn.
 */
#include "tools/meter-render/series_progress.h"

#include <cstdio>
#include <unistd.h>

namespace torvane {

namespace {

constexpr std::chrono::milliseconds DrawInterval{250};

}  // namespace

double SecondsLeft(double elapsed, std::int64_t done, std::int64_t total)
{
    // Also keeps the division below away from zero.
    if (done <= 0 || total <= done)
        return 0;
    // 200 of 500 frames in 10 seconds leave 10 * 300 / 200 = 15 seconds.
    return elapsed * static_cast<double>(total - done) / static_cast<double>(done);
}

TSeriesProgress::TSeriesProgress(std::int64_t totalFrames)
    : FEnabled(::isatty(STDERR_FILENO) == 1), FTotalFrames(totalFrames), FStart(std::chrono::steady_clock::now()),
      FNextDraw(FStart + DrawInterval)
{
}

// The last line stays on the terminal, ended.
TSeriesProgress::~TSeriesProgress()
{
    if (FDrawn)
        std::fputc('\n', stderr);
}

void TSeriesProgress::Update(std::int64_t frames)
{
    if (!FEnabled || std::chrono::steady_clock::now() < FNextDraw)
        return;
    Draw(frames);
    // Counted from the end of the drawing, so a slow terminal still gets its full pause.
    FNextDraw = std::chrono::steady_clock::now() + DrawInterval;
}

void TSeriesProgress::Draw(std::int64_t frames)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    const double rate = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    char left[64] = "";
    if (FTotalFrames > 0) {
        // Rounded to the nearest second; 3725 is shown as 1:02:05.
        const long long remaining = static_cast<long long>(SecondsLeft(seconds, frames, FTotalFrames) + 0.5);
        std::snprintf(left, sizeof left, " of %lld, %lld:%02lld:%02lld left", static_cast<long long>(FTotalFrames),
                      remaining / 3600, remaining / 60 % 60, remaining % 60);
    }
    // The trailing blanks cover what a slightly longer line left behind.
    std::fprintf(stderr, "\rmeter-render: %lld frames%s, %.0f frames a second   ", static_cast<long long>(frames), left,
                 rate);
    FDrawn = true;
}

}  // namespace torvane
