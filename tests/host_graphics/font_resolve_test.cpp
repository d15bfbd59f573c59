/*
 * Follows a font request, made of name, height and style, through to the face that draws it.
 * ResolveFontFace picks an installed font file through fontconfig and hands out a reference to a
 * face that equal requests share, so the cache tests compare addresses rather than contents. The
 * cell tests check that heights and metrics survive the whole path, not just the arithmetic. The
 * results depend on the machine: DejaVu Sans must be installed for its exact numbers to hold.
 */
#include <gtest/gtest.h>

#include <limits>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/font_resolver.h"
#include "torvane/host/graphics/fontconfig_handles.h"
#include "torvane/host/graphics/sysutils.h"
#include "tests/case_name.h"

namespace torvane {

namespace {
// The colour stays at its default, so a test that needs another one sets it afterwards.
TFont MakeFont(const std::string& name, int height, TFontStyles style = {})
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

struct TCellCase {
    const char* Name;
    int Height;
    int Ascent;
    int Descent;
};

void PrintTo(const TCellCase& c, std::ostream* os) { *os << c.Name << " height " << c.Height; }

class FontCellTest : public testing::TestWithParam<TCellCase> {};

// Heights take the same route as in PixelsPerEm: DejaVu Sans at 15 becomes 13 pixels per em and so
// has the cell of -13, while 0 gives the cell of -11.
TEST_P(FontCellTest, ResolvedFaceHasTheExpectedCell)
{
    const TCellCase& c = GetParam();
    // The TFont is a temporary that ends with this statement, so the metrics read below must not
    // depend on it.
    const TFontMetrics& m = ResolveFontFace(MakeFont(c.Name, c.Height)).Metrics();
    EXPECT_EQ(m.Ascent, c.Ascent);
    EXPECT_EQ(m.Descent, c.Descent);
    EXPECT_EQ(m.Height, c.Ascent + c.Descent);
}

// "MS Sans Serif" keeps Windows' cells whatever stands in for it; DejaVu Sans has its
// OS/2 win metrics (1901 + 483 of 2048 units).
INSTANTIATE_TEST_SUITE_P(Cells, FontCellTest,
                         testing::Values(TCellCase{"MS Sans Serif", -11, 11, 2}, TCellCase{"MS Sans Serif", -13, 13, 3},
                                         TCellCase{"MS Sans Serif", 0, 11, 2}, TCellCase{"MS Sans Serif", 13, 11, 2},
                                         TCellCase{"MS Sans Serif", 16, 13, 3}, TCellCase{"ms sans serif", -13, 13, 3},
                                         TCellCase{"DejaVu Sans", -13, 12, 3}, TCellCase{"DejaVu Sans", -11, 10, 3},
                                         TCellCase{"DejaVu Sans", 0, 10, 3}, TCellCase{"DejaVu Sans", 15, 12, 3}),
                         [](const auto& info) {
                             // The height keeps the repeated names apart. "MS Sans Serif" occurs
                             // with both -13 and 13, so the sign has to show in the case name too.
                             return case_name::Of(
                                 std::string(info.param.Name).append(" ").append(std::to_string(info.param.Height)));
                         });

// At 100 pixels the post and OS/2 values (underline 40 below, 90 thick; strike-out 530
// above) are large enough to show a wrong sign or a wrong table.
TEST(FontResolveTest, DecorationsComeFromTheFaceTables)
{
    const TFontMetrics& m = ResolveFontFace(MakeFont("DejaVu Sans", -100)).Metrics();
    EXPECT_EQ(m.UnderlinePosition, 2);
    EXPECT_EQ(m.UnderlineThickness, 4);
    EXPECT_EQ(m.StrikeoutPosition, 26);
}

// Which face stands in depends on the installed fonts, so only a usable height and text width are
// required, not exact values.
TEST(FontResolveTest, UnknownNameStillResolvesToAnInstalledFace)
{
    TFontFace& face = ResolveFontFace(MakeFont("No Such Font Family 4711", -13));
    EXPECT_GT(face.Metrics().Height, 0);
    EXPECT_GT(face.TextWidth("Hello"), 0);
}

TEST(FontResolveTest, NoInstalledFontAtAllRaises)
{
    // A configuration fresh from FcConfigCreate lists no fonts, unlike the current one, so
    // matching fails here whatever the machine has installed.
    TFcConfigHandle empty(FcConfigCreate());
    try {
        MatchFontFile(empty.get(), "MS Sans Serif", false, false, 11);
        FAIL() << "expected an Exception";
    } catch (const Exception& e) {
        // The message has to quote the requested name, so that a user can tell which font could
        // not be found.
        EXPECT_NE(e.Message().find("\"MS Sans Serif\""), std::string::npos) << e.Message();
    }
}

// Colour is not part of what identifies a face: a and b differ only in that, and must get the same
// object.
TEST(FontResolveTest, EqualFontsShareOneFace)
{
    TFont a = MakeFont("MS Sans Serif", -13);
    TFont b = MakeFont("MS Sans Serif", -13);
    b.SetColor(clRed);
    EXPECT_EQ(&ResolveFontFace(a), &ResolveFontFace(b));
}

TEST(FontResolveTest, DifferentHeightsAndStylesGetDifferentFaces)
{
    TFontFace* regular = &ResolveFontFace(MakeFont("MS Sans Serif", -13));
    EXPECT_NE(regular, &ResolveFontFace(MakeFont("MS Sans Serif", -11)));
    EXPECT_NE(regular, &ResolveFontFace(MakeFont("MS Sans Serif", -13, {fsBold})));
    EXPECT_NE(regular, &ResolveFontFace(MakeFont("MS Sans Serif", -13, {fsItalic})));
    // Bold alone against bold italic shows that the second style still counts once the first is
    // set.
    EXPECT_NE(&ResolveFontFace(MakeFont("MS Sans Serif", -13, {fsBold})),
              &ResolveFontFace(MakeFont("MS Sans Serif", -13, {fsBold, fsItalic})));
}

// The two names differ only in letter case, which must not create a second face.
TEST(FontResolveTest, NameSpellingDoesNotSplitTheCache)
{
    EXPECT_EQ(&ResolveFontFace(MakeFont("DejaVu Sans", -13)), &ResolveFontFace(MakeFont("dejavu sans", -13)));
}

// The smallest int has no positive counterpart in an int, so simply negating it would overflow.
// Height 1 tests the other end, where the cell must still be at least one pixel high.
TEST(FontResolveTest, AbsurdHeightsAreClampedNotOverflowed)
{
    for (int height : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1000000, 1}) {
        const TFontMetrics& m = ResolveFontFace(MakeFont("DejaVu Sans", height)).Metrics();
        EXPECT_GT(m.Height, 0) << height;
        EXPECT_LT(m.Height, 2000) << height;
    }
}
}  // namespace

}  // namespace torvane
