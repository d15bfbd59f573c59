#pragma once
#include <QQuickItem>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <memory>

// Marks the item's class as part of the shared library's interface: exported while the
// library itself is built (TORVANE_QUICK_LIBRARY), imported by its users.
#if defined(TORVANE_QUICK_LIBRARY)
#define TORVANE_QUICK_EXPORT Q_DECL_EXPORT
#else
#define TORVANE_QUICK_EXPORT Q_DECL_IMPORT
#endif

namespace torvane {

class TMeterModel;
class MeterGaugePrivate;

// An analogue meter as a Qt Quick item: `import Torvane`, then `MeterGauge { value: 0.5 }`.
//
// The item holds a TMeterModel and draws it with a TMeterRenderer natively at its
// window's device pixel ratio (1.5 and 2 rasterise lines and text at that density; a
// ratio in between quarters is drawn at the nearest quarter, the model sized to fill the
// item), one picture pixel on each device pixel. Where its edges fall on the device
// pixels depends on where the item sits in its window: the picture is made for that place
// (at the nearest whole logical pixel), so that at a fractional ratio its frame lies on the
// item's outermost device pixels at any position. It draws on the GUI thread when Qt Quick
// polishes it, after the model reported a change (or the size, place, window or ratio
// changed, a move of an item it sits in included), and hands the scene graph a new
// texture only for a picture that changed.
//
// The properties declared in QML are taken in any order: until the item is complete, the
// bounds, logarithmic, the thresholds and the values are held, then written to the model
// in that order (so `thresholdLow: -60` stays -60 whether `minimum: -100` comes before it
// or after).
//
// Every property has a change signal, raised once for each change of the stored value
// (a write beyond the bounds reports the bound), never for a write that changes nothing.
// `Behavior on value` animates value as for any property; glideDuration instead moves the
// needle with the meter's own easing, and value is then the value set (see the widget,
// TorvaneMeterWidget, whose properties and signals these are).
//
// The pointer's moves come out as mouseMoveInMeter (hover included); a drag with the
// right button held moves the needle to the pointer's direction while dragMovesNeedle.
class TORVANE_QUICK_EXPORT MeterGauge : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The main needle's value; clamped to the bounds.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // The secondary needle's value (shown when meter().NeedleLayoutSec() is visible).
    Q_PROPERTY(double secondaryValue READ secondaryValue WRITE setSecondaryValue NOTIFY secondaryValueChanged)
    // The scale's lower bound.
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    // The scale's upper bound.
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
    // Whether the meter's edges, needles, arcs and text are smoothed (default true).
    Q_PROPERTY(bool antialiased READ antialiased WRITE setAntialiased NOTIFY antialiasedChanged)
    // Whether the value is written as text on the dial.
    Q_PROPERTY(bool readoutVisible READ readoutVisible WRITE setReadoutVisible NOTIFY readoutVisibleChanged)
    // How the readout writes the value: one {fmt} field with text around it, e.g. "{:.1f} km/h".
    Q_PROPERTY(QString readoutFormat READ readoutFormat WRITE setReadoutFormat NOTIFY readoutFormatChanged)
    // The meter's look: "classic" (the default), "dark", "high-contrast", "e-ink", a theme
    // file, or "auto", which follows the palette the item sees (dark when its window colour is).
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    // The main needle's shape (the model's NeedleLayout().Shape()); Arrow by default.
    Q_PROPERTY(NeedleShape needleShape READ needleShape WRITE setNeedleShape NOTIFY needleShapeChanged)
    // SVG path data of a Path needle, in percent of its length along +x (NeedleLayout().Path()).
    Q_PROPERTY(QString needlePath READ needlePath WRITE setNeedlePath NOTIFY needlePathChanged)
    // Milliseconds a write of value takes to move the needle; 0 (the default): at once.
    Q_PROPERTY(int glideDuration READ glideDuration WRITE setGlideDuration NOTIFY glideDurationChanged)
    // Whether a drag with the right mouse button sets value (default true).
    Q_PROPERTY(bool dragMovesNeedle READ dragMovesNeedle WRITE setDragMovesNeedle NOTIFY dragMovesNeedleChanged)

public:
    // The meter's layouts, by the span of the scale in degrees (in the model's order).
    enum Layout { Circ90, Circ120, Circ180, Circ270, Circ300, Circ360 };
    Q_ENUM(Layout)
    // The needle shapes (TNeedleShape, in its order).
    enum NeedleShape { Arrow, Line, Tapered, Triangle, Path, Image };
    Q_ENUM(NeedleShape)

    // An item with a meter of the default look, drawn smoothly, 297 x 209 by default.
    explicit MeterGauge(QQuickItem* parent = nullptr);
    ~MeterGauge() override;

    // The meter's model, for every published property (its class comes with
    // <torvane/meter/model/meter_model.h>). Its size follows the item.
    TMeterModel& meter();
    // The meter's model, for reading.
    const TMeterModel& meter() const;

