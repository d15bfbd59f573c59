// Each form resolves system colours through its own table: two forms, one themed, draw
// the same clBtnFace and clHighlight differently, their controls included.
#include <gtest/gtest.h>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/label.h"

namespace torvane {

namespace {

struct TTwoForms {
    TForm Form{nullptr};
    TLabel Label{nullptr};

    explicit TTwoForms()
    {
        Form.SetBounds(0, 0, 40, 20);
        Label.SetParent(&Form);
        Label.SetBounds(20, 0, 20, 20);
        Label.SetColor(clHighlight);
        Label.SetCaption("");
    }
    // The form's pixel words at a point of the form and one of the label.
    std::pair<std::uint32_t, std::uint32_t> Paint()
    {
        Form.Invalidate();
        Form.Update();
        return {Form.Surface()->PixelWord(5, 5), Form.Surface()->PixelWord(30, 5)};
    }
};

TEST(FormTheme, EachFormDrawsThroughItsOwnSystemColours)
{
    TTwoForms classic;
    TTwoForms themed;
    TSystemColors table = ClassicSystemColors();
    table[clBtnFace & 0xFF] = 0x302D2D;    // 45, 45, 48
    table[clHighlight & 0xFF] = 0x8C4F26;  // 38, 79, 140
    themed.Form.SetTheme("night", table);

    EXPECT_EQ(themed.Form.Theme(), "night");
    EXPECT_EQ(classic.Form.Theme(), "classic");
    const auto [classicFace, classicLabel] = classic.Paint();
    const auto [themedFace, themedLabel] = themed.Paint();
    EXPECT_EQ(classicFace, 0xD4D0C8u);
    EXPECT_EQ(classicLabel, 0x0A246Au);
    EXPECT_EQ(themedFace, 0x2D2D30u);
    EXPECT_EQ(themedLabel, 0x264F8Cu);
}

}  // namespace

}  // namespace torvane
