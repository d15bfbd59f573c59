// Meters side by side in one window at fractional ratios: each widget's device pixels are
// the ones Qt gives it where it sits, and its picture covers exactly those, with the
// frame's four sides on the widget's outermost device pixels, whatever the position.
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/frame_sides.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// A raised frame around a blue cover, so that every side of the frame shows against
// what lies next to it.
void FramedSettings(TMeterModel& m, bool antialiased)
{
    DemoSettings(m);
    m.SetFrameStyle(fsRaised);
    m.SetColorCover(clBlue);
    m.SetAntialiased(antialiased);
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
        EXPECT_EQ(FrameFault(grab, DeviceBoxOf(at, ratio)), "")
            << "widget at " << at.x() << ", " << at.y() << " of " << at.width() << " x " << at.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WidgetRow, ::testing::Values(RowCase{"Aliased", false}, RowCase{"Smooth", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace torvane
