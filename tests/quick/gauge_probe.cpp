/*
 * Lets a Qt Quick test ask about a gauge on screen what QML cannot see for itself: whether its
 * pixels are those of a fresh drawing, whether its frame is whole, and what its model, textures
 * and process memory are at. Pixel questions grab the gauge's window and find the gauge in it from
 * its scene position and the window's ratio. For the comparison, a second model is filled from the
 * gauge's properties and drawn off screen. The probe keeps no state of its own, but a palette
 * colour it sets lasts for the whole application until it is reset.
 */
#include "gauge_probe.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QtMath>
#include <unistd.h>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/meter/model/meter_model.h"
#include "torvane/meter/render/meter_renderer.h"
#include "torvane/meter/theme/meter_themes.h"
#include "torvane/qt/meter_image.h"
#include "torvane/qt/meter_picture.h"
#include "torvane/quick/meter_gauge.h"
#include "tests/support/frame_sides.h"

namespace torvane {

namespace {

// A new model written property by property from the gauge's QML properties, as a user
// of the model would (the bounds twice, so that their order does not matter).
void CopyProperties(const QQuickItem& gauge, TMeterModel& model)
{
    // Reads by name, so it works on any item with these properties; a name the item lacks reads as
    // 0.
    const auto number = [&gauge](const char* name) { return gauge.property(name).toDouble(); };
    for (int pass = 0; pass < 2; ++pass) {
        model.SetMeterMinValue(number("minimum"));
        model.SetMeterMaxValue(number("maximum"));
    }
    model.SetThresholdLow(number("thresholdLow"));
    model.SetThresholdHigh(number("thresholdHigh"));
    // The lamps show the last value written (a hidden second needle clears them).
    model.SetValueSec(number("secondaryValue"));
    model.SetValue(number("value"));
    // The number is cast straight across, so the gauge's enum must have the same values as
    // TMeterLayout; the needle shape below relies on the same.
    model.SetMeterLayout(static_cast<TMeterLayout>(gauge.property("meterLayout").toInt()));
    model.SetCaption(gauge.property("caption").toString().toStdString());
    // Comes after the bounds, because the model refuses a logarithmic scale while they are not
    // positive.
    model.SetLogarithmic(gauge.property("logarithmic").toBool());
    model.SetAntialiased(gauge.property("antialiased").toBool());
    model.Readout().SetVisible(gauge.property("readoutVisible").toBool());
    model.Readout().SetFormat(gauge.property("readoutFormat").toString().toStdString());
    model.NeedleLayout().SetPath(gauge.property("needlePath").toString().toStdString());
    model.NeedleLayout().SetShape(static_cast<TNeedleShape>(gauge.property("needleShape").toInt()));
    // These two are read from the gauge's model, where frameWithBlueCover writes them. An item
    // that is not a MeterGauge leaves them as the theme set them.
    if (const auto* meterGauge = qobject_cast<const MeterGauge*>(&gauge)) {
        model.SetFrameStyle(meterGauge->meter().FrameStyle());
        model.SetColorCover(meterGauge->meter().ColorCover());
    }
}

// The gauge's top-left corner in its window, at the nearest whole logical pixel.
QPoint WindowPosOf(const QQuickItem& gauge) { return gauge.mapToScene(QPointF(0, 0)).toPoint(); }

}  // namespace

double GaugeProbe::expectedRatio() const
{
    // Stays false when the variable is unset or is not a number, and the ratio is then 1.
    bool ok = false;
    const double ratio = qEnvironmentVariable("TORVANE_EXPECT_RATIO").toDouble(&ok);
    return ok ? ratio : 1.0;
}

double GaugeProbe::windowRatio(QQuickItem* item) const
{
    return item && item->window() ? item->window()->effectiveDevicePixelRatio() : 0;
}

// Zero means that the gauge is pixel for pixel the fresh drawing; -1 means that no comparison was
// possible, for want of a window, a known theme or enough pixels.
int GaugeProbe::differingPixels(QQuickItem* gauge, const QString& theme) const
{
    if (!gauge || !gauge->window())
        return -1;
    const QImage grabbed = gauge->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    // The position matters as well as the size: at a fractional ratio it decides where the gauge's
    // edges fall among the device pixels.
    const TMeterPicture picture = MeterPictureFor(gauge->size().toSize(), windowRatio(gauge), WindowPosOf(*gauge));
    TMeterModel model;
    model.SetSize(picture.MeterSize.width(), picture.MeterSize.height());
    try {
        // A name from the caller replaces the gauge's own theme property, so a test can state
        // which look it expects.
        model.SetTheme(LoadMeterTheme((theme.isEmpty() ? gauge->property("theme").toString() : theme).toStdString()));
    } catch (const EThemeError&) {
        return -1;
    }
    // Follows the theme, so that the frame style and cover colour copied from the gauge win over
    // the theme's.
    CopyProperties(*gauge, model);
    // Drawn at the picture's phase, as the item draws it.
    TBitmap pixels;
    pixels.SetScale(picture.Scale);
    pixels.SetSize(picture.SurfaceSize().width(), picture.SurfaceSize().height());
    const TPoint phase{picture.Phase.x(), picture.Phase.y()};
    pixels.Canvas().SetSurface(&pixels, phase);
    TMeterRenderer().Paint(model, pixels.Canvas(), {}, {phase});
    QImage surface;
    CopyToImage(pixels, surface);
    // The surface can be larger than the item, so only the part that the item shows is cut out.
    const QImage expected = surface.copy(QRect(picture.SurfaceOffset(), picture.DeviceSize));
    // From logical to device pixels, rounded to the nearest: a gauge at 3 with ratio 1.5 starts at
    // 4.5, which becomes 5.
    const QPoint origin(qRound(WindowPosOf(*gauge).x() * picture.Ratio),
                        qRound(WindowPosOf(*gauge).y() * picture.Ratio));
    const QSize size = picture.DeviceSize;
    // A gauge that reaches past the right or bottom of the window cannot be compared in full, and
    // pixel() must not be asked for places outside either image.
    if (grabbed.width() < origin.x() + size.width() || grabbed.height() < origin.y() + size.height() ||
        expected.width() < size.width() || expected.height() < size.height())
        return -1;
    int differing = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            differing += grabbed.pixel(origin.x() + x, origin.y() + y) != expected.pixel(x, y);
    return differing;
}

void GaugeProbe::frameWithBlueCover(QQuickItem* gauge) const
{
    if (auto* meterGauge = qobject_cast<MeterGauge*>(gauge)) {
        meterGauge->meter().SetFrameStyle(fsRaised);
        meterGauge->meter().SetColorCover(clBlue);
    }
}

// An empty string means that the frame is whole; otherwise the text says what is wrong.
QString GaugeProbe::frameFault(QQuickItem* gauge) const
{
    if (!gauge || !gauge->window())
        return "no window";
    const QImage grabbed = gauge->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QRect place(WindowPosOf(*gauge), gauge->size().toSize());
    return QString::fromStdString(FrameFault(grabbed, DeviceBoxOf(place, windowRatio(gauge))));
}

QString GaugeProbe::shownTheme(QQuickItem* gauge) const
{
    auto* meterGauge = qobject_cast<MeterGauge*>(gauge);
    return meterGauge ? QString::fromStdString(meterGauge->meter().Theme()) : QString();
}

void GaugeProbe::setApplicationWindowColor(const QColor& color) const
{
    // Starts from the present palette, so that only the window colour changes.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, color);
    QGuiApplication::setPalette(palette);
}

void GaugeProbe::resetApplicationPalette() const { QGuiApplication::setPalette(QPalette()); }

double GaugeProbe::needleValue(QQuickItem* gauge) const
{
    auto* meterGauge = qobject_cast<MeterGauge*>(gauge);
    return meterGauge ? meterGauge->meter().Value() : -1;
}

int GaugeProbe::textureUploads(QQuickItem* gauge) const
{
    auto* meterGauge = qobject_cast<MeterGauge*>(gauge);
    return meterGauge ? meterGauge->textureUploads() : -1;
}

double GaugeProbe::residentKiB() const
{
    // Exists on Linux; where it cannot be opened the answer is -1.
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the resident size in pages: 5000 pages of 4096 bytes are 20000 KiB.
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024 : -1;
}

// AddressSanitizer holds back freed memory and adds its own bookkeeping, so resident size then
// says little about the program. GCC announces it with a macro, Clang through __has_feature, hence
// the two tests.
bool GaugeProbe::residentMemoryMeaningful() const
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#endif
#endif
    return true;
}

}  // namespace torvane
