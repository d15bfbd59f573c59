#pragma once
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <memory>

#include "torvane/meter/render/paint_hooks.h"

// Marks the widget's class as part of the shared library's interface: exported while
// the library itself is built (TORVANE_QT_LIBRARY), imported by its users.
#if defined(TORVANE_QT_LIBRARY)
#define TORVANE_QT_EXPORT Q_DECL_EXPORT
#else
#define TORVANE_QT_EXPORT Q_DECL_IMPORT
#endif

namespace torvane {

class TMeterModel;
class TorvaneMeterWidgetPrivate;

// An analogue meter as a Qt widget, for layouts, forms and property editors.
//
// The widget holds a TMeterModel (every published value of the meter and its rules) and
// draws it with a TMeterRenderer onto a picture of its own, one picture pixel on each
// device pixel of the widget. The meter is drawn natively at the widget's device pixel
// ratio (devicePixelRatioF): at 1.5 or 2 its lines, arcs and text are rasterised at that
// density, not enlarged. The drawing takes scales of 1 to 4 in quarters, so a ratio in
// between (1.1, 1.33) is drawn at the nearest quarter (1, 1.25) with the model sized in
// its own pixels to fill the widget exactly. A move to a screen of another ratio draws
// the meter again at the new one.
//
// The widget draws when Qt paints it, and only after the model reported a change (or the
// size or ratio changed): every effective change of the model schedules one paint
// (update()), however many writes come before it. A paint after changes of the values
// alone (value, secondaryValue, the lamps) redraws only the boxes that changed.
//
// Every property has a change signal (valueChanged, ...), raised once for each change
// of the stored value, with the value stored (a write beyond the bounds reports the
// bound), and never for a write that leaves the value as it was. A change counts however
// it is made: through the widget, through meter() or by a drag of the mouse. The signals
// come from the model's report of the change, before the write returns.
//
// The pointer's moves come out as mouseMoveInMeter (mouse tracking is on). A drag with
// the right button held moves the needle to the pointer's direction, as long as
// dragMovesNeedle is true.
//
// With a glideDuration, setValue moves the needle to the new value over that time
// instead of at once (a TMeterGlider stepped by Qt's animation timer): the model gets
// one ordinary Value write per animation frame, so the lamps and the limit signals
// (overflow, ...) follow the needle as it passes a threshold. value() is then the value
// set, which valueChanged reports once when it is set; the needle's value of the moment
// is meter().Value(). Any other change of the model's value (a right-button drag, a
// write through meter(), new bounds that move it) ends a glide where it is.
//
// The widget assigns the model's OnOverFlow, OnNormalRange and OnUnderFlow to raise its
// signals; connect to the signals rather than reassigning those. Every other property
// is free to use through meter() (include <torvane/meter/model/meter_model.h>), and the
// painting hooks are the widget's handler members below.
class TORVANE_QT_EXPORT TorvaneMeterWidget : public QWidget {
    Q_OBJECT
    // The main needle's value; clamped to the bounds.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // The secondary needle's value (the needle shows when meter().NeedleLayoutSec() is visible).
    Q_PROPERTY(double secondaryValue READ secondaryValue WRITE setSecondaryValue NOTIFY secondaryValueChanged)
    // The scale's lower bound (MeterMinValue).
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    // The scale's upper bound (MeterMaxValue).
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    // The limit at and beyond which the low lamp lights.
    Q_PROPERTY(double thresholdLow READ thresholdLow WRITE setThresholdLow NOTIFY thresholdLowChanged)
    // The limit at and beyond which the high lamp lights.
    Q_PROPERTY(double thresholdHigh READ thresholdHigh WRITE setThresholdHigh NOTIFY thresholdHighChanged)
    // The dial's shape: the span of its scale, 90 to 360 degrees.
    Q_PROPERTY(Layout meterLayout READ meterLayout WRITE setMeterLayout NOTIFY meterLayoutChanged)
    // The caption drawn on the dial.
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    // A scale in decades; taken only while both bounds are positive.
    Q_PROPERTY(bool logarithmic READ logarithmic WRITE setLogarithmic NOTIFY logarithmicChanged)
    // Whether a drag with the right mouse button sets value (default true).
    Q_PROPERTY(bool dragMovesNeedle READ dragMovesNeedle WRITE setDragMovesNeedle NOTIFY dragMovesNeedleChanged)
    // Whether the meter's edges, needles, arcs and text are smoothed (default true).
    Q_PROPERTY(bool antialiased READ antialiased WRITE setAntialiased NOTIFY antialiasedChanged)
    // Milliseconds setValue takes to move the needle; 0 (the default): at once.
    Q_PROPERTY(int glideDuration READ glideDuration WRITE setGlideDuration NOTIFY glideDurationChanged)
    // Whether the value is written as text on the dial (the model's Readout().Visible()).
    Q_PROPERTY(bool readoutVisible READ readoutVisible WRITE setReadoutVisible NOTIFY readoutVisibleChanged)
    // How the readout writes the value: one {fmt} field with text around it, e.g. "{:.1f} km/h".
    Q_PROPERTY(QString readoutFormat READ readoutFormat WRITE setReadoutFormat NOTIFY readoutFormatChanged)
    // The meter's look: "classic" (the default), "dark", "high-contrast", "e-ink", a theme
    // file, or "auto", which follows the widget's palette (dark when its window colour is).
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    // The main needle's shape (the model's NeedleLayout().Shape()); Arrow by default.
    Q_PROPERTY(NeedleShape needleShape READ needleShape WRITE setNeedleShape NOTIFY needleShapeChanged)
    // SVG path data of a Path needle, in percent of its length along +x (NeedleLayout().Path()).
    Q_PROPERTY(QString needlePath READ needlePath WRITE setNeedlePath NOTIFY needlePathChanged)

public:
    // The meter's layouts (TMeterLayout, in its order), by the span of the scale in degrees.
    enum Layout { Circ90, Circ120, Circ180, Circ270, Circ300, Circ360 };
    Q_ENUM(Layout)
    // The needle shapes (TNeedleShape, in its order); markers on the scale are set
    // through meter().Markers().
    enum NeedleShape { Arrow, Line, Tapered, Triangle, Path, Image };
    Q_ENUM(NeedleShape)

