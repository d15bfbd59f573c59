#pragma once
// What the differential tests of the repaint shortcuts share: the comparison of two
// pictures, the number of random steps per seed and the names of the seeds' cases.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// The first differing pixel of two surfaces, or "" when they are equal.
inline std::string Difference(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelWord(x, y) != b.PixelWord(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << a.PixelWord(x, y) << " with shortcuts, "
                    << b.PixelWord(x, y) << " without";
                return out.str();
            }
    return "";
}

// TORVANE_PAINT_SOAK_STEPS raises the steps of a seed for a longer run (./dev.sh soak-paint).
inline int StepsPerSeed(int ciSteps)
{
    if (const char* soak = std::getenv("TORVANE_PAINT_SOAK_STEPS"))
        return std::max(1, std::atoi(soak));
    return ciSteps;
}

// The test name of a seed's case: "Seed4Scale150Antialiased", the scale in hundredths.
inline std::string SeedCaseName(unsigned seed, double scale, bool antialiased)
{
    std::string name = "Seed" + std::to_string(seed);
    if (scale != 1)
        name += "Scale" + std::to_string(static_cast<int>(scale * 100));
    if (antialiased)
        name += "Antialiased";
    return name;
}

}  // namespace torvane
