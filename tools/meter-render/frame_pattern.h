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
    // Throws Exception naming the fault when the pattern has no `%d`, two, another
    // conversion, or its `%d` in a directory name (so that all frames share one directory).
    explicit TFramePattern(std::string pattern);

    // The name of frame `index` (0 for the first).
    std::string Name(std::int64_t index) const;
    // True when `name` is the name of some frame, however many frames there are.
    bool CanName(const std::string& name) const;
    // The directory part of every name ("" or ending in '/'): the number is in the file
    // name itself.
    std::string Directory() const;

private:
    std::string FBefore;
    std::string FAfter;
    bool FZeroPad = false;
    int FWidth = 0;
};

}  // namespace torvane
