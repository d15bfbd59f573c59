#include "torvane/qt/meter_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/device_scale.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/qt/meter_image.h"
#include "torvane/qt/meter_picture.h"
#include "torvane/qt/meter_property_report.h"
#include "torvane/qt/qt_glide.h"
#include "torvane/qt/qt_theme.h"

namespace torvane {

namespace {

void WarnOf(const std::exception& error) { qWarning("TorvaneMeterWidget: %s", error.what()); }

}  // namespace

static_assert(LayoutsAreTheModels<TorvaneMeterWidget>());
static_assert(NeedleShapesAreTheModels<TorvaneMeterWidget>());

// The widget's state: the model, its renderer and the surface it draws on (the picture
// at the device scale, whose pixels the widget shows), the glider and its tick, and the
// property values as the change signals last reported them.
class TorvaneMeterWidgetPrivate {
public:
    explicit TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget);
    ~TorvaneMeterWidgetPrivate();

    void ModelChanged(TMeterAspects changed);
    // Sizes the model and the surface for the widget's size and ratio at `windowPos` of
    // its window; true when they changed.
    bool FitModelToWidget(QPoint windowPos);
    // Where the widget sits in its window, as far as it knows before a paint.
    QPoint WindowPos() const { return q.isWindow() ? QPoint() : q.mapTo(q.window(), QPoint()); }
    // Draws what changed since the last paint onto the surface.
    void PaintSurface();
    void MouseMoved(QMouseEvent* event);
    double Value() const { return Glide.Value(); }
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
    TMeterPicture Fitted{0, 0, {}, {-1, -1}, {}};  // the picture the model and surface were made for
    bool SurfaceStale = true;                      // the model changed since the surface was drawn
    bool FaceStale = true;                         // ... in more than the values and lamps
    bool Fitting = false;                          // the model is being sized: the paint under way shows it
    QImage Picture;
    bool PictureStale = true;
    bool DragMovesNeedle = true;
    TQtGlide Glide;
    TQtTheme Theme{Model, WarnOf};

private:
    TMeterReportedProperties Reported;
    int Listener = 0;
};

// The glide listens to the model before the widget does (TQtGlide).
TorvaneMeterWidgetPrivate::TorvaneMeterWidgetPrivate(TorvaneMeterWidget& widget)
    : q(widget), Glide(
                     Model, &widget, [this] { ReportChanges({maValue}); }, WarnOf)
{
    // Qt programs expect smooth drawing; the classic sharp pixels are one write away.
    Model.SetAntialiased(true);
    Reported = TMeterReportedProperties::Of(Model, Value());
    RaiseLimitSignals(Model, q);
    Listener = Model.AddListener([this](TMeterAspects changed) { ModelChanged(changed); });
}

// No signal may leave a widget that is going away.
TorvaneMeterWidgetPrivate::~TorvaneMeterWidgetPrivate()
{
    Model.RemoveListener(Listener);
    ForgetLimitSignals(Model);
}

// The round is the Quick item's too (meter_property_report.h).
void TorvaneMeterWidgetPrivate::ReportChanges(TMeterAspects aspects)
{
    ReportMeterChanges(q, Reported, Model, Value(), aspects);
}

// Every change the model reports is shown at the next paint, except a write of the
// secondary value while its needle is hidden (which shows nothing). A write that ended
// a glide (the glider heard it first) stops the glide's tick.
void TorvaneMeterWidgetPrivate::ModelChanged(TMeterAspects changed)
{
    Glide.ModelChanged();
    if (ChangeShows(Model, changed)) {
        SurfaceStale = true;
        FaceStale = FaceStale || ChangeTouchesFace(changed);
        if (!Fitting)
            q.update();
    }
    ReportChanges(changed);
}

TorvaneMeterWidget::TorvaneMeterWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TorvaneMeterWidgetPrivate>(*this))
{
    setMouseTracking(true);
    d->FitModelToWidget({});
}

TorvaneMeterWidget::~TorvaneMeterWidget() = default;

TMeterModel& TorvaneMeterWidget::meter() { return d->Model; }
const TMeterModel& TorvaneMeterWidget::meter() const { return d->Model; }

