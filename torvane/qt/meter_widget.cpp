#include "torvane/qt/meter_widget.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"
#include "torvane/meter/meter.h"
#include "torvane/meter/glide/needle_glide.h"
#include "torvane/qt/meter_picture.h"

namespace torvane {

namespace {

// The meter reports each of its repaints, so that the widget shows a new picture exactly
// when there is one.
class TReportingMeter final : public TMeter {
public:
    using TMeter::TMeter;
    std::function<void()> OnPainted;

    // A paint that fails (a size beyond the bitmap limit) still follows a write that
    // stored its value: the widget hears of it as well.
    void Paint() override
    {
        try {
            TMeter::Paint();
        } catch (...) {
            Painted();
            throw;
        }
        Painted();
    }

private:
    void Painted()
    {
        if (OnPainted)
            OnPainted();
    }
};

std::uint32_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    std::uint32_t keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

Qt::MouseButtons ButtonsOf(TShiftState shift)
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, shift.Contains(ssLeft));
    buttons.setFlag(Qt::RightButton, shift.Contains(ssRight));
    buttons.setFlag(Qt::MiddleButton, shift.Contains(ssMiddle));
    return buttons;
}

// The mouse messages carry Shift and Ctrl; Alt is the keyboard's state at the event.
Qt::KeyboardModifiers ModifiersOf(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift.Contains(ssShift));
    modifiers.setFlag(Qt::ControlModifier, shift.Contains(ssCtrl));
    modifiers.setFlag(Qt::AltModifier,
                      shift.Contains(ssAlt) || QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier));
    return modifiers;
}

std::int16_t ToMessageCoordinate(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

// The meter's 32-bit pixels (B, G, R, 0 in memory) as an opaque Qt image.
QImage ToImage(const TBitmap& pixels)
{
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height(); ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(pixels.ScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.Width(); ++x)
            target[x] = source[x] | 0xFF000000u;
    }
    return image;
}

void WarnOf(const std::exception& error) { qWarning("TorvaneMeterWidget: %s", error.what()); }

// The clock of a glide: Qt's animation timer calls updateCurrentTime once per animation
// frame with the milliseconds since start, up to the duration, where it stops.
class TGlideAnimation final : public QAbstractAnimation {
public:
    TGlideAnimation(std::function<void(int)> frame, QObject* parent)
        : QAbstractAnimation(parent), FFrame(std::move(frame))
    {
    }
    int duration() const override { return Length; }
    int Length = 0;

protected:
    void updateCurrentTime(int currentTime) override { FFrame(currentTime); }

private:
    std::function<void(int)> FFrame;
};

}  // namespace

// The widget's layouts are the meter's, in its order.
static_assert(TorvaneMeterWidget::Circ90 == int{mlCirc90} && TorvaneMeterWidget::Circ120 == int{mlCirc120} &&
              TorvaneMeterWidget::Circ180 == int{mlCirc180} && TorvaneMeterWidget::Circ270 == int{mlCirc270} &&
              TorvaneMeterWidget::Circ300 == int{mlCirc300} && TorvaneMeterWidget::Circ360 == int{mlCirc360});

// The widget's state: the meter on an off-screen form of exactly its size, at the form's
// (0, 0), so that the form's surface holds the meter's last picture at the form's device
// scale; the picture shown; and the property values as the change signals last reported
// them.
class TorvaneMeterWidgetPrivate {
public:
    explicit TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget);

    void FitMeterToWidget();
    void MeterPainted();
    void ForwardMouse(QMouseEvent* event, std::uint32_t msg);
    void MouseMovedInMeter(bool withinRange, TShiftState shift, double value);
    void ReportChanges();
    // Starts a glide to `target` (within the bounds) from the meter's value.
    void StartGlide(double target);
    void GlideFrame(int ms);
    void StopGlide();
    // The meter's value is no longer the one the glide wrote last: someone else wrote it.
    bool GlideOvertaken() const;
    double Value() const { return Gliding ? Glide.Target() : Meter.Value(); }

    TorvaneMeterWidget& q;
    TForm Form{nullptr};
    TReportingMeter Meter{nullptr};
    QImage Picture;
    bool PictureStale = true;
    bool DragMovesNeedle = true;
    int GlideDuration = 0;
    TNeedleGlide Glide;
    bool Gliding = false;
    bool WritingGlide = false;
    double GlideWritten = 0;  // the meter's value after the glide's last write
    // Declared after the meter: it stops before the meter goes.
    std::unique_ptr<TGlideAnimation> Animation;

