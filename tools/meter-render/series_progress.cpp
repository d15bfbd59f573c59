#include "tools/meter-render/series_progress.h"

#include <cstdio>
#include <unistd.h>

namespace torvane {

namespace {

constexpr std::chrono::milliseconds DrawInterval{250};

}  // namespace

TSeriesProgress::TSeriesProgress(std::int64_t totalBytes)
    : FEnabled(::isatty(STDERR_FILENO) == 1), FTotalBytes(totalBytes), FStart(std::chrono::steady_clock::now()),
      FNextDraw(FStart + DrawInterval)
{
}

// The last line stays on the terminal, ended.
TSeriesProgress::~TSeriesProgress()
{
    if (FDrawn)
        std::fputc('\n', stderr);
}

void TSeriesProgress::Update(std::int64_t frames, std::int64_t bytesRead)
{
    if (!FEnabled || std::chrono::steady_clock::now() < FNextDraw)
        return;
    Draw(frames, bytesRead);
    FNextDraw = std::chrono::steady_clock::now() + DrawInterval;
}

void TSeriesProgress::Draw(std::int64_t frames, std::int64_t bytesRead)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    const double rate = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    char left[48] = "";
    if (FTotalBytes > 0 && bytesRead > 0) {
        const double share = static_cast<double>(bytesRead) / static_cast<double>(FTotalBytes);
        const long remaining = static_cast<long>(seconds * (1 - share) / share + 0.5);
        std::snprintf(left, sizeof left, ", %ld:%02ld left", remaining / 60, remaining % 60);
    }
    std::fprintf(stderr, "\rmeter-render: %lld frames, %.0f frames a second%s   ", static_cast<long long>(frames), rate,
                 left);
    FDrawn = true;
}

}  // namespace torvane