double TorvaneMeterWidget::value() const { return d->Value(); }
void TorvaneMeterWidget::setValue(double value) { d->Glide.MoveTo(value); }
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

int TorvaneMeterWidget::glideDuration() const { return d->Glide.Duration(); }
void TorvaneMeterWidget::setGlideDuration(int milliseconds)
{
    if (d->Glide.SetDuration(milliseconds))
        Q_EMIT glideDurationChanged(d->Glide.Duration());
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

QString TorvaneMeterWidget::theme() const { return d->Theme.Name(); }
void TorvaneMeterWidget::setTheme(const QString& value)
{
    if (d->Theme.Set(value, palette()))
        Q_EMIT themeChanged(value);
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

QPoint TorvaneMeterWidget::meterPointAt(QPointF widgetPos) const { return d->Fitted.MeterPoint(widgetPos); }

QSize TorvaneMeterWidget::sizeHint() const { return QSize(297, 209); }
QSize TorvaneMeterWidget::minimumSizeHint() const { return QSize(48, 48); }

// The model and its surface take the picture's scale and the size whose device pixels
// cover the widget's; a new size or scale recomputes the dial and draws everything again.
bool TorvaneMeterWidgetPrivate::FitModelToWidget(QPoint windowPos)
{
    const TMeterPicture picture = MeterPictureFor(q.size(), q.devicePixelRatioF(), windowPos);
    const QSize size = picture.MeterSize;
    if (size == Fitted.MeterSize && picture.Scale == Fitted.Scale && picture.Phase == Fitted.Phase &&
        picture.Ratio == Fitted.Ratio && picture.DeviceSize == Fitted.DeviceSize)
        return false;
    Fitting = true;
    Model.SetSize(size.width(), size.height());
    Fitting = false;
    Surface.SetScale(picture.Scale);
    Surface.SetSize(picture.SurfaceSize().width(), picture.SurfaceSize().height());
    Fitted = picture;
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
    // The canvas's origin is the phase: the renderer draws the meter's device edges as
    // they fall there.
    const TPoint phase{Fitted.Phase.x(), Fitted.Phase.y()};
    Surface.Canvas().SetSurface(&Surface, phase);
    Renderer.Paint(Model, Surface.Canvas(), Hooks(), {phase, valueChangeOnly});
}

void TorvaneMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        if (d->FitModelToWidget(d->WindowPos()))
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
    if (event->type() == QEvent::PaletteChange)
        d->Theme.PaletteChanged(palette());
    if (ratioMayHaveChanged) {
        try {
            if (d->FitModelToWidget(d->WindowPos()))
                update();
        } catch (const std::exception& error) {
            WarnOf(error);
        }
    }
    return QWidget::event(event);
}

void TorvaneMeterWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where the widget's (0, 0) lands on the device: in its window, or at 0 in a grab of
    // the widget alone.
    const qreal ratio = devicePixelRatioF();
    const QPointF deviceOrigin = painter.deviceTransform().map(QPointF(0, 0));
    const QPoint windowPos(qRound(deviceOrigin.x() / ratio), qRound(deviceOrigin.y() / ratio));
    try {
        d->FitModelToWidget(windowPos);  // a ratio or place that changed without an event is caught here
        d->PaintSurface();
        if (d->PictureStale) {
            CopyToImage(d->Surface, d->Picture);
            d->PictureStale = false;
        }
    } catch (const std::exception& error) {
        WarnOf(error);
        return;
    }
    // The picture carries the widget's own ratio and starts on the whole device pixel
    // where Qt puts the widget's left and top edges, so it lands on device pixels one to
    // one and covers exactly the widget's.
    d->Picture.setDevicePixelRatio(ratio);
    const QPointF onWholePixel((qRound(deviceOrigin.x()) - deviceOrigin.x()) / ratio,
                               (qRound(deviceOrigin.y()) - deviceOrigin.y()) / ratio);
    const QPoint offset = d->Fitted.SurfaceOffset();
    const QSize shown = d->Fitted.DeviceSize;
    painter.drawImage(onWholePixel, d->Picture, QRectF(offset.x(), offset.y(), shown.width(), shown.height()));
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