private:
    // The values last reported, one per property with a change signal of the meter's.
    struct TReported {
        double Minimum, Maximum, ThresholdLow, ThresholdHigh, Value, ValueSec;
        TMeterLayout Layout;
        std::string Caption;
        bool Logarithmic;
        bool Antialiased;
        bool ReadoutVisible;
        std::string ReadoutFormat;
    };
    TReported Read() const;
    template <class T, class Emit>
    void Report(T& reported, const T& now, Emit emitChange);

    TReported Reported;
};

namespace {

// A stored value that is not a number (a stored description can bring one in) is the
// same as another one: it changed nothing.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

}  // namespace

TorvaneMeterWidgetPrivate::TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget) : q(widget)
{
    Meter.SetParent(&Form);
    // Qt programs expect smooth drawing; the classic sharp pixels are one write away.
    Meter.SetAntialiased(true);
    Reported = Read();
    Animation = std::make_unique<TGlideAnimation>([this](int ms) { GlideFrame(ms); }, &q);
}

TorvaneMeterWidgetPrivate::TReported TorvaneMeterWidgetPrivate::Read() const
{
    return {Meter.MeterMinValue(),
            Meter.MeterMaxValue(),
            Meter.ThresholdLow(),
            Meter.ThresholdHigh(),
            Value(),
            Meter.ValueSec(),
            Meter.MeterLayout(),
            Meter.Caption(),
            Meter.Logarithmic(),
            Meter.Antialiased(),
            Meter.Readout().Visible(),
            Meter.Readout().Format()};
}

template <class T, class Emit>
void TorvaneMeterWidgetPrivate::Report(T& reported, const T& now, Emit emitChange)
{
    if (Same(reported, now))
        return;
    reported = now;
    emitChange(now);
}

// Every effective write of the meter repaints it, and this runs after each repaint (and
// after each write through the widget). A property is compared with the meter when its
// turn comes, and the record is updated before its signal leaves: a slot that writes the
// meter again gets its own signals from the repaint that write makes, and the rest of
// this round then finds nothing new for the properties that slot changed.
void TorvaneMeterWidgetPrivate::ReportChanges()
{
    TorvaneMeterWidget* w = &q;
    Report(Reported.Minimum, Meter.MeterMinValue(), [w](double v) { Q_EMIT w->minimumChanged(v); });
    Report(Reported.Maximum, Meter.MeterMaxValue(), [w](double v) { Q_EMIT w->maximumChanged(v); });
    Report(Reported.ThresholdLow, Meter.ThresholdLow(), [w](double v) { Q_EMIT w->thresholdLowChanged(v); });
    Report(Reported.ThresholdHigh, Meter.ThresholdHigh(), [w](double v) { Q_EMIT w->thresholdHighChanged(v); });
    Report(Reported.Value, Value(), [w](double v) { Q_EMIT w->valueChanged(v); });
    Report(Reported.ValueSec, Meter.ValueSec(), [w](double v) { Q_EMIT w->secondaryValueChanged(v); });
    Report(Reported.Layout, Meter.MeterLayout(),
           [w](TMeterLayout v) { Q_EMIT w->meterLayoutChanged(static_cast<TorvaneMeterWidget::Layout>(v)); });
    Report(Reported.Caption, Meter.Caption(),
           [w](const std::string& v) { Q_EMIT w->captionChanged(QString::fromStdString(v)); });
    Report(Reported.Logarithmic, Meter.Logarithmic(), [w](bool v) { Q_EMIT w->logarithmicChanged(v); });
    Report(Reported.Antialiased, Meter.Antialiased(), [w](bool v) { Q_EMIT w->antialiasedChanged(v); });
    Report(Reported.ReadoutVisible, Meter.Readout().Visible(), [w](bool v) { Q_EMIT w->readoutVisibleChanged(v); });
    Report(Reported.ReadoutFormat, Meter.Readout().Format(),
           [w](const std::string& v) { Q_EMIT w->readoutFormatChanged(QString::fromStdString(v)); });
}

