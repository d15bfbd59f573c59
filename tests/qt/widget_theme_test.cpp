// The widget's theme: a named look, and "auto", which follows the widget's palette (dark
// when its window colour is dark) and changes with it.
#include <QPalette>
#include <QSignalSpy>

#include "torvane/meter/theme/meter_themes.h"
#include "torvane/qt/palette_theme.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// How many device pixels of the widget's grab have `color` ($00BBGGRR).
int PixelsOf(TorvaneMeterWidget& widget, TColor color)
{
    // RGB32 pixels read as opaque, as does the colour made by qRgb below, so the two can be
    // compared as whole numbers.
    const QImage grab = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Red is in the lowest byte of a TColor, whereas qRgb takes red first: $00102030 becomes
    // qRgb(0x30, 0x20, 0x10).
    const QRgb want = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    int count = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            count += grab.pixel(x, y) == want;
    return count;
}

QPalette WithWindow(const QColor& window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

using WidgetTheme = ShownWidget;

// The palette is dark before "auto" is chosen, so the first check covers the choice itself. After
// that only the palette changes, and the theme has to follow it each time.
TEST_F(WidgetTheme, AutoDrawsTheDarkThemeUnderADarkPaletteAndFollowsItsChanges)
{
    Show(305, 217);
    const TColor darkBack = FindBuiltInTheme("dark")->ColorBakG;
    Widget->setPalette(WithWindow(QColor(40, 40, 40)));
    Widget->setTheme("auto");
    EXPECT_EQ(Widget->meter().Theme(), "dark");
    // A loose lower bound: the widget has 305 x 217 = 66185 pixels at ratio 1, and more at higher
    // ratios.
    EXPECT_GT(PixelsOf(*Widget, darkBack), 5000);

    Widget->setPalette(WithWindow(QColor(240, 240, 240)));
    EXPECT_EQ(Widget->meter().Theme(), "classic");
    EXPECT_LT(PixelsOf(*Widget, darkBack), 50);  // a smoothed edge may blend to it here and there
    EXPECT_GT(PixelsOf(*Widget, clWhite), 5000);

    Widget->setPalette(WithWindow(QColor(20, 20, 60)));
    EXPECT_EQ(Widget->meter().Theme(), "dark");
    // The property keeps the name that was asked for, while the model holds the theme it led to.
    EXPECT_EQ(Widget->theme(), "auto");
}

TEST_F(WidgetTheme, ANamedThemeIgnoresThePalette)
{
    Show(305, 217);
    // Connected before the theme is set, so the single signal expected is that of setTheme; the
    // palette change after it must add none.
    QSignalSpy changed(Widget.get(), &TorvaneMeterWidget::themeChanged);
    Widget->setTheme("high-contrast");
    Widget->setPalette(WithWindow(QColor(250, 250, 250)));
    EXPECT_EQ(Widget->meter().Theme(), "high-contrast");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "high-contrast");
}

TEST_F(WidgetTheme, AnUnknownThemeIsRefusedAndTheLookStays)
{
    Show(305, 217);
    Widget->setTheme("dark");
    // Made after "dark" is set, so it counts only what the unknown name causes.
    QSignalSpy changed(Widget.get(), &TorvaneMeterWidget::themeChanged);
    Widget->setTheme("no-such-theme");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Widget->theme(), "dark");
    EXPECT_EQ(Widget->meter().Theme(), "dark");
}

// 127 and 129 lie on either side of the middle of 0 to 255, and 128 itself is left open. "AUTO"
// shows that case does not matter. An unknown name throws here, whereas the widget's setTheme
// keeps its look.
TEST(PaletteTheme, AutoChoosesByTheWindowColoursLightness)
{
    EXPECT_EQ(ThemeForPalette("auto", WithWindow(QColor(127, 127, 127))).Name, "dark");
    EXPECT_EQ(ThemeForPalette("AUTO", WithWindow(QColor(129, 129, 129))).Name, "classic");
    EXPECT_EQ(ThemeForPalette("e-ink", WithWindow(Qt::black)).Name, "e-ink");
    EXPECT_THROW(ThemeForPalette("nowhere", QPalette()), EThemeError);
}

}  // namespace

}  // namespace torvane
