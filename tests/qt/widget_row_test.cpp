// Meters side by side in one window at fractional ratios: each widget's device pixels are
// the ones Qt gives it where it sits, and its picture covers exactly those, with the
// frame's four sides on the widget's outermost device pixels, whatever the position.
#include <QString>
#include <QWidget>
#include <QtMath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "widget_fixture.h"

namespace torvane {

namespace {

const QRgb kLight = 0xFFFFFFFFu;   // the raised frame's left and top (clWhite)
const QRgb kShadow = 0xFF808080u;  // its right and bottom (clGray)

// A raised frame around a blue cover, so that every side of the frame shows against
// what lies next to it.
void FramedSettings(TMeterModel& m, bool antialiased)
{
    DemoSettings(m);
    m.SetFrameStyle(fsRaised);
    m.SetColorCover(clBlue);
    m.SetAntialiased(antialiased);
}

// Qt places a child's logical rectangle on the window's device pixels by rounding both
// edges, halves up.
struct DeviceBox {
    int Left, Top, Right, Bottom;  // right and bottom outside
};

DeviceBox DeviceBoxOf(const QRect& logical, qreal ratio)
{
    return {qRound(logical.left() * ratio), qRound(logical.top() * ratio),
            qRound((logical.left() + logical.width()) * ratio), qRound((logical.top() + logical.height()) * ratio)};
}

// Every pixel of one side of the box, its two ends left out (they belong to the corners,
// which the frame's two colours share), is `want`.
::testing::AssertionResult SideIs(const QImage& grab, const char* side, int x0, int y0, int dx, int dy, int count,
                                  QRgb want)
{
    for (int i = 2; i < count - 2; ++i) {
        const int x = x0 + dx * i;
        const int y = y0 + dy * i;
        const QRgb got = grab.pixel(x, y) | 0xFF000000u;
        if (got != want)
            return ::testing::AssertionFailure()
                   << side << " side: device pixel (" << x << ", " << y << ") is "
                   << QString::number(got, 16).toStdString() << ", not " << QString::number(want, 16).toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FrameOnTheBox(const QImage& grab, const DeviceBox& b)
{
    const int width = b.Right - b.Left;
    const int height = b.Bottom - b.Top;
    if (auto r = SideIs(grab, "left", b.Left, b.Top, 0, 1, height, kLight); !r)
        return r;
    if (auto r = SideIs(grab, "top", b.Left, b.Top, 1, 0, width, kLight); !r)
        return r;
    if (auto r = SideIs(grab, "right", b.Right - 1, b.Top, 0, 1, height, kShadow); !r)
        return r;
    return SideIs(grab, "bottom", b.Left, b.Bottom - 1, 1, 0, width, kShadow);
}

struct RowCase {
    const char* name;
    bool antialiased;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name << (c.antialiased ? " (antialiased)" : " (aliased)"); }

// Runs at ratios 1.25, 1.5 and 1.75 of the offscreen screen (QT_SCALE_FACTOR, see
// CMakeLists.txt); at 1 it holds as well.
class WidgetRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(WidgetRow, EachWidgetShowsItsWholeFrameOnItsOwnDevicePixels)
{
    const RowCase& c = GetParam();
    QWidget window;
    window.resize(640, 200);
    // Two rows of meters whose edges fall on every quarter of a logical pixel's device
    // pixels: odd and even widths and heights, odd and even positions.
    std::vector<std::unique_ptr<TorvaneMeterWidget>> meters;
    int x = 1;
    for (int i = 0; i < 5; ++i) {
        const int width = 121 + i;
        meters.push_back(std::make_unique<TorvaneMeterWidget>(&window));
        meters.back()->setGeometry(x, 1, width, 81);
        meters.push_back(std::make_unique<TorvaneMeterWidget>(&window));
        meters.back()->setGeometry(x + 1, 82, width - 1, 82 + i);
        x += width;
    }
    for (auto& meter : meters)
        FramedSettings(meter->meter(), c.antialiased);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_DOUBLE_EQ(ratio, ExpectedRatio());
    const QImage grab = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const auto& meter : meters) {
        const QRect at = meter->geometry();
        EXPECT_TRUE(FrameOnTheBox(grab, DeviceBoxOf(at, ratio)))
            << "widget at " << at.x() << ", " << at.y() << " of " << at.width() << " x " << at.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WidgetRow, ::testing::Values(RowCase{"Aliased", false}, RowCase{"Smooth", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace torvane
