// The demonstration meter's dial as the first seven stages leave it, as pixels. The
// picture is also written to <build>/dial-stage.png for a look (docs/dial-stage.png is a
// copy of it).
#include <gtest/gtest.h>

#include <string>

#include "torvane/host/graphics/canvas.h"
#include "tests/meter/paint_dial_fixture.h"

namespace torvane {

namespace {

constexpr TColor kLowBand = 9699219;
constexpr TColor kNormBand = 6993407;
constexpr TColor kHighBand = 6184703;

TEST(PaintDialPicture, TheDemoDialIsAWhiteFieldWithABandRingAndANavyScale)
{
    auto meter = MakeDemoDialMeter();
    auto picture = DialPicture(*meter);
    ASSERT_NE(picture, nullptr);
    picture->SaveToPngFile(std::string(TORVANE_BINARY_DIR) + "/dial-stage.png");
    TCanvas& c = picture->Canvas();

    EXPECT_EQ(c.Pixel(0, 0), clWhite);
    EXPECT_EQ(c.Pixel(304, 216), clWhite);
    EXPECT_EQ(c.Pixel(152, 114), clWhite) << "the inner disc";
    // The ring at radius 95, between the disc (90) and the scale line (98).
    EXPECT_EQ(c.Pixel(57, 114), kLowBand) << "value -72 at 180 degrees";
    EXPECT_EQ(c.Pixel(135, 21), kNormBand) << "value -8 at 100 degrees";
    EXPECT_EQ(c.Pixel(247, 114), kHighBand) << "value 72 at 0 degrees";
    // The scale line at 180 degrees and the major tick of 0 straight up.
    EXPECT_EQ(c.Pixel(54, 114), clNavy);
    for (int y = 16; y < 24; ++y)
        EXPECT_EQ(c.Pixel(152, y), clNavy) << y;
}

TEST(PaintDialPicture, LabelsAreDrawnInTheFontColourWithoutABackgroundBox)
{
    auto meter = MakeDemoDialMeter();
    auto picture = DialPicture(*meter);
    ASSERT_NE(picture, nullptr);
    TCanvas& c = picture->Canvas();
    const TDialLines trace = DialTrace(*meter);
    const TScaleParts parts = SplitScale(trace);
    ASSERT_EQ(parts.LabelTextOuts.size(), 5u);
    // Inside the cell of "0.0": some ink in clWindowText (black), the rest untouched white.
    const auto args = LineArguments(parts.LabelTextOuts[2].substr(0, parts.LabelTextOuts[2].find('"')));
    int ink = 0;
    int paper = 0;
    for (int y = args[1]; y < args[1] + 16; ++y)
        for (int x = args[0]; x < args[0] + 20; ++x) {
            const TColor p = c.Pixel(x, y);
            ink += p != clWhite;
            paper += p == clWhite;
        }
    EXPECT_GT(ink, 10);
    EXPECT_GT(paper, 100);
}

}  // namespace

}  // namespace torvane
