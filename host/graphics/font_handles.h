/*
 * Each handle is a unique_ptr whose stateless deleter passes the raw pointer to its library's
 * release call; an empty handle calls nothing.
 */
#pragma once
#include <memory>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

// Owning handles for the FreeType and fontconfig objects of the font engine.
struct TFreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
// FT_Done_FreeType also destroys the faces still open in that library, so a face handle has to be
// destroyed before the library handle it came from.
struct TFreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct TFcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct TFcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

using TFreeTypeLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, TFreeTypeLibraryDeleter>;
using TFreeTypeFaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, TFreeTypeFaceDeleter>;
using TFcPatternHandle = std::unique_ptr<FcPattern, TFcPatternDeleter>;
using TFcConfigHandle = std::unique_ptr<FcConfig, TFcConfigDeleter>;
