#pragma once
#pragma GCC visibility push(default)
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "torvane/meter/meter.h"

namespace torvane {

// An analogue meter (TMeter) as a Qt widget, for layouts, forms and property editors.
//
// The widget owns one TMeter, drawn on an off-screen form of its own and shown from the
// meter's own pixels. The meter takes the widget's size: on a screen whose device pixel
// ratio is 2 or 3 each meter pixel is a sharp 2 x 2 or 3 x 3 square; at a fractional
// ratio the next whole factor down is used, the meter is as large as fits, and the
// picture is centred. The widget repaints only when the meter has drawn itself anew.
//
// The mouse reaches the meter as it would on a form: every move raises the meter's
// OnMouseMove and OnMouseMoveInMeter (so mouse tracking is on), buttons its OnMouseDown,
// OnMouseUp and OnClick. A drag with the right button held moves the needle to the
// pointer's direction, as long as dragMovesNeedle is true.
//
// The widget assigns the meter's OnOverFlow, OnNormalRange, OnUnderFlow and
// OnMouseMoveInMeter to raise its signals; connect to the signals rather than reassigning
// those. The painting hooks (OnBeforeDrawScaleLabel, OnBeforeDrawNeedle, OnMeterRendered)
// and every other property are free to use through meter().
class TorvaneMeterWidget : public QWidget {
    Q_OBJECT
    // The main needle's value; clamped to the bounds.
    Q_PROPERTY(double value READ value WRITE setValue)
    // The secondary needle's value (the needle shows when meter()->NeedleLayoutSec() is visible).
    Q_PROPERTY(double secondaryValue READ secondaryValue WRITE setSecondaryValue)
    // The scale's lower bound (MeterMinValue).
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    // The scale's upper bound (MeterMaxValue).
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    // The limit at and beyond which the low lamp lights.
    Q_PROPERTY(double thresholdLow READ thresholdLow WRITE setThresholdLow)
    // The limit at and beyond which the high lamp lights.
    Q_PROPERTY(double thresholdHigh READ thresholdHigh WRITE setThresholdHigh)
    // The dial's shape: the span of its scale, 90 to 360 degrees.
    Q_PROPERTY(Layout meterLayout READ meterLayout WRITE setMeterLayout)
    // The caption drawn on the dial.
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    // A scale in decades; taken only while both bounds are positive.
    Q_PROPERTY(bool logarithmic READ logarithmic WRITE setLogarithmic)
    // Whether a drag with the right mouse button sets value (default true).
    Q_PROPERTY(bool dragMovesNeedle READ dragMovesNeedle WRITE setDragMovesNeedle)

public:
    // The meter's layouts (TMeterLayout), by the span of the scale in degrees.
    enum Layout { Circ90 = mlCirc90, Circ120 = mlCirc120, Circ180 = mlCirc180,
                  Circ270 = mlCirc270, Circ300 = mlCirc300, Circ360 = mlCirc360 };
    Q_ENUM(Layout)

    // A widget with a meter of the default look, as a new TMeter has it.
    explicit TorvaneMeterWidget(QWidget* parent = nullptr);
    ~TorvaneMeterWidget() override;

    // The meter itself, for every published property, the needle layouts, fonts and the
    // painting hooks. Its size follows the widget; set the widget's size instead.
    TMeter& meter();
    const TMeter& meter() const;

    // The main needle's value; a write is clamped to the bounds and repaints.
    double value() const;
    // Sets value; the meter repaints at once.
    void setValue(double value);
    // The secondary needle's value; clamped like value.
    double secondaryValue() const;
    // Sets secondaryValue; the meter repaints at once.
    void setSecondaryValue(double value);
    // The scale's lower bound (MeterMinValue).
    double minimum() const;
    // Sets minimum; the meter repaints at once.
    void setMinimum(double value);
    // The scale's upper bound (MeterMaxValue).
    double maximum() const;
    // Sets maximum; the meter repaints at once.
    void setMaximum(double value);
    // The limit at and below which the low lamp lights.
    double thresholdLow() const;
    // Sets thresholdLow; the meter repaints at once.
    void setThresholdLow(double value);
    // The limit at and above which the high lamp lights.
    double thresholdHigh() const;
    // Sets thresholdHigh; the meter repaints at once.
    void setThresholdHigh(double value);
    // The dial's shape, by the span of its scale.
    Layout meterLayout() const;
    // Sets meterLayout; the meter repaints at once.
    void setMeterLayout(Layout value);
    // The caption drawn on the dial.
    QString caption() const;
    // Sets caption; the meter repaints at once.
    void setCaption(const QString& value);
    // A scale in decades; taken only while both bounds are positive.
    bool logarithmic() const;
    // Sets logarithmic; the meter repaints at once.
    void setLogarithmic(bool value);
    // Whether a drag with the right mouse button sets value (default true).
    bool dragMovesNeedle() const;
    // Sets dragMovesNeedle; the meter repaints at once.
    void setDragMovesNeedle(bool value);

    // The meter pixel under a point of the widget (logical coordinates).
    QPoint meterPointAt(QPointF widgetPos) const;

    // The meter's own size when it is created (297 x 209).
    QSize sizeHint() const override;
    // The smallest size worth showing the meter at.
    QSize minimumSizeHint() const override;

signals:
    // A value reached the high threshold or beyond (OnOverFlow).
    void overflow();
    // A value came to lie between the thresholds (OnNormalRange).
    void normalRange();
    // A value reached the low threshold or below (OnUnderFlow).
    void underflow();
    // The pointer moved over the meter, or anywhere while a button pressed on it is held:
    // whether its direction from the dial centre lies within the scale, the scale value
    // in that direction (0 outside), the buttons held and the modifier keys.
    void mouseMoveInMeter(bool withinRange, double value, Qt::MouseButtons buttons,
                          Qt::KeyboardModifiers modifiers);

protected:
    // Shows the meter's pixels, each as a sharp square at the screen's whole pixel ratio.
    void paintEvent(QPaintEvent* event) override;
    // Gives the meter the widget's new size.
    void resizeEvent(QResizeEvent* event) override;
    // Forwards a pointer move to the meter.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Forwards a button press to the meter.
    void mousePressEvent(QMouseEvent* event) override;
    // Forwards a button release to the meter.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class THost;
    void FitMeterToWidget();
    void MeterPainted();
    void ForwardMouse(QMouseEvent* event, std::uint32_t msg);
    void MouseMovedInMeter(bool withinRange, TShiftState shift, double value);

    std::unique_ptr<THost> FHost;
    QImage FPicture;
    bool FPictureStale = true;
    bool FDragMovesNeedle = true;
};

}  // namespace torvane

#pragma GCC visibility pop
