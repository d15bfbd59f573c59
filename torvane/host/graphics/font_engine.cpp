#include "torvane/host/graphics/font_engine.h"

#include <algorithm>
#include <compare>
#include <map>
#include <memory>
#include <string>
#include <strings.h>

#include "torvane/host/graphics/font_file.h"
#include "torvane/host/graphics/fontconfig_handles.h"
#include "torvane/host/graphics/freetype_handles.h"
#include "torvane/host/graphics/font_metrics.h"
#include "torvane/host/graphics/font_resolver.h"
#include "torvane/host/graphics/freetype_face.h"
#include "torvane/host/graphics/sysutils.h"

namespace torvane {

// Faces are shared by (file, em size, synthesised styles, cell rule), so fonts that differ
// only in colour, underline or name spelling draw with the same cached glyphs. A second map
// remembers each (name, height, style) asked for, so repeated look-ups skip fontconfig.
namespace {
struct TFaceKey {
    std::string File;
    int Index = 0;
    int PixelsPerEm = 0;
    bool SynthesizeBold = false;
    bool SynthesizeItalic = false;
    bool MsSansSerifCell = false;
    bool Grey = false;
    auto operator<=>(const TFaceKey&) const = default;
};

struct TRequestKey {
    std::string Name;
    int Height = 0;
    bool Bold = false;
    bool Italic = false;
    bool Grey = false;
    auto operator<=>(const TRequestKey&) const = default;
};

// Enough for every font a program uses; a flood of distinct names or heights starts over.
constexpr std::size_t MaxRememberedRequests = 4096;

// Faces kept at once, and the glyph memory that a new face may find in all: beyond either,
// the faces used least recently are released.
constexpr std::size_t MaxFaces = 16;
constexpr std::size_t MaxGlyphBytes = std::size_t{32} << 20;

struct TFaceEntry {
    std::unique_ptr<TFreeTypeFace> Face;
    std::uint64_t LastUse = 0;
};

// Our forms ask for Windows' "MS Sans Serif"; whatever stands in for it keeps that font's
// cell heights, so that text layout matches the forms' design.
bool IsMsSansSerif(const std::string& name) { return strcasecmp(name.c_str(), "MS Sans Serif") == 0; }

class TFontEngine {
public:
    TFontEngine();
    TFontFace& Resolve(const TFont& font, bool grey);
    std::string MatchFile(const std::string& family);
    std::unique_ptr<TFontFace> OpenFile(const std::string& file, const TFontFileOptions& options);

    std::uint64_t Releases() const { return FReleases; }
    std::size_t FaceCount() const { return FFaces.size(); }
    std::size_t GlyphBytes() const;

private:
    TFaceEntry& CreateFace(const TRequestKey& request);
    TFontFace& Use(TFaceEntry& entry);
    void ReleaseUnusedFaces(const TFaceEntry& keep);

    // Declared first so that it is destroyed last, after every face.
    TFreeTypeLibrary FLibrary;
    TFcConfigHandle FConfig;
    std::map<TFaceKey, TFaceEntry> FFaces;
    std::map<TRequestKey, TFaceEntry*> FRequests;
    std::uint64_t FClock = 0;
    std::uint64_t FReleases = 0;
};

TFontEngine::TFontEngine()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw Exception("Cannot start the FreeType font engine");
    FLibrary.reset(library);
    FConfig.reset(FcInitLoadConfigAndFonts());
    if (!FConfig)
        throw Exception("Cannot load the fontconfig configuration");
}

TFontFace& TFontEngine::Resolve(const TFont& font, bool grey)
{
    const TRequestKey request{font.Name(), font.Height(), font.Style().Contains(fsBold),
                              font.Style().Contains(fsItalic), grey};
    if (auto it = FRequests.find(request); it != FRequests.end())
        return Use(*it->second);
    TFaceEntry& entry = CreateFace(request);
    if (FRequests.size() >= MaxRememberedRequests)  // the faces stay; only the shortcuts go
        FRequests.clear();
    FRequests.emplace(request, &entry);
    return Use(entry);
}

TFontFace& TFontEngine::Use(TFaceEntry& entry)
{
    entry.LastUse = ++FClock;
    return *entry.Face;
}

std::size_t TFontEngine::GlyphBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [key, entry] : FFaces)
        bytes += entry.Face->GlyphBytes();
    return bytes;
}

void TFontEngine::ReleaseUnusedFaces(const TFaceEntry& keep)
{
    while (FFaces.size() > MaxFaces || (FFaces.size() > 1 && GlyphBytes() > MaxGlyphBytes)) {
        auto oldest = FFaces.end();
        for (auto it = FFaces.begin(); it != FFaces.end(); ++it)
            if (&it->second != &keep && (oldest == FFaces.end() || it->second.LastUse < oldest->second.LastUse))
                oldest = it;
        std::erase_if(FRequests, [&](const auto& request) { return request.second == &oldest->second; });
        FFaces.erase(oldest);
        ++FReleases;
    }
}

TFaceEntry& TFontEngine::CreateFace(const TRequestKey& request)
{
    const bool msSansSerif = IsMsSansSerif(request.Name);
    const int height = request.Height == 0 ? DefaultFontHeight : request.Height;
    const double sizeHint = height < 0 ? -static_cast<double>(height) : height;
    const TFontMatch match = MatchFontFile(FConfig.get(), request.Name, request.Bold, request.Italic, sizeHint);

    TFreeTypeFaceHandle handle = OpenFreeTypeFace(FLibrary.get(), match);
    const int ppem = PixelsPerEm(height, ReadDesignMetrics(handle.get()), msSansSerif);
    TFaceKey key{match.File,  match.Index, ppem, match.SynthesizeBold, match.SynthesizeItalic,
                 msSansSerif, request.Grey};
    if (auto it = FFaces.find(key); it != FFaces.end())
        return it->second;

    const TFreeTypeFace::TOptions options{ppem, match.SynthesizeBold, match.SynthesizeItalic, msSansSerif,
                                          request.Grey};
    auto face = std::make_unique<TFreeTypeFace>(std::move(handle), options);
    TFaceEntry& entry = FFaces.emplace(std::move(key), TFaceEntry{std::move(face), ++FClock}).first->second;
    ReleaseUnusedFaces(entry);
    return entry;
}
std::string TFontEngine::MatchFile(const std::string& family)
{
    return MatchFontFile(FConfig.get(), family, false, false, -DefaultFontHeight).File;
}

std::unique_ptr<TFontFace> TFontEngine::OpenFile(const std::string& file, const TFontFileOptions& options)
{
    TFontMatch match;
    match.File = file;
    const TFreeTypeFace::TOptions faceOptions{std::clamp(options.PixelsPerEm, 1, MaxPixelsPerEm),
                                              options.SynthesizeBold, options.SynthesizeItalic, false};
    return std::make_unique<TFreeTypeFace>(OpenFreeTypeFace(FLibrary.get(), match), faceOptions);
}

TFontEngine& Engine()
{
    static TFontEngine engine;
    return engine;
}
}  // namespace

TFontFace& ResolveFontFace(const TFont& font, bool grey) { return Engine().Resolve(font, grey); }

std::uint64_t ReleasedFontFaces() { return Engine().Releases(); }

TFontCacheSize FontCacheSize() { return {Engine().FaceCount(), Engine().GlyphBytes()}; }

std::string MatchedFontFile(const std::string& family) { return Engine().MatchFile(family); }

std::unique_ptr<TFontFace> OpenFontFile(const std::string& file, const TFontFileOptions& options)
{
    return Engine().OpenFile(file, options);
}

}  // namespace torvane
