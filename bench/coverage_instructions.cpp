// The antialiased rasteriser on its own: a disc of radius 400 blended onto a surface,
// counted under callgrind around each disc only:
//   coverage_instructions REPAINTS
// prints the disc's edge pixels (those it covers in part), by which the script divides
// the instructions of one disc.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "torvane/host/graphics/raster_coverage.h"

using namespace torvane;

int main(int argc, char** argv)
{
    const int repaints = argc == 2 ? std::atoi(argv[1]) : 0;
    if (repaints <= 0) {
        std::fprintf(stderr, "usage: coverage_instructions REPAINTS\n");
        return 2;
    }
    constexpr int kSide = 810;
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
    for (int i = 0; i < repaints; ++i) {
        const std::uint32_t colour = 0x00102030u * static_cast<std::uint32_t>(i % 7 + 1);
        CALLGRIND_TOGGLE_COLLECT;
        RasterCoverage(target, shape, colour);
        CALLGRIND_TOGGLE_COLLECT;
    }
    std::printf("%ld edge pixels\n", edge);
    return 0;
}
