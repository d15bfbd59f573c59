#include "torvane/qt/meter_widget.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/glide/meter_glider.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/qt/meter_picture.h"

namespace torvane {

namespace {

// One row of the renderer's 32-bit pixels (B, G, R, 0 in memory) made opaque for Qt.
// The two rows never overlap, which lets the compiler copy many pixels at a time.
void CopyOpaqueRow(const std::uint32_t* __restrict source, QRgb* __restrict target, int width)
{
    for (int x = 0; x < width; ++x)
        target[x] = source[x] | 0xFF000000u;
}

// The renderer's pixels into `image`, an opaque Qt image kept from paint to paint.
void CopyToImage(const TBitmap& pixels, QImage& image)
{
    const QSize size(pixels.Width(), pixels.Height());
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return;
    uchar* rows = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < size.height(); ++y)
        CopyOpaqueRow(reinterpret_cast<const std::uint32_t*>(pixels.ScanLine(y)),
                      reinterpret_cast<QRgb*>(rows + y * stride), size.width());
}

void WarnOf(const std::exception& error) { qWarning("TorvaneMeterWidget: %s", error.what()); }

// The frame tick of a glide: Qt's animation timer calls updateCurrentTime once per
// animation frame with the milliseconds since start, up to the duration, where it stops.
class TGlideTick final : public QAbstractAnimation {
public:
    TGlideTick(std::function<void(int)> frame, QObject* parent) : QAbstractAnimation(parent), FFrame(std::move(frame))
    {
    }
    int duration() const override { return Length; }
    int Length = 0;

protected:
    void updateCurrentTime(int currentTime) override { FFrame(currentTime); }

private:
    std::function<void(int)> FFrame;
};

// A stored value that is not a number (a stored description can bring one in) is the
// same as another one: it changed nothing.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

const TMeterAspects kValueAspects{maValue, maValueSec, maLimits};

}  // namespace

// The widget's layouts are the model's, in its order.
static_assert(TorvaneMeterWidget::Circ90 == int{mlCirc90} && TorvaneMeterWidget::Circ120 == int{mlCirc120} &&
              TorvaneMeterWidget::Circ180 == int{mlCirc180} && TorvaneMeterWidget::Circ270 == int{mlCirc270} &&
              TorvaneMeterWidget::Circ300 == int{mlCirc300} && TorvaneMeterWidget::Circ360 == int{mlCirc360});

// The widget's state: the model, its renderer and the surface it draws on (the picture
// at the device scale, whose pixels the widget shows), the glider and its tick, and the
// property values as the change signals last reported them.
class TorvaneMeterWidgetPrivate {
public:
    explicit TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget);
    ~TorvaneMeterWidgetPrivate();

    void ModelChanged(TMeterAspects changed);
    // Sizes the model and the surface for the widget's size and ratio; true when they changed.
    bool FitModelToWidget();
    // Draws what changed since the last paint onto the surface.
    void PaintSurface();
    void MouseMoved(QMouseEvent* event);
    void SetValue(double value);
    void GlideFrame(int ms);
    double Value() const { return Glider.Gliding() ? Glider.Target() : Model.Value(); }
    TMeterPaintHooks Hooks() const
    {
        return {nullptr, &q.OnBeforeDrawScaleLabel, &q.OnBeforeDrawNeedle, &q.OnMeterRendered, nullptr};
    }

    // Raises the change signal of each property among `aspects` whose value differs from
    // the one last reported.
    void ReportChanges(TMeterAspects aspects);

    TorvaneMeterWidget& q;
    TMeterModel Model;
    TMeterRenderer Renderer;
    TBitmap Surface;
    QSize SurfaceMeterSize{-1, -1};  // the model's size the surface was made for
    bool SurfaceStale = true;        // the model changed since the surface was drawn
    bool FaceStale = true;           // ... in more than the values and lamps
    bool Fitting = false;            // the model is being sized: the paint under way shows it
    QImage Picture;
    bool PictureStale = true;
    bool DragMovesNeedle = true;
    int FrameMs = 0;  // the glide's clock: the tick's time of the frame under way
    TMeterGlider Glider;
    std::unique_ptr<TGlideTick> Tick;

private:
    // The values last reported, one per property with a change signal of the model's.
    struct TReported {
        double Minimum, Maximum, ThresholdLow, ThresholdHigh, Value, ValueSec;
        TMeterLayout Layout;
        std::string Caption;
        bool Logarithmic;
        bool Antialiased;
        bool ReadoutVisible;
        std::string ReadoutFormat;
        TNeedleShape NeedleShape;
        std::string NeedlePath;
    };
    TReported Read() const;
    template <class T, class Emit>
    void Report(T& reported, const T& now, Emit emitChange);

    TReported Reported;
    int Listener = 0;
};

