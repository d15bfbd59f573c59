// A label on a form's surface: its box in its colour or its container's, the text
// centred or wrapped.
#include <gtest/gtest.h>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/label.h"

namespace torvane {

namespace {

// Shows a silver form with a label whose box covers columns 20 to 119 and rows 10 to 49. AutoSize
// is turned off before the bounds are set, so that captions cannot change the box the tests
// measure. InkColumns then reports the text's extent within it.
class LabelPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 200, 100);
        form.SetColor(clSilver);
        label.SetParent(&form);
        label.SetAutoSize(false);
        label.SetBounds(20, 10, 100, 40);
        form.Show();
    }
    // Columns of the label's box holding text ink (any pixel not of the background).
    std::pair<int, int> InkColumns(TColor background, int top, int bottom)
    {
        // Brings the surface up to date with the property changes made since the last painting
        // before any pixel is read.
        form.UpdateSurface();
        int first = -1, last = -1;
        for (int x = 20; x < 120; ++x)
            for (int y = top; y < bottom; ++y)
                if (form.Surface()->PixelWord(x, y) != ColorToPixel(background)) {
                    // Columns are scanned from left to right, so the first hit fixes the left end
                    // and later hits move the right one. Without ink both stay at -1.
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
    TForm form{nullptr};
    // Owned by the form and created from it, so it has to be declared after it.
    TLabel& label = CreateComponent<TLabel>(form);
};

}  // namespace

TEST_F(LabelPaintTest, FillsItsBoxWithItsOwnColourOrThatOfItsContainer)
{
    form.UpdateSurface();
    // The point lies one pixel inside the box's top left corner, clear of any text.
    EXPECT_EQ(form.Surface()->PixelWord(21, 11), ColorToPixel(clSilver)) << "ParentColor";
    label.SetColor(clNavy);
    // Setting a colour ends the link to the container's colour.
    EXPECT_FALSE(label.ParentColor());
    form.UpdateSurface();
    EXPECT_EQ(form.Surface()->PixelWord(21, 11), ColorToPixel(clNavy));
    EXPECT_EQ(form.Surface()->PixelWord(19, 11), ColorToPixel(clSilver)) << "outside the box";
    // The label keeps its navy, but the form's silver must show through.
    label.SetTransparent(true);
    form.UpdateSurface();
    EXPECT_EQ(form.Surface()->PixelWord(21, 11), ColorToPixel(clSilver));
}

TEST_F(LabelPaintTest, CentredTextHasAboutEqualMargins)
{
    label.SetColor(clWhite);
    label.SetCaption("100");
    label.SetAlignment(taCenter);
    const auto [first, last] = InkColumns(clWhite, 10, 50);
    // Rules out -1, the result for no ink, before the margins are worked out.
    ASSERT_GE(first, 20);
    const int left = first - 20;
    // 119 is the last column of the box. A difference of up to 3 pixels is accepted, since glyphs
    // need not fill their advance evenly.
    const int right = 119 - last;
    EXPECT_LE(std::abs(left - right), 3) << first << ".." << last;
    label.SetAlignment(taLeftJustify);
    EXPECT_LT(InkColumns(clWhite, 10, 50).first, 24);
    label.SetAlignment(taRightJustify);
    EXPECT_GT(InkColumns(clWhite, 10, 50).second, 115);
}

TEST_F(LabelPaintTest, WordWrapPutsTheRestOnTheNextLine)
{
    label.SetColor(clWhite);
    label.SetCaption("word word word word word word word word");
    const int lineHeight = label.Canvas().TextHeight("Wg");
    // A negative result means no ink below the first line, even though the text is too long for
    // the box.
    EXPECT_LT(InkColumns(clWhite, 10 + lineHeight, 50).first, 0) << "one line without WordWrap";
    label.SetWordWrap(true);
    EXPECT_GE(InkColumns(clWhite, 10 + lineHeight, 10 + 2 * lineHeight).first, 20);
}

TEST_F(LabelPaintTest, AutoSizeFitsTheBoxToTheTextAfterLoading)
{
    // Undoes the fixture's setting; from here the caption decides the size.
    label.SetAutoSize(true);
    label.SetCaption("Hello");
    EXPECT_EQ(label.Width(), label.Canvas().TextWidth("Hello"));
    EXPECT_EQ(label.Height(), label.Canvas().TextHeight("Hello"));
    // In the loading state a longer caption must not resize the box, so the width still matches
    // the earlier "Hello".
    label.SetComponentState({csLoading});
    label.SetCaption("Hello, world");
    EXPECT_EQ(label.Width(), label.Canvas().TextWidth("Hello")) << "bounds stay as stored while loading";
}

}  // namespace torvane
