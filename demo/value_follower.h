#pragma once
#include <chrono>
#include <functional>

#include "demo/value_lines.h"
#include "demo/value_source.h"

namespace torvane {

// Applies what a value source's thread has read in slices, so that the window's loop
// handles input, paints and closes between them whatever the rate of the source: each
// slice takes pieces until its time budget is spent (at least one piece), the newest
// number of a piece winning (TValueLines).
class TValueFollower {
public:
    // The bytes taken at a time: small enough that one piece costs little of a budget.
    static constexpr std::size_t PieceSize = 4096;

    // `applied` is called after each slice that applied anything (the window shows
    // what changed); `ended` once with the source's end message (empty at a plain end).
    TValueFollower(TValueSource& source, TValueLines& lines, std::function<void()> applied,
                   std::function<void(const std::string& error)> ended);

    // One slice; true when more is waiting.
    bool ApplySlice(std::chrono::steady_clock::duration budget);

private:
    TValueSource& FSource;
    TValueLines& FLines;
    std::function<void()> FApplied;
    std::function<void(const std::string&)> FEnded;
};

}  // namespace torvane
