// A face's kerning is its font's kerning pairs at the face's size, looked up again from
// the face's cache of pairs exactly as FreeType gives them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/font_file.h"

namespace torvane {

namespace {

constexpr int kPixelsPerEm = 26;

// The font file opened with FreeType alone, at the same size.
class TPlainFreeType {
public:
    explicit TPlainFreeType(const std::string& file)
    {
        FT_Init_FreeType(&FLibrary);
        FT_New_Face(FLibrary, file.c_str(), 0, &FFace);
        FT_Set_Pixel_Sizes(FFace, 0, kPixelsPerEm);
    }
    ~TPlainFreeType()
    {
        FT_Done_Face(FFace);
        FT_Done_FreeType(FLibrary);
    }
    TPlainFreeType(const TPlainFreeType&) = delete;
    TPlainFreeType& operator=(const TPlainFreeType&) = delete;

    int Kerning(char32_t left, char32_t right) const
    {
        FT_Vector kerning{0, 0};
        FT_Get_Kerning(FFace, FT_Get_Char_Index(FFace, left), FT_Get_Char_Index(FFace, right), FT_KERNING_UNFITTED,
                       &kerning);
        return static_cast<int>(kerning.x);
    }

private:
    FT_Library FLibrary = nullptr;
    FT_Face FFace = nullptr;
};

// Every pair of printable ASCII twice: the second time most pairs find their cache slot
// taken by another pair, so a cache that answered for the wrong pair would show.
TEST(FontKerningTest, IsTheFontsKerningForEveryPairAskedTwice)
{
    const std::string file = MatchedFontFile("DejaVu Sans");
    const std::unique_ptr<TFontFace> face = OpenFontFile(file, {kPixelsPerEm});
    const TPlainFreeType plain(file);
    auto index = [&](char32_t c) { return face->Glyph(c).Index; };
    int kerned = 0;
    for (int round = 0; round < 2; ++round)
        for (char32_t left = U' '; left <= U'~'; ++left)
            for (char32_t right = U' '; right <= U'~'; ++right) {
                const int expected = plain.Kerning(left, right);
                ASSERT_EQ(face->Kerning(index(left), index(right)), expected)
                    << "\"" << static_cast<char>(left) << static_cast<char>(right) << "\" asked "
                    << (round == 0 ? "first" : "again");
                kerned += expected != 0;
            }
    // DejaVu Sans kerns "To" by 348 of its 2048 units: 4.4 pixels at 26.
    EXPECT_EQ(face->Kerning(index(U'T'), index(U'o')), -283);
    EXPECT_GT(kerned, 200);
}

}  // namespace

}  // namespace torvane