// The glider listens to the model before the widget does: when the widget hears of a
// write that took the needle over, the glide has already ended.
TorvaneMeterWidgetPrivate::TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget)
    : q(widget), Glider(Model, [this] { return static_cast<std::int64_t>(FrameMs); })
{
    // Qt programs expect smooth drawing; the classic sharp pixels are one write away.
    Model.SetAntialiased(true);
    Reported = Read();
    Tick = std::make_unique<TGlideTick>([this](int ms) { GlideFrame(ms); }, &q);
    Model.OnOverFlow = [this](TObject*) { Q_EMIT q.overflow(); };
    Model.OnNormalRange = [this](TObject*) { Q_EMIT q.normalRange(); };
    Model.OnUnderFlow = [this](TObject*) { Q_EMIT q.underflow(); };
    Listener = Model.AddListener([this](TMeterAspects changed) { ModelChanged(changed); });
}

// No signal may leave a widget that is going away.
TorvaneMeterWidgetPrivate::~TorvaneMeterWidgetPrivate()
{
    Tick.reset();
    Model.RemoveListener(Listener);
    Model.OnOverFlow = nullptr;
    Model.OnNormalRange = nullptr;
    Model.OnUnderFlow = nullptr;
}

TorvaneMeterWidgetPrivate::TReported TorvaneMeterWidgetPrivate::Read() const
{
    return {Model.MeterMinValue(),
            Model.MeterMaxValue(),
            Model.ThresholdLow(),
            Model.ThresholdHigh(),
            Value(),
            Model.ValueSec(),
            Model.MeterLayout(),
            Model.Caption(),
            Model.Logarithmic(),
            Model.Antialiased(),
            Model.Readout().Visible(),
            Model.Readout().Format(),
            Model.NeedleLayout().Shape(),
            Model.NeedleLayout().Path()};
}

template <class T, class Emit>
void TorvaneMeterWidgetPrivate::Report(T& reported, const T& now, Emit emitChange)
{
    if (Same(reported, now))
        return;
    reported = now;
    emitChange(now);
}

// A property is compared with the model when its turn comes, and the record is updated
// before its signal leaves: a slot that writes the model again gets its own signals from
// that write's report, and the rest of this round then finds nothing new for the
// properties that slot changed. A write that stores what was there (a value clamped to
// the bound it already had) is reported by the model but changes no property here.
void TorvaneMeterWidgetPrivate::ReportChanges(TMeterAspects aspects)
{
    TorvaneMeterWidget* w = &q;
    if (aspects.Contains(maRange)) {
        Report(Reported.Minimum, Model.MeterMinValue(), [w](double v) { Q_EMIT w->minimumChanged(v); });
        Report(Reported.Maximum, Model.MeterMaxValue(), [w](double v) { Q_EMIT w->maximumChanged(v); });
        Report(Reported.ThresholdLow, Model.ThresholdLow(), [w](double v) { Q_EMIT w->thresholdLowChanged(v); });
        Report(Reported.ThresholdHigh, Model.ThresholdHigh(), [w](double v) { Q_EMIT w->thresholdHighChanged(v); });
    }
    if (aspects.Contains(maValue))
        Report(Reported.Value, Value(), [w](double v) { Q_EMIT w->valueChanged(v); });
    if (aspects.Contains(maValueSec))
        Report(Reported.ValueSec, Model.ValueSec(), [w](double v) { Q_EMIT w->secondaryValueChanged(v); });
    if (aspects.Contains(maGeometry))
        Report(Reported.Layout, Model.MeterLayout(),
               [w](TMeterLayout v) { Q_EMIT w->meterLayoutChanged(static_cast<TorvaneMeterWidget::Layout>(v)); });
    if (aspects.Contains(maFace))
        Report(Reported.Caption, Model.Caption(),
               [w](const std::string& v) { Q_EMIT w->captionChanged(QString::fromStdString(v)); });
    if (aspects.Contains(maRange))
        Report(Reported.Logarithmic, Model.Logarithmic(), [w](bool v) { Q_EMIT w->logarithmicChanged(v); });
    if (aspects.Contains(maLook))
        Report(Reported.Antialiased, Model.Antialiased(), [w](bool v) { Q_EMIT w->antialiasedChanged(v); });
    if (aspects.Contains(maReadout)) {
        Report(Reported.ReadoutVisible, Model.Readout().Visible(), [w](bool v) { Q_EMIT w->readoutVisibleChanged(v); });
        Report(Reported.ReadoutFormat, Model.Readout().Format(),
               [w](const std::string& v) { Q_EMIT w->readoutFormatChanged(QString::fromStdString(v)); });
    }
    if (aspects.Contains(maNeedle)) {
        Report(Reported.NeedleShape, Model.NeedleLayout().Shape(),
               [w](TNeedleShape v) { Q_EMIT w->needleShapeChanged(static_cast<TorvaneMeterWidget::NeedleShape>(v)); });
        Report(Reported.NeedlePath, Model.NeedleLayout().Path(),
               [w](const std::string& v) { Q_EMIT w->needlePathChanged(QString::fromStdString(v)); });
    }
}