    // A widget with a meter of the default look, as a new TMeterModel has it, drawn smoothly.
    explicit TorvaneMeterWidget(QWidget* parent = nullptr);
    ~TorvaneMeterWidget() override;

    // The meter's model, for every published property, the needle layouts and fonts (its
    // class comes with <torvane/meter/model/meter_model.h>). Its size follows the widget;
    // set the widget's size instead.
    TMeterModel& meter();
    // The meter's model, for reading.
    const TMeterModel& meter() const;

    // Painting hooks, called while the widget draws the meter (their Sender is nullptr):
    // before each scale label is drawn, with its text to change;
    TmtBeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
    // before the needles are drawn (set NeedleDrawn to draw them yourself);
    TBeforeDrawNeedleEvent OnBeforeDrawNeedle;
    // after the needles and lamps and before the frame, to draw over the picture.
    TMeterRenderedEvent OnMeterRendered;

    // The main needle's value; a write is clamped to the bounds. During a glide, the
    // value set, where the needle is going (meter().Value() is where it is).
    double value() const;
    // The secondary needle's value; clamped like value.
    double secondaryValue() const;
    // The scale's lower bound (MeterMinValue).
    double minimum() const;
    // The scale's upper bound (MeterMaxValue).
    double maximum() const;
    // The limit at and below which the low lamp lights.
    double thresholdLow() const;
    // The limit at and above which the high lamp lights.
    double thresholdHigh() const;
    // The dial's shape, by the span of its scale.
    Layout meterLayout() const;
    // The caption drawn on the dial.
    QString caption() const;
    // A scale in decades; taken only while both bounds are positive.
    bool logarithmic() const;
    // Whether the meter is drawn smoothly (the model's Antialiased; default true).
    bool antialiased() const;
    // Whether a drag with the right mouse button sets value (default true).
    bool dragMovesNeedle() const;
    // Milliseconds setValue takes to move the needle (default 0: at once).
    int glideDuration() const;
    // Whether the value is written as text on the dial (default false).
    bool readoutVisible() const;
    // The readout's format; empty (the default) writes the value with the scale's decimals.
    QString readoutFormat() const;
    // The theme as set: a theme's name, a theme file, or "auto" (meter().Theme() names
    // the theme "auto" chose).
    QString theme() const;
    // The main needle's shape.
    NeedleShape needleShape() const;
    // The main needle's path data (empty: none).
    QString needlePath() const;

    // The meter pixel under a point of the widget (logical coordinates), at every ratio.
    QPoint meterPointAt(QPointF widgetPos) const;

