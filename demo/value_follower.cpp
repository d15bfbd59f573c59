/*
 * Moves bytes from the source's buffer into the line parser, calling applied at most once per
 * slice.
 */
#include "demo/value_follower.h"

namespace torvane {

TValueFollower::TValueFollower(TValueSource& source, TValueLines& lines, std::function<void()> applied,
                               std::function<void(const std::string& error)> ended)
    : FSource(source), FLines(lines), FApplied(std::move(applied)), FEnded(std::move(ended))
{
}

bool TValueFollower::ApplySlice(std::chrono::steady_clock::duration budget)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    bool any = false;
    do {
        const TValueSource::TTaken taken = FSource.Take(PieceSize);
        // The end can come without bytes, so emptiness alone must not stop here.
        if (taken.Bytes.empty() && !taken.Ended)
            break;
        any = true;
        FLines.Feed(taken.Bytes);
        if (taken.Ended) {
            FLines.Finish();
            // Finish may just have applied a last line without a newline.
            if (FApplied)
                FApplied();
            FEnded(taken.Error);
            return false;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    if (any && FApplied)
        FApplied();
    // Store signals only when the buffer was empty, so on true the caller must run another slice
    // itself.
    return FSource.Pending();
}

}  // namespace torvane
