#pragma once
#include <memory>

#include <fontconfig/fontconfig.h>

namespace torvane {

// Owning handles for the fontconfig objects of the font engine.
struct TFcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct TFcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

using TFcPatternHandle = std::unique_ptr<FcPattern, TFcPatternDeleter>;
using TFcConfigHandle = std::unique_ptr<FcConfig, TFcConfigDeleter>;

}  // namespace torvane