    // The meter's own size when it is created (297 x 209).
    QSize sizeHint() const override;
    // The smallest size worth showing the meter at.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Sets value (clamped to the bounds) at once, or with a glideDuration one step of a
    // glide there from where the needle stands at each frame. A value that is not a
    // finite number goes to the model at once, under its rules.
    void setValue(double value);
    // Sets secondaryValue (clamped to the bounds); the picture changes when its needle shows.
    void setSecondaryValue(double value);
    // Sets minimum; values and thresholds below it move up to it.
    void setMinimum(double value);
    // Sets maximum; values and thresholds above it move down to it.
    void setMaximum(double value);
    // Sets thresholdLow, kept within the bounds.
    void setThresholdLow(double value);
    // Sets thresholdHigh, kept within the bounds.
    void setThresholdHigh(double value);
    // Sets meterLayout.
    void setMeterLayout(Layout value);
    // Sets caption.
    void setCaption(const QString& value);
    // Sets logarithmic (refused while a bound is not positive).
    void setLogarithmic(bool value);
    // Sets antialiased: smooth (true) or the classic sharp pixels.
    void setAntialiased(bool value);
    // Sets dragMovesNeedle.
    void setDragMovesNeedle(bool value);
    // Sets glideDuration (a negative time counts as 0) for the glides setValue starts
    // from now on; a glide under way keeps its own.
    void setGlideDuration(int milliseconds);
    // Shows or hides the readout.
    void setReadoutVisible(bool value);
    // Sets readoutFormat; a format that does not take exactly one number is refused with
    // a warning (qWarning) naming the fault, and the old format stays.
    void setReadoutFormat(const QString& value);
    // Sets theme and gives the meter that look (a later palette change re-applies "auto");
    // a name that is neither a built-in theme nor a readable theme file is refused with a
    // warning (qWarning) naming the fault, and the meter keeps its look.
    void setTheme(const QString& value);
    // Sets needleShape (an Image needle also needs meter().NeedleLayout().SetImage).
    void setNeedleShape(NeedleShape value);
    // Sets needlePath; a path that does not parse is refused with a warning (qWarning)
    // naming the fault and its position, and the old path stays.
    void setNeedlePath(const QString& value);

Q_SIGNALS:
    // value changed, to the value given (also through meter() or by the mouse); once
    // for a glide, when it is set.
    void valueChanged(double value);
    // secondaryValue changed, to the value given.
    void secondaryValueChanged(double value);
    // minimum changed, to the value given.
    void minimumChanged(double value);
    // maximum changed, to the value given.
    void maximumChanged(double value);
    // thresholdLow changed, to the value given.
    void thresholdLowChanged(double value);
    // thresholdHigh changed, to the value given.
    void thresholdHighChanged(double value);
    // meterLayout changed, to the layout given.
    void meterLayoutChanged(torvane::TorvaneMeterWidget::Layout value);
    // caption changed, to the text given.
    void captionChanged(const QString& value);
    // logarithmic changed, to the setting given.
    void logarithmicChanged(bool value);
    // antialiased changed, to the setting given (also through meter()).
    void antialiasedChanged(bool value);
    // dragMovesNeedle changed, to the setting given.
    void dragMovesNeedleChanged(bool value);
    // glideDuration changed, to the time stored.
    void glideDurationChanged(int milliseconds);
    // readoutVisible changed, to the setting given.
    void readoutVisibleChanged(bool value);
    // readoutFormat changed, to the format given.
    void readoutFormatChanged(const QString& value);
    // theme changed, to the value given.
    void themeChanged(const QString& value);
    // needleShape changed, to the shape given (also through meter()).
    void needleShapeChanged(torvane::TorvaneMeterWidget::NeedleShape value);
    // needlePath changed, to the path given (also through meter()).
    void needlePathChanged(const QString& value);

    // A value reached the high threshold or beyond (OnOverFlow).
    void overflow();
    // A value came to lie between the thresholds (OnNormalRange).
    void normalRange();
    // A value reached the low threshold or below (OnUnderFlow).
    void underflow();
    // The pointer moved over the meter, or anywhere while a button pressed on it is held:
    // whether its direction from the dial centre lies within the scale, the scale value
    // in that direction (0 outside), the buttons held and the modifier keys.
    void mouseMoveInMeter(bool withinRange, double value, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    // Draws the meter again at a new screen's device pixel ratio.
    bool event(QEvent* event) override;
    // Shows the meter's picture, one picture pixel on each device pixel.
    void paintEvent(QPaintEvent* event) override;
    // Gives the meter the widget's new size.
    void resizeEvent(QResizeEvent* event) override;
    // Reports the pointer's direction (mouseMoveInMeter); a right-button drag moves the needle.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Takes a press, so that the moves of the drag it starts come here wherever the pointer goes.
    void mousePressEvent(QMouseEvent* event) override;
    // Takes the release of such a press.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TorvaneMeterWidgetPrivate;
    std::unique_ptr<TorvaneMeterWidgetPrivate> d;
};

}  // namespace torvane