TorvaneMeterWidget::TorvaneMeterWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TorvaneMeterWidgetPrivate>(*this))
{
    setMouseTracking(true);
    TMeter& m = d->Meter;
    d->Meter.OnPainted = [this] {
        if (d->GlideOvertaken())
            d->StopGlide();
        d->MeterPainted();
        d->ReportChanges();
    };
    m.OnOverFlow = [this](TObject*) { Q_EMIT overflow(); };
    m.OnNormalRange = [this](TObject*) { Q_EMIT normalRange(); };
    m.OnUnderFlow = [this](TObject*) { Q_EMIT underflow(); };
    m.OnMouseMoveInMeter = [this](TObject*, bool withinRange, TShiftState shift, double value) {
        d->MouseMovedInMeter(withinRange, shift, value);
    };
    d->FitMeterToWidget();
}

TorvaneMeterWidget::~TorvaneMeterWidget()
{
    // No signal may leave a widget that is going away.
    d->Animation.reset();
    d->Meter.OnPainted = nullptr;
    d->Meter.OnOverFlow = nullptr;
    d->Meter.OnNormalRange = nullptr;
    d->Meter.OnUnderFlow = nullptr;
    d->Meter.OnMouseMoveInMeter = nullptr;
}

TMeter& TorvaneMeterWidget::meter() { return d->Meter; }
const TMeter& TorvaneMeterWidget::meter() const { return d->Meter; }

// A write through the widget reports its changes also when the meter does not repaint
// (the secondary value while its needle is hidden).
double TorvaneMeterWidget::value() const { return d->Value(); }
void TorvaneMeterWidget::setValue(double value)
{
    TMeter& m = meter();
    if (std::isnan(value)) {
        m.SetValue(value);  // which the meter ignores; a glide under way goes on
        d->ReportChanges();
        return;
    }
    const double target = std::min(std::max(value, m.MeterMinValue()), m.MeterMaxValue());
    const bool glide =
        d->GlideDuration > 0 && std::isfinite(value) && std::isfinite(m.Value()) && (d->Gliding || target != m.Value());
    if (!glide) {
        d->StopGlide();
        m.SetValue(value);
    } else if (!d->Gliding || target != d->Glide.Target()) {
        d->StartGlide(target);
    }
    d->ReportChanges();
}
double TorvaneMeterWidget::secondaryValue() const { return meter().ValueSec(); }
void TorvaneMeterWidget::setSecondaryValue(double value)
{
    meter().SetValueSec(value);
    d->ReportChanges();
}
double TorvaneMeterWidget::minimum() const { return meter().MeterMinValue(); }
void TorvaneMeterWidget::setMinimum(double value)
{
    meter().SetMeterMinValue(value);
    d->ReportChanges();
}
double TorvaneMeterWidget::maximum() const { return meter().MeterMaxValue(); }
void TorvaneMeterWidget::setMaximum(double value)
{
    meter().SetMeterMaxValue(value);
    d->ReportChanges();
}
double TorvaneMeterWidget::thresholdLow() const { return meter().ThresholdLow(); }
void TorvaneMeterWidget::setThresholdLow(double value)
{
    meter().SetThresholdLow(value);
    d->ReportChanges();
}
double TorvaneMeterWidget::thresholdHigh() const { return meter().ThresholdHigh(); }
void TorvaneMeterWidget::setThresholdHigh(double value)
{
    meter().SetThresholdHigh(value);
    d->ReportChanges();
}
TorvaneMeterWidget::Layout TorvaneMeterWidget::meterLayout() const
{
    return static_cast<Layout>(meter().MeterLayout());
}
void TorvaneMeterWidget::setMeterLayout(Layout value)
{
    meter().SetMeterLayout(static_cast<TMeterLayout>(value));
    d->ReportChanges();
}
QString TorvaneMeterWidget::caption() const { return QString::fromStdString(meter().Caption()); }
void TorvaneMeterWidget::setCaption(const QString& value)
{
    meter().SetCaption(value.toStdString());
    d->ReportChanges();
}
bool TorvaneMeterWidget::logarithmic() const { return meter().Logarithmic(); }
void TorvaneMeterWidget::setLogarithmic(bool value)
{
    meter().SetLogarithmic(value);
    d->ReportChanges();
}
bool TorvaneMeterWidget::antialiased() const { return meter().Antialiased(); }
void TorvaneMeterWidget::setAntialiased(bool value)
{
    meter().SetAntialiased(value);
    d->ReportChanges();
}
bool TorvaneMeterWidget::dragMovesNeedle() const { return d->DragMovesNeedle; }
void TorvaneMeterWidget::setDragMovesNeedle(bool value)
{
    if (value == d->DragMovesNeedle)
        return;
    d->DragMovesNeedle = value;
    Q_EMIT dragMovesNeedleChanged(value);
}

