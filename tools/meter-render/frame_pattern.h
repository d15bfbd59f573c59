#pragma once
#include <cstdint>
#include <string>

#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// The file names of a PNG sequence, printf-style: one `%d`, with an optional 0 flag and
// width (`%05d`: 00000, 00001, ...), and `%%` for a percent sign. Anything else after a
// '%' is refused, so that a name never depends on a conversion we do not make.
class TFramePattern {
public:
    // Throws Exception naming the fault when the pattern has no `%d`, two, or another
    // conversion.
    explicit TFramePattern(std::string pattern);

    // The name of frame `index` (0 for the first).
    std::string Name(std::int64_t index) const;

private:
    std::string FBefore;
    std::string FAfter;
    bool FZeroPad = false;
    int FWidth = 0;
};

}  // namespace torvane
