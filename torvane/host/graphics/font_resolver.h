#pragma once
#include <string>

#include <fontconfig/fontconfig.h>

namespace torvane {

// The installed face that fontconfig picks for a family name and style, and which of the
// asked styles the face lacks and must be synthesised.
struct TFontMatch {
    std::string File;
    int Index = 0;  // face index inside the file, as FreeType takes it
    bool SynthesizeBold = false;
    bool SynthesizeItalic = false;
};

// Runs fontconfig's substitution and match for the name (its substitute stands in for a
// name that is not installed). `pixelSize` only steers the choice among bitmap strikes.
// Raises Exception when no face can be found at all.
TFontMatch MatchFontFile(FcConfig* config, const std::string& family, bool bold, bool italic, double pixelSize);

}  // namespace torvane
