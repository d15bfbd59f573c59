// A face's kerning is its font's kerning pairs at the face's size: from its 'kern' table
// exactly as FreeType gives them, looked up again from the face's cache of pairs, or where
// the font has no such table, from its GPOS table.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "tests/case_name.h"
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
    auto side = [&](char32_t c) { return TKernSide{c, face->Glyph(c).Index}; };
    int kerned = 0;
    for (int round = 0; round < 2; ++round)
        for (char32_t left = U' '; left <= U'~'; ++left)
            for (char32_t right = U' '; right <= U'~'; ++right) {
                const int expected = plain.Kerning(left, right);
                ASSERT_EQ(face->Kerning(side(left), side(right)), expected)
                    << "\"" << static_cast<char>(left) << static_cast<char>(right) << "\" asked "
                    << (round == 0 ? "first" : "again");
                kerned += expected != 0;
            }
    // DejaVu Sans kerns "To" by 348 of its 2048 units: 4.4 pixels at 26.
    EXPECT_EQ(face->Kerning(side(U'T'), side(U'o')), -283);
    EXPECT_GT(kerned, 200);
}

struct TGposCase {
    const char* Pair;
    int Units;  // of the font's 1000-unit em
};

void PrintTo(const TGposCase& c, std::ostream* os) { *os << '"' << c.Pair << "\" kerned by " << c.Units << " units"; }

class GposKerningTest : public ::testing::TestWithParam<TGposCase> {};

// Nimbus Sans (URW's Helvetica, what fontconfig gives for "Arial") keeps its kerning only
// in GPOS, which FreeType does not read: the pair is the font's units scaled to the size
// in 1/64 pixel, as FreeType scales a 'kern' table's.
TEST_P(GposKerningTest, IsTheFontsPositioningOfThePair)
{
    const std::string file = MatchedFontFile("Nimbus Sans");
    ASSERT_NE(file.find("NimbusSans-Regular"), std::string::npos) << file;
    const std::unique_ptr<TFontFace> face = OpenFontFile(file, {kPixelsPerEm});
    const std::u32string pair(GetParam().Pair, GetParam().Pair + 2);
    const double expected = GetParam().Units * kPixelsPerEm * 64 / 1000.0;
    const auto side = [&](char32_t c) { return TKernSide{c, face->Glyph(c).Index}; };
    EXPECT_LE(std::abs(face->Kerning(side(pair[0]), side(pair[1])) - expected), 0.5) << expected;
}

// clang-format off
const TGposCase kGposPairs[] = {
    {"To", -91}, {"AV", -71}, {"LT", -105}, {"Yo", -85},
    {"oo", 0},   {"12", 0},
    {"fi", -2},  // a ligature where a font sets text, two kerned glyphs where a run draws them
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(NimbusSans, GposKerningTest, ::testing::ValuesIn(kGposPairs),
                         [](const auto& info) { return case_name::Of(info.param.Pair); });

}  // namespace

}  // namespace torvane
