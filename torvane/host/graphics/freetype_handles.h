#pragma once
#include <memory>
#include <type_traits>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace torvane {

// Owning handles for the FreeType objects of the font engine.
struct TFreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

using TFreeTypeLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, TFreeTypeLibraryDeleter>;
using TFreeTypeFaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, TFreeTypeFaceDeleter>;

}  // namespace torvane
