#include "torvane/qt/meter_widget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <functional>

#include "torvane/host/controls/forms.h"
#include "torvane/host/controls/messages.h"
#include "torvane/host/controls/shift_state.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/qt/meter_picture.h"

namespace torvane {

namespace {

// The meter reports each of its repaints, so that the widget shows a new picture exactly
// when there is one.
class TReportingMeter final : public TMeter {
public:
    using TMeter::TMeter;
    std::function<void()> OnPainted;

    void Paint() override
    {
        TMeter::Paint();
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

} // namespace

// The meter on an off-screen form of exactly its size, at the form's (0, 0): the form's
// surface holds the meter's last picture.
class TorvaneMeterWidget::THost {
public:
    THost() { Meter.SetParent(&Form); }

    TForm Form{nullptr};
    TReportingMeter Meter{nullptr};
};

TorvaneMeterWidget::TorvaneMeterWidget(QWidget* parent) : QWidget(parent), FHost(std::make_unique<THost>())
{
    setMouseTracking(true);
    TMeter& m = FHost->Meter;
    FHost->Meter.OnPainted = [this] { MeterPainted(); };
    m.OnOverFlow = [this](TObject*) { emit overflow(); };
    m.OnNormalRange = [this](TObject*) { emit normalRange(); };
    m.OnUnderFlow = [this](TObject*) { emit underflow(); };
    m.OnMouseMoveInMeter = [this](TObject*, bool withinRange, TShiftState shift, double value) {
        MouseMovedInMeter(withinRange, shift, value);
    };
    FitMeterToWidget();
}

TorvaneMeterWidget::~TorvaneMeterWidget()
{
    // No signal may leave a widget that is going away.
    FHost->Meter.OnPainted = nullptr;
    FHost->Meter.OnOverFlow = nullptr;
    FHost->Meter.OnNormalRange = nullptr;
    FHost->Meter.OnUnderFlow = nullptr;
    FHost->Meter.OnMouseMoveInMeter = nullptr;
}

TMeter& TorvaneMeterWidget::meter() { return FHost->Meter; }
const TMeter& TorvaneMeterWidget::meter() const { return FHost->Meter; }

double TorvaneMeterWidget::value() const { return meter().Value(); }
void TorvaneMeterWidget::setValue(double value) { meter().SetValue(value); }
double TorvaneMeterWidget::secondaryValue() const { return meter().ValueSec(); }
void TorvaneMeterWidget::setSecondaryValue(double value) { meter().SetValueSec(value); }
double TorvaneMeterWidget::minimum() const { return meter().MeterMinValue(); }
void TorvaneMeterWidget::setMinimum(double value) { meter().SetMeterMinValue(value); }
double TorvaneMeterWidget::maximum() const { return meter().MeterMaxValue(); }
void TorvaneMeterWidget::setMaximum(double value) { meter().SetMeterMaxValue(value); }
double TorvaneMeterWidget::thresholdLow() const { return meter().ThresholdLow(); }
void TorvaneMeterWidget::setThresholdLow(double value) { meter().SetThresholdLow(value); }
double TorvaneMeterWidget::thresholdHigh() const { return meter().ThresholdHigh(); }
void TorvaneMeterWidget::setThresholdHigh(double value) { meter().SetThresholdHigh(value); }
TorvaneMeterWidget::Layout TorvaneMeterWidget::meterLayout() const { return static_cast<Layout>(meter().MeterLayout()); }
void TorvaneMeterWidget::setMeterLayout(Layout value) { meter().SetMeterLayout(static_cast<TMeterLayout>(value)); }
QString TorvaneMeterWidget::caption() const { return QString::fromStdString(meter().Caption()); }
void TorvaneMeterWidget::setCaption(const QString& value) { meter().SetCaption(value.toStdString()); }
bool TorvaneMeterWidget::logarithmic() const { return meter().Logarithmic(); }
void TorvaneMeterWidget::setLogarithmic(bool value) { meter().SetLogarithmic(value); }
bool TorvaneMeterWidget::dragMovesNeedle() const { return FDragMovesNeedle; }
void TorvaneMeterWidget::setDragMovesNeedle(bool value) { FDragMovesNeedle = value; }

QPoint TorvaneMeterWidget::meterPointAt(QPointF widgetPos) const
{
    return MeterPictureFor(size(), devicePixelRatioF()).MeterPoint(widgetPos);
}

QSize TorvaneMeterWidget::sizeHint() const { return QSize(297, 209); }
QSize TorvaneMeterWidget::minimumSizeHint() const { return QSize(48, 48); }

// The meter and its form take the size that the widget's device pixels hold at the
// picture's factor; a new size recomputes the dial and draws the whole form again.
void TorvaneMeterWidget::FitMeterToWidget()
{
    const QSize size = MeterPictureFor(this->size(), devicePixelRatioF()).MeterSize;
    TMeter& m = FHost->Meter;
    if (size.width() == m.Width() && size.height() == m.Height() && !FHost->Form.Surface()->Empty())
        return;
    FHost->Form.SetBounds(0, 0, size.width(), size.height());
    m.SetBounds(0, 0, size.width(), size.height());
    FHost->Form.PaintAll();
    MeterPainted();
}

void TorvaneMeterWidget::MeterPainted()
{
    FPictureStale = true;
    update();
}

void TorvaneMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        FitMeterToWidget();
    } catch (const std::exception& error) {
        WarnOf(error);
    }
}

void TorvaneMeterWidget::paintEvent(QPaintEvent*)
{
    const TMeterPicture picture = MeterPictureFor(size(), devicePixelRatioF());
    try {
        FitMeterToWidget(); // the ratio changes when the window moves to another screen
        if (FPictureStale || FPicture.width() != picture.MeterSize.width() * picture.Factor) {
            TBitmap zoomed;
            ZoomBitmap(*FHost->Form.Surface(), picture.Factor, zoomed);
            FPicture = ToImage(zoomed);
            FPictureStale = false;
        }
    } catch (const std::exception& error) {
        WarnOf(error);
        return;
    }
    // The picture has the screen's own ratio, so it lands on device pixels one to one.
    FPicture.setDevicePixelRatio(picture.Ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(picture.DeviceOffset) / picture.Ratio, FPicture);
}

void TorvaneMeterWidget::mouseMoveEvent(QMouseEvent* event) { ForwardMouse(event, WM_MOUSEMOVE); }

void TorvaneMeterWidget::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: ForwardMouse(event, WM_LBUTTONDOWN); break;
    case Qt::RightButton: ForwardMouse(event, WM_RBUTTONDOWN); break;
    case Qt::MiddleButton: ForwardMouse(event, WM_MBUTTONDOWN); break;
    default: QWidget::mousePressEvent(event); break;
    }
}

void TorvaneMeterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: ForwardMouse(event, WM_LBUTTONUP); break;
    case Qt::RightButton: ForwardMouse(event, WM_RBUTTONUP); break;
    case Qt::MiddleButton: ForwardMouse(event, WM_MBUTTONUP); break;
    default: QWidget::mouseReleaseEvent(event); break;
    }
}

// Qt keeps sending the moves of a drag that started on the widget wherever the pointer
// goes, which is the capture the meter expects.
void TorvaneMeterWidget::ForwardMouse(QMouseEvent* event, std::uint32_t msg)
{
    const QPoint at = meterPointAt(event->position());
    TWMMouse message;
    message.Msg = msg;
    message.Keys = MouseKeys(event->buttons(), event->modifiers());
    message.XPos = ToMessageCoordinate(at.x());
    message.YPos = ToMessageCoordinate(at.y());
    try {
        FHost->Meter.Perform(message);
    } catch (const std::exception& error) {
        WarnOf(error);
    }
    event->accept();
}

void TorvaneMeterWidget::MouseMovedInMeter(bool withinRange, TShiftState shift, double value)
{
    emit mouseMoveInMeter(withinRange, value, ButtonsOf(shift), ModifiersOf(shift));
    if (FDragMovesNeedle && withinRange && shift.Contains(ssRight))
        FHost->Meter.SetValue(value);
}

}  // namespace torvane