int TorvaneMeterWidget::glideDuration() const { return d->GlideDuration; }
void TorvaneMeterWidget::setGlideDuration(int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    if (milliseconds == d->GlideDuration)
        return;
    d->GlideDuration = milliseconds;
    Q_EMIT glideDurationChanged(milliseconds);
}

bool TorvaneMeterWidget::readoutVisible() const { return meter().Readout().Visible(); }
void TorvaneMeterWidget::setReadoutVisible(bool value)
{
    meter().Readout().SetVisible(value);
    d->ReportChanges();
}
QString TorvaneMeterWidget::readoutFormat() const { return QString::fromStdString(meter().Readout().Format()); }
// A slot has no caller to hand an exception to: a refused format is a warning.
void TorvaneMeterWidget::setReadoutFormat(const QString& value)
{
    try {
        meter().Readout().SetFormat(value.toStdString());
    } catch (const EReadoutFormatError& error) {
        WarnOf(error);
    }
    d->ReportChanges();
}

QPoint TorvaneMeterWidget::meterPointAt(QPointF widgetPos) const
{
    return MeterPictureFor(size(), devicePixelRatioF()).MeterPoint(widgetPos);
}

QSize TorvaneMeterWidget::sizeHint() const { return QSize(297, 209); }
QSize TorvaneMeterWidget::minimumSizeHint() const { return QSize(48, 48); }

// The meter and its form take the picture's scale and the size whose device pixels cover
// the widget's; a new size or scale recomputes the dial and draws the whole form again.
void TorvaneMeterWidgetPrivate::FitMeterToWidget()
{
    const TMeterPicture picture = MeterPictureFor(q.size(), q.devicePixelRatioF());
    const QSize size = picture.MeterSize;
    if (size.width() == Meter.Width() && size.height() == Meter.Height() && Form.Scale() == picture.Scale &&
        !Form.Surface()->Empty())
        return;
    Form.SetScale(picture.Scale);
    Form.SetBounds(0, 0, size.width(), size.height());
    Meter.SetBounds(0, 0, size.width(), size.height());
    Form.PaintAll();
    MeterPainted();
}

void TorvaneMeterWidgetPrivate::MeterPainted()
{
    PictureStale = true;
    q.update();
}

void TorvaneMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        d->FitMeterToWidget();
    } catch (const std::exception& error) {
        WarnOf(error);
    }
}

// A window moved to a screen of another density gets ScreenChangeInternal (Qt 6.6 and
// later also DevicePixelRatioChange): the meter is drawn again at the new ratio.
bool TorvaneMeterWidget::event(QEvent* event)
{
    bool ratioMayHaveChanged = event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    ratioMayHaveChanged = ratioMayHaveChanged || event->type() == QEvent::DevicePixelRatioChange;
#endif
    if (ratioMayHaveChanged) {
        try {
            d->FitMeterToWidget();
        } catch (const std::exception& error) {
            WarnOf(error);
        }
    }
    return QWidget::event(event);
}

