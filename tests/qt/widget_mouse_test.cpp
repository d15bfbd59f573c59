// The mouse on the widget reaches the meter: a drag with the right button moves the
// needle to the pointer's direction, also beyond the widget's edge; the meter's report of
// every move comes out as a signal.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtMath>
#include <ostream>
#include <string>

#include "torvane/qt/meter_picture.h"
#include "widget_fixture.h"

namespace torvane {

namespace {

// A point of the widget over the meter pixel (dx, dy) away from the dial centre. At a
// fractional ratio the pixel it lands on may be the next one, which moves a value 60
// pixels from the centre by less than 1.
constexpr double kOnePixel = 1.0;

class WidgetMouse : public ShownWidget {
protected:
    void SetUp() override { Show(305, 217); }

    QPoint FromCentre(int dx, int dy) const
    {
        const TMeterPicture picture = MeterPictureFor(Widget->size(), Widget->devicePixelRatioF());
        const QPointF at = picture.WidgetPoint(
            {Widget->meter().Geometry().DialCenterX + dx, Widget->meter().Geometry().DialCenterY + dy});
        return QPoint(qFloor(at.x()), qFloor(at.y()));
    }
    void Drag(Qt::MouseButton button, std::initializer_list<QPoint> path)
    {
        QTest::mousePress(Widget.get(), button, {}, *path.begin());
        for (QPoint at : path)
            QTest::mouseMove(Widget.get(), at);
        QTest::mouseRelease(Widget.get(), button, {}, *(path.end() - 1));
    }
};

// On the 300-degree dial from -120 to 120, level with the centre is -72 on the left and
// 72 on the right.
TEST_F(WidgetMouse, RightDragMovesTheNeedleToThePointer)
{
    QTest::mousePress(Widget.get(), Qt::RightButton, {}, FromCentre(-60, 0));
    QTest::mouseMove(Widget.get(), FromCentre(-60, 0));
    EXPECT_NEAR(Widget->value(), -72, kOnePixel);
    QTest::mouseMove(Widget.get(), FromCentre(60, 0));
    EXPECT_NEAR(Widget->value(), 72, kOnePixel);
    QTest::mouseRelease(Widget.get(), Qt::RightButton, {}, FromCentre(60, 0));
    EXPECT_NEAR(Widget->value(), 72, kOnePixel);
    EXPECT_TRUE(Widget->meter().LimWatchHighAct()) << "72 is beyond the high threshold";
}

// Each move that changes the value reports it once, with the value stored; a move that
// lands on the same value, a press and a release report nothing.
TEST_F(WidgetMouse, RightDragReportsEachChangeOnce)
{
    QSignalSpy changes(Widget.get(), &TorvaneMeterWidget::valueChanged);
    Drag(Qt::RightButton, {FromCentre(-60, 0), FromCentre(-60, 0), FromCentre(60, 0)});
    ASSERT_EQ(changes.count(), 2);
    EXPECT_NEAR(changes.at(0).at(0).toDouble(), -72, kOnePixel);
    EXPECT_EQ(changes.at(1).at(0).toDouble(), Widget->value());
}

TEST_F(WidgetMouse, RightDragFollowsThePointerBeyondTheWidgetsEdge)
{
    const int centreX = FromCentre(0, 0).x();
    Drag(Qt::RightButton, {FromCentre(60, 0), QPoint(-centreX, FromCentre(0, 0).y())});
    EXPECT_NEAR(Widget->value(), -72, kOnePixel);
}

TEST_F(WidgetMouse, RightDragInTheScalesGapLeavesTheNeedle)
{
    Widget->setValue(30);
    Drag(Qt::RightButton, {FromCentre(0, 60), FromCentre(5, 70)});
    EXPECT_EQ(Widget->value(), 30);
}

TEST_F(WidgetMouse, LeftDragLeavesTheNeedle)
{
    Drag(Qt::LeftButton, {FromCentre(-60, 0), FromCentre(60, 0)});
    EXPECT_EQ(Widget->value(), 0);
}

TEST_F(WidgetMouse, WithoutDragMovesNeedleTheDragOnlyReports)
{
    Widget->setDragMovesNeedle(false);
    QSignalSpy moves(Widget.get(), &TorvaneMeterWidget::mouseMoveInMeter);
    // QTest moves carry no modifier keys: this one, with Shift, is sent as the platform would.
    const QPoint at = FromCentre(-60, 0);
    QTest::mousePress(Widget.get(), Qt::RightButton, Qt::ShiftModifier, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(Widget->mapToGlobal(at)), Qt::NoButton, Qt::RightButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(Widget.get(), &move);
    QTest::mouseRelease(Widget.get(), Qt::RightButton, Qt::ShiftModifier, at);
    EXPECT_EQ(Widget->value(), 0);

    ASSERT_GE(moves.count(), 1);
    const QList<QVariant> last = moves.last();
    EXPECT_TRUE(last.at(0).toBool());
    EXPECT_NEAR(last.at(1).toDouble(), -72, kOnePixel);
    EXPECT_EQ(last.at(2).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    EXPECT_EQ(last.at(3).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
}

TEST_F(WidgetMouse, MovesOutsideTheScaleReportNotWithinRange)
{
    QSignalSpy moves(Widget.get(), &TorvaneMeterWidget::mouseMoveInMeter);
    Drag(Qt::LeftButton, {FromCentre(0, 60)});
    ASSERT_GE(moves.count(), 1);
    EXPECT_FALSE(moves.last().at(0).toBool());
    EXPECT_EQ(moves.last().at(1).toDouble(), 0);
    EXPECT_EQ(moves.last().at(2).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
}

// At a fractional ratio a press reaches the meter at the meter pixel whose device pixels
// lie under the pointer, and a right drag there moves the needle as at ratio 1.
struct RatioCase {
    const char* name;
    qreal ratio;
};

void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name << " (ratio " << c.ratio << ")"; }

class WidgetMouseAtRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(WidgetMouseAtRatio, PointerReachesTheMeterPixelUnderIt)
{
    RatioWidget widget;
    widget.Ratio = GetParam().ratio;
    widget.resize(305, 217);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    DemoSettings(widget.meter());
    QSignalSpy moves(&widget, &TorvaneMeterWidget::mouseMoveInMeter);
    // The value in the direction of the meter pixel the pointer reached.
    const auto reached = [&moves] { return moves.isEmpty() ? qQNaN() : moves.takeLast().at(1).toDouble(); };
    const auto valueAt = [&widget](QPoint pixel) {
        double value = qQNaN();
        widget.meter().PosToMeterValue(pixel.x(), pixel.y(), value);
        return value;
    };

    const TMeterPicture picture = MeterPictureFor(widget.size(), widget.devicePixelRatioF());
    const TDialGeometry& dial = widget.meter().Geometry();
    const QPoint left(dial.DialCenterX - 60, dial.DialCenterY);
    const QPoint right(dial.DialCenterX + 60, dial.DialCenterY);
    const auto send = [&widget](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, picture.WidgetPoint(left), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, picture.WidgetPoint(left), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(reached(), valueAt(left));
    EXPECT_EQ(widget.value(), -72);
    send(QEvent::MouseMove, picture.WidgetPoint(right), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(reached(), valueAt(right));
    EXPECT_EQ(widget.value(), 72);
    send(QEvent::MouseButtonRelease, picture.WidgetPoint(right), Qt::RightButton, Qt::NoButton);
}

INSTANTIATE_TEST_SUITE_P(Ratios, WidgetMouseAtRatio,
                         ::testing::Values(RatioCase{"OnePointOne", 1.1}, RatioCase{"OnePointThreeThree", 1.33},
                                           RatioCase{"OneAndAHalf", 1.5}, RatioCase{"TwoAndAHalf", 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace torvane