// Every change the model reports is shown at the next paint, except a write of the
// secondary value while its needle is hidden (which shows nothing). A write that ended
// a glide (the glider heard it first) stops the glide's tick.
void TorvaneMeterWidgetPrivate::ModelChanged(TMeterAspects changed)
{
    if (!Glider.Gliding() && Tick->state() != QAbstractAnimation::Stopped)
        Tick->stop();
    const bool hiddenValueSec =
        (changed - kValueAspects).Empty() && !changed.Contains(maValue) && !Model.NeedleLayoutSec().Visible();
    if (!hiddenValueSec) {
        SurfaceStale = true;
        FaceStale = FaceStale || !(changed - kValueAspects).Empty();
        if (!Fitting)
            q.update();
    }
    ReportChanges(changed);
}

TorvaneMeterWidget::TorvaneMeterWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TorvaneMeterWidgetPrivate>(*this))
{
    setMouseTracking(true);
    d->FitModelToWidget();
}

TorvaneMeterWidget::~TorvaneMeterWidget() = default;

TMeterModel& TorvaneMeterWidget::meter() { return d->Model; }
const TMeterModel& TorvaneMeterWidget::meter() const { return d->Model; }

double TorvaneMeterWidget::value() const { return d->Value(); }
void TorvaneMeterWidget::setValue(double value) { d->SetValue(value); }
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
TorvaneMeterWidget::Layout TorvaneMeterWidget::meterLayout() const
{
    return static_cast<Layout>(meter().MeterLayout());
}
void TorvaneMeterWidget::setMeterLayout(Layout value) { meter().SetMeterLayout(static_cast<TMeterLayout>(value)); }
QString TorvaneMeterWidget::caption() const { return QString::fromStdString(meter().Caption()); }
void TorvaneMeterWidget::setCaption(const QString& value) { meter().SetCaption(value.toStdString()); }
bool TorvaneMeterWidget::logarithmic() const { return meter().Logarithmic(); }
void TorvaneMeterWidget::setLogarithmic(bool value) { meter().SetLogarithmic(value); }
bool TorvaneMeterWidget::antialiased() const { return meter().Antialiased(); }
void TorvaneMeterWidget::setAntialiased(bool value) { meter().SetAntialiased(value); }
bool TorvaneMeterWidget::dragMovesNeedle() const { return d->DragMovesNeedle; }
void TorvaneMeterWidget::setDragMovesNeedle(bool value)
{
    if (value == d->DragMovesNeedle)
        return;
    d->DragMovesNeedle = value;
    Q_EMIT dragMovesNeedleChanged(value);
}

int TorvaneMeterWidget::glideDuration() const { return static_cast<int>(d->Glider.Duration()); }
void TorvaneMeterWidget::setGlideDuration(int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    if (milliseconds == d->Glider.Duration())
        return;
    d->Glider.SetDuration(milliseconds);
    Q_EMIT glideDurationChanged(milliseconds);
}

bool TorvaneMeterWidget::readoutVisible() const { return meter().Readout().Visible(); }
void TorvaneMeterWidget::setReadoutVisible(bool value) { meter().Readout().SetVisible(value); }
QString TorvaneMeterWidget::readoutFormat() const { return QString::fromStdString(meter().Readout().Format()); }
// A slot has no caller to hand an exception to: a refused format is a warning.
void TorvaneMeterWidget::setReadoutFormat(const QString& value)
{
    try {
        meter().Readout().SetFormat(value.toStdString());
    } catch (const EReadoutFormatError& error) {
        WarnOf(error);
    }
}

TorvaneMeterWidget::NeedleShape TorvaneMeterWidget::needleShape() const
{
    return static_cast<NeedleShape>(meter().NeedleLayout().Shape());
}
void TorvaneMeterWidget::setNeedleShape(NeedleShape value)
{
    meter().NeedleLayout().SetShape(static_cast<TNeedleShape>(value));
}
QString TorvaneMeterWidget::needlePath() const { return QString::fromStdString(meter().NeedleLayout().Path()); }
void TorvaneMeterWidget::setNeedlePath(const QString& value)
{
    try {
        meter().NeedleLayout().SetPath(value.toStdString());
    } catch (const ENeedlePath& error) {
        WarnOf(error);
    }
}

