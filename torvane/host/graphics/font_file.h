#pragma once
#include <memory>
#include <string>

#include "torvane/host/graphics/font_engine.h"

namespace torvane {

// Font files directly, beside the cached look-up of ResolveFontFace: the file fontconfig
// picks for a family, and an uncached face opened from a file with the chosen synthesised
// styles (to render one given file, or to check synthesis on a face that has real styles).
struct TFontFileOptions {
    int PixelsPerEm = 13;
    bool SynthesizeBold = false;
    bool SynthesizeItalic = false;
};

// Raises Exception when no face can be found at all.
std::string MatchedFontFile(const std::string& family);
// Raises Exception when FreeType cannot read the file.
std::unique_ptr<TFontFace> OpenFontFile(const std::string& file, const TFontFileOptions& options);

}  // namespace torvane