    // The main needle's value (during a glide: the value set).
    double value() const;
    // Sets value (clamped), at once or as a glide of glideDuration.
    void setValue(double value);
    // The secondary needle's value.
    double secondaryValue() const;
    // Sets secondaryValue (clamped to the bounds).
    void setSecondaryValue(double value);
    // The scale's lower bound.
    double minimum() const;
    // Sets minimum; values and thresholds below it move up to it.
    void setMinimum(double value);
    // The scale's upper bound.
    double maximum() const;
    // Sets maximum; values and thresholds above it move down to it.
    void setMaximum(double value);
    // The limit at and below which the low lamp lights.
    double thresholdLow() const;
    // Sets thresholdLow, kept within the bounds.
    void setThresholdLow(double value);
    // The limit at and above which the high lamp lights.
    double thresholdHigh() const;
    // Sets thresholdHigh, kept within the bounds.
    void setThresholdHigh(double value);
    // The dial's shape.
    Layout meterLayout() const;
    // Sets meterLayout.
    void setMeterLayout(Layout value);
    // The caption drawn on the dial.
    QString caption() const;
    // Sets caption.
    void setCaption(const QString& value);
    // Whether the scale is logarithmic.
    bool logarithmic() const;
    // Sets logarithmic (refused while a bound is not positive).
    void setLogarithmic(bool value);
    // Whether the meter is drawn smoothly.
    bool antialiased() const;
    // Sets antialiased: smooth (true) or the classic sharp pixels.
    void setAntialiased(bool value);
    // Whether the readout shows.
    bool readoutVisible() const;
    // Shows or hides the readout.
    void setReadoutVisible(bool value);
    // The readout's format (empty: the scale's decimals).
    QString readoutFormat() const;
    // Sets readoutFormat; a format that does not take exactly one number is refused with
    // a warning naming the fault, and the old format stays.
    void setReadoutFormat(const QString& value);
    // The theme as set: a theme's name, a theme file, or "auto" (meter().Theme() names the
    // theme "auto" chose).
    QString theme() const;
    // Sets theme and gives the meter that look. "auto" takes the item's palette (QML's
    // `palette`: the item's own, else its parents', its window's or the application's) and
    // chooses again whenever it changes. A name that is neither a built-in theme nor a
    // readable theme file is refused with a warning naming the fault, and the look stays.
    void setTheme(const QString& value);
    // The main needle's shape.
    NeedleShape needleShape() const;
    // Sets needleShape (an Image needle also needs meter().NeedleLayout().SetImage).
    void setNeedleShape(NeedleShape value);
    // The main needle's path data (empty: none).
    QString needlePath() const;
    // Sets needlePath; a path that does not parse is refused with a warning (qWarning)
    // naming the fault and its position, and the old path stays.
    void setNeedlePath(const QString& value);
    // Milliseconds a write of value takes to move the needle.
    int glideDuration() const;
    // Sets glideDuration (a negative time counts as 0) for the glides started from now on.
    void setGlideDuration(int milliseconds);
    // Whether a right-button drag sets value.
    bool dragMovesNeedle() const;
    // Sets dragMovesNeedle.
    void setDragMovesNeedle(bool value);

    // How many pictures the item has handed to the scene graph as textures so far.
    int textureUploads() const;

Q_SIGNALS:
    // value changed, to the value given (also through meter() or by the mouse).
    void valueChanged(double value);
    // secondaryValue changed.
    void secondaryValueChanged(double value);
    // minimum changed.
    void minimumChanged(double value);
    // maximum changed.
    void maximumChanged(double value);
    // thresholdLow changed.
    void thresholdLowChanged(double value);
    // thresholdHigh changed.
    void thresholdHighChanged(double value);
    // meterLayout changed.
    void meterLayoutChanged(torvane::MeterGauge::Layout value);
    // caption changed.
    void captionChanged(const QString& value);
    // logarithmic changed.
    void logarithmicChanged(bool value);
    // antialiased changed.
    void antialiasedChanged(bool value);
    // readoutVisible changed.
    void readoutVisibleChanged(bool value);
    // readoutFormat changed.
    void readoutFormatChanged(const QString& value);
    // theme changed, to the value given (not when "auto" chooses again).
    void themeChanged(const QString& value);
    // needleShape changed (also through meter()).
    void needleShapeChanged(torvane::MeterGauge::NeedleShape value);
    // needlePath changed (also through meter()).
    void needlePathChanged(const QString& value);
    // glideDuration changed, to the time stored.
    void glideDurationChanged(int milliseconds);
    // dragMovesNeedle changed.
    void dragMovesNeedleChanged(bool value);

    // A value reached the high threshold or beyond.
    void overflow();
    // A value came to lie between the thresholds.
    void normalRange();
    // A value reached the low threshold or below.
    void underflow();
    // The pointer moved over the meter, or anywhere while a button pressed on it is held:
    // whether its direction from the dial centre lies within the scale, the scale value in
    // that direction (0 outside), the buttons held and the modifier keys.
    void mouseMoveInMeter(bool withinRange, double value, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    // Writes the bounds, thresholds and values declared in QML to the model, in that order.
    void componentComplete() override;
    // Draws the meter's picture when it is stale (GUI thread).
    void updatePolish() override;
    // Hands the scene graph the picture, as a new texture only when it changed.
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    // Gives the meter the item's new size and place.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    // Draws the meter again in a new window, under a new parent or at a new device pixel ratio.
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    // Takes a press, so that the moves of the drag it starts come here.
    void mousePressEvent(QMouseEvent* event) override;
    // Reports the pointer's direction; a right-button drag moves the needle.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Takes the release of such a press.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Reports the pointer's direction while it hovers over the item.
    void hoverMoveEvent(QHoverEvent* event) override;

private:
    friend class MeterGaugePrivate;
    std::unique_ptr<MeterGaugePrivate> d;
};

// Makes sure the QML module `Torvane` (MeterGauge) is registered with Qt's QML type system
// when the program loads QML: a program that links the library statically calls it once
// (otherwise the linker may leave the module out); with the shared library it does nothing.
TORVANE_QUICK_EXPORT void RegisterQmlModule();

}  // namespace torvane
