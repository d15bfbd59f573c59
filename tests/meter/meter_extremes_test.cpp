// A meter at the edges of what its size and position can hold: a size beyond the host's
// bitmap limit is the host's error from the write that repaints, and a position at the
// end of the coordinate range paints without arithmetic going round.
#include <gtest/gtest.h>

#include <climits>

#include "torvane/host/controls/forms.h"
#include "torvane/host/graphics/sysutils.h"
#include "torvane/meter/meter.h"

namespace torvane {

namespace {

void Fill(TBitmap& surface, TColor color)
{
    surface.Canvas().Brush().SetColor(color);
    surface.Canvas().FillRect({0, 0, surface.Width(), surface.Height()});
}

TEST(MeterExtremes, ASizeBeyondTheBitmapLimitIsTheHostsErrorFromTheRepaint)
{
    TForm form(nullptr);
    form.SetClientWidth(120);
    form.SetClientHeight(100);
    TMeter& meter = CreateComponent<TMeter>(form);
    meter.SetParent(&form);
    meter.SetBounds(0, 0, 536870912, 100);  // rows of more than 2 GiB at 32 bits per pixel
    EXPECT_EQ(meter.Width(), 536870912);
    EXPECT_THROW(meter.Paint(), EOutOfResources);
    EXPECT_THROW(meter.SetValue(0.5), EOutOfResources);
    EXPECT_EQ(meter.Value(), 0.5) << "the write stored its value before the repaint failed";

    meter.SetBounds(0, 0, 120, 100);
    Fill(*form.Surface(), clBlack);
    EXPECT_NO_THROW(meter.SetValue(0.25));
    EXPECT_NE(form.Surface()->PixelWord(0, 0), 0u) << "the frame reached the form";
}

TEST(MeterExtremes, AMeterAtTheEndOfTheCoordinateRangePaintsNothingOnTheForm)
{
    TForm form(nullptr);
    form.SetClientWidth(40);
    form.SetClientHeight(30);
    TMeter& meter = CreateComponent<TMeter>(form);
    meter.SetParent(&form);
    meter.SetBounds(2147483000, INT_MIN, 1000, 200);
    Fill(*form.Surface(), clWhite);
    meter.Paint();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(form.Surface()->PixelWord(x, y), 0xFFFFFFu) << x << "," << y;
}

}  // namespace

}  // namespace torvane
