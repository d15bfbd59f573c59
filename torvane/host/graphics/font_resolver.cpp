/*
 * Asks fontconfig for the installed face nearest to a family, style and size, and works out which
 * asked styles it lacks. MatchFontFile builds a request pattern, lets the configuration and the
 * defaults complete it, then reads file, face index, weight and slant from the match. Both
 * patterns sit in owning handles, so an exception releases them too.
 */
#include "torvane/host/graphics/font_resolver.h"

#include "torvane/host/graphics/fontconfig_handles.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

namespace {
TFcPatternHandle RequestPattern(const std::string& family, bool bold, bool italic, double pixelSize)
{
    TFcPatternHandle pattern(FcPatternCreate());
    if (!pattern)
        throw Exception("Out of memory while resolving font \"" + family + "\"");
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    return pattern;
}

int IntegerOr(const FcPattern* pattern, const char* object, int fallback)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}
}  // namespace

TFontMatch MatchFontFile(FcConfig* config, const std::string& family, bool bold, bool italic, double pixelSize)
{
    TFcPatternHandle pattern = RequestPattern(family, bold, italic, pixelSize);
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    TFcPatternHandle match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        throw Exception("No font found for \"" + family + "\": no usable font is installed");

    TFontMatch found;
    // The string belongs to the match pattern, so it is copied before that is destroyed.
    found.File = reinterpret_cast<const char*>(file);
    found.Index = IntegerOr(match.get(), FC_INDEX, 0);
    // A semi-bold face counts as bold enough and an oblique one as italic. A match that states no
    // weight or slant is taken as regular or roman, so an asked style is then synthesised.
    found.SynthesizeBold = bold && IntegerOr(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
    found.SynthesizeItalic = italic && IntegerOr(match.get(), FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
    return found;
}

}  // namespace torvane