void TorvaneMeterWidget::paintEvent(QPaintEvent*)
{
    try {
        d->FitMeterToWidget();  // a ratio that changed without an event is caught here
        const TBitmap& surface = *d->Form.Surface();
        if (d->PictureStale || d->Picture.size() != QSize(surface.Width(), surface.Height())) {
            d->Picture = ToImage(surface);
            d->PictureStale = false;
        }
    } catch (const std::exception& error) {
        WarnOf(error);
        return;
    }
    // The picture carries the widget's own ratio, so it lands on device pixels one to
    // one; what lies beyond the widget's device pixels is clipped.
    d->Picture.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), d->Picture);
}

void TorvaneMeterWidget::mouseMoveEvent(QMouseEvent* event) { d->ForwardMouse(event, WM_MOUSEMOVE); }

void TorvaneMeterWidget::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: d->ForwardMouse(event, WM_LBUTTONDOWN); break;
    case Qt::RightButton: d->ForwardMouse(event, WM_RBUTTONDOWN); break;
    case Qt::MiddleButton: d->ForwardMouse(event, WM_MBUTTONDOWN); break;
    default: QWidget::mousePressEvent(event); break;
    }
}

void TorvaneMeterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: d->ForwardMouse(event, WM_LBUTTONUP); break;
    case Qt::RightButton: d->ForwardMouse(event, WM_RBUTTONUP); break;
    case Qt::MiddleButton: d->ForwardMouse(event, WM_MBUTTONUP); break;
    default: QWidget::mouseReleaseEvent(event); break;
    }
}

// Qt keeps sending the moves of a drag that started on the widget wherever the pointer
// goes, which is the capture the meter expects.
void TorvaneMeterWidgetPrivate::ForwardMouse(QMouseEvent* event, std::uint32_t msg)
{
    const QPoint at = q.meterPointAt(event->position());
    TWMMouse message;
    message.Msg = msg;
    message.Keys = MouseKeys(event->buttons(), event->modifiers());
    message.XPos = ToMessageCoordinate(at.x());
    message.YPos = ToMessageCoordinate(at.y());
    try {
        Meter.Perform(message);
    } catch (const std::exception& error) {
        WarnOf(error);
    }
    event->accept();
}

void TorvaneMeterWidgetPrivate::MouseMovedInMeter(bool withinRange, TShiftState shift, double value)
{
    Q_EMIT q.mouseMoveInMeter(withinRange, value, ButtonsOf(shift), ModifiersOf(shift));
    if (DragMovesNeedle && withinRange && shift.Contains(ssRight))
        Meter.SetValue(value);
}

// A glide counts time from 0 at its start; a new target starts a new one from where the
// needle stands, which is the value the glide wrote last.
void TorvaneMeterWidgetPrivate::StartGlide(double target)
{
    Animation->stop();
    Glide.SetDuration(GlideDuration);
    Glide.Start(Meter.Value(), target, 0, Meter.Logarithmic());
    Gliding = true;
    GlideWritten = Meter.Value();
    Animation->Length = GlideDuration;
    Animation->start();
}

// The last frame (Qt's animation time stops at the duration) ends the glide before its
// write, so that value() already reads the meter when that write's repaint reports the
// changes.
void TorvaneMeterWidgetPrivate::GlideFrame(int ms)
{
    if (!Gliding)
        return;
    if (Glide.Finished(ms))
        Gliding = false;
    const double value = Glide.ValueAt(ms);
    WritingGlide = true;
    try {
        Meter.SetValue(value);
    } catch (const std::exception& error) {
        WarnOf(error);
    }
    WritingGlide = false;
    // A slot of a limit signal may have written the meter during this write.
    if (!Same(Meter.Value(), std::min(std::max(value, Meter.MeterMinValue()), Meter.MeterMaxValue())))
        StopGlide();
    GlideWritten = Meter.Value();
    ReportChanges();
}

void TorvaneMeterWidgetPrivate::StopGlide()
{
    Gliding = false;
    Animation->stop();
}

bool TorvaneMeterWidgetPrivate::GlideOvertaken() const
{
    return Gliding && !WritingGlide && !Same(Meter.Value(), GlideWritten);
}

}  // namespace torvane