QPoint TorvaneMeterWidget::meterPointAt(QPointF widgetPos) const
{
    return MeterPictureFor(size(), devicePixelRatioF()).MeterPoint(widgetPos);
}

QSize TorvaneMeterWidget::sizeHint() const { return QSize(297, 209); }
QSize TorvaneMeterWidget::minimumSizeHint() const { return QSize(48, 48); }

// A glide counts time from 0 at its start, on the tick started with it; a new target
// starts a new one from where the needle stands. setValue's own report is the target's:
// the model hears nothing of a glide until its first frame.
void TorvaneMeterWidgetPrivate::SetValue(double value)
{
    const bool wasGliding = Glider.Gliding();
    const double target = Glider.Target();
    FrameMs = 0;
    try {
        Glider.MoveTo(value);
    } catch (const std::exception& error) {
        WarnOf(error);
    }
    if (Glider.Gliding() && (!wasGliding || Glider.Target() != target)) {
        Tick->stop();
        Tick->Length = static_cast<int>(Glider.Duration());
        Tick->start();
    } else if (!Glider.Gliding()) {
        Tick->stop();
    }
    ReportChanges({maValue});
}

// The last frame (Qt's animation time stops at the duration) ends the glide before its
// write, so that value() already reads the model when that write is reported.
void TorvaneMeterWidgetPrivate::GlideFrame(int ms)
{
    if (!Glider.Gliding())
        return;
    FrameMs = ms;
    try {
        if (!Glider.Step())
            Tick->stop();
    } catch (const std::exception& error) {
        WarnOf(error);
    }
    ReportChanges({maValue});
}

// The model and its surface take the picture's scale and the size whose device pixels
// cover the widget's; a new size or scale recomputes the dial and draws everything again.
bool TorvaneMeterWidgetPrivate::FitModelToWidget()
{
    const TMeterPicture picture = MeterPictureFor(q.size(), q.devicePixelRatioF());
    const QSize size = picture.MeterSize;
    if (size == SurfaceMeterSize && Surface.Scale() == picture.Scale)
        return false;
    Fitting = true;
    Model.SetSize(size.width(), size.height());
    Fitting = false;
    Surface.SetScale(picture.Scale);
    Surface.SetSize(DeviceLength(size.width(), picture.Scale), DeviceLength(size.height(), picture.Scale));
    SurfaceMeterSize = size;
    SurfaceStale = FaceStale = true;
    return true;
}

// A paint after changes of the values alone may redraw only the boxes that changed: the
// surface still shows the last picture, which nothing but the renderer draws on.
void TorvaneMeterWidgetPrivate::PaintSurface()
{
    if (!SurfaceStale)
        return;
    const bool valueChangeOnly = !FaceStale;
    SurfaceStale = FaceStale = false;
    PictureStale = true;
    Renderer.Paint(Model, Surface.Canvas(), Hooks(), {{0, 0}, valueChangeOnly});
}

void TorvaneMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        if (d->FitModelToWidget())
            update();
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
            if (d->FitModelToWidget())
                update();
        } catch (const std::exception& error) {
            WarnOf(error);
        }
    }
    return QWidget::event(event);
}

void TorvaneMeterWidget::paintEvent(QPaintEvent*)
{
    try {
        d->FitModelToWidget();  // a ratio that changed without an event is caught here
        d->PaintSurface();
        if (d->PictureStale) {
            CopyToImage(d->Surface, d->Picture);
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

void TorvaneMeterWidget::mouseMoveEvent(QMouseEvent* event) { d->MouseMoved(event); }
void TorvaneMeterWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TorvaneMeterWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Qt keeps sending the moves of a drag that started on the widget wherever the pointer
// goes: the pointer's direction from the dial centre counts there as well.
void TorvaneMeterWidgetPrivate::MouseMoved(QMouseEvent* event)
{
    const QPoint at = q.meterPointAt(event->position());
    double value = 0;
    const bool withinRange = Model.PosToMeterValue(at.x(), at.y(), value);
    Q_EMIT q.mouseMoveInMeter(withinRange, value, event->buttons(), event->modifiers());
    if (DragMovesNeedle && withinRange && event->buttons().testFlag(Qt::RightButton)) {
        try {
            Model.SetValue(value);
        } catch (const std::exception& error) {
            WarnOf(error);
        }
    }
    event->accept();
}

}  // namespace torvane
