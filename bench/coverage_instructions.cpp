// The antialiased rasteriser on its own: a disc of radius 400 blended onto a surface,
// counted under callgrind around each disc only:
//   coverage_instructions REPAINTS [inside]
// prints the disc's edge pixels (those it covers in part), by which the script divides
// the instructions of one disc. With `inside` each repaint fills only the disc's wholly
// covered runs of each row, one run of words a row, as a solid shape's inside is filled:
// the disc's instructions less these are what its antialiasing costs, which the script
// divides by the edge pixels too.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_coverage.h"

using namespace torvane;

namespace {

constexpr int kSide = 810;

// The wholly covered run of each row of a disc drawn in white over black.
struct TRun {
    int Row, Left, Right;
};

std::vector<TRun> InsideRuns(const std::vector<std::uint32_t>& words)
{
    std::vector<TRun> runs;
    for (int y = 0; y < kSide; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < kSide; ++x)
            if ((words[static_cast<std::size_t>(y * kSide + x)] & 0xFF) == 255) {
                left = left < 0 ? x : left;
                right = x + 1;
            }
        if (left >= 0)
            runs.push_back({y, left, right});
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repaints = argc >= 2 ? std::atoi(argv[1]) : 0;
    const bool inside = argc == 3 && std::strcmp(argv[2], "inside") == 0;
    if (repaints <= 0 || argc > 3 || (argc == 3 && !inside)) {
        std::fprintf(stderr, "usage: coverage_instructions REPAINTS [inside]\n");
        return 2;
    }
    std::vector<std::uint32_t> words(kSide * kSide, 0);
    TRasterTarget target;
    target.Bits = words.data();
    target.StrideWords = kSide;
    target.Clip = {0, 0, kSide, kSide};
    TCoverageShape shape;
    // Off the pixel grid, so that no row or column of the outline falls on a pixel edge.
    shape.AddEllipse({4.3, 4.6, 804.3, 804.6});
    RasterCoverage(target, shape, 0x00FFFFFF);  // storage grown, as in a running program
    long edge = 0;
    for (const std::uint32_t w : words)
        edge += (w & 0xFF) > 0 && (w & 0xFF) < 255;
    const std::vector<TRun> runs = InsideRuns(words);
    for (int i = 0; i < repaints; ++i) {
        const std::uint32_t colour = 0x00102030u * static_cast<std::uint32_t>(i % 7 + 1);
        CALLGRIND_TOGGLE_COLLECT;
        if (inside) {
            for (const TRun& run : runs)
                FillWords(target.At(run.Left, run.Row), static_cast<std::size_t>(run.Right - run.Left), colour);
        } else {
            RasterCoverage(target, shape, colour);
        }
        CALLGRIND_TOGGLE_COLLECT;
    }
    std::printf("%ld edge pixels\n", edge);
    return 0;
}
