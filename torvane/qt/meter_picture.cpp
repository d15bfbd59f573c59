#include "torvane/qt/meter_picture.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

// The fewest logical pixels whose device pixels at `scale` reach `device`.
int CoveringLength(int device, double scale)
{
    if (device <= 0)
        return 0;
    int logical = static_cast<int>(std::ceil(device / scale));
    while (logical > 0 && DeviceLength(logical - 1, scale) >= device)
        --logical;
    while (DeviceLength(logical, scale) < device)
        ++logical;
    return logical;
}

}  // namespace

double MeterScaleFor(qreal devicePixelRatio)
{
    const double quarters = std::round(static_cast<double>(devicePixelRatio) * 4) / 4;
    return std::clamp(quarters, MinDeviceScale, MaxDeviceScale);
}

TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio, QPoint windowPos)
{
    TMeterPicture picture;
    picture.Ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    picture.Scale = MeterScaleFor(picture.Ratio);
    const int width = std::max(logicalSize.width(), 0);
    const int height = std::max(logicalSize.height(), 0);
    if (picture.Scale == picture.Ratio) {
        // Qt rounds a widget's edges to device pixels halves up, the canvas halves down:
        // the count of Qt's pixels between x and x + w is the canvas's between -(x + w)
        // and -x, the same as between the phases of -(x + w) and of -(x + w) plus w.
        const auto edge = [&](int x) { return qRound(x * picture.Ratio); };
        picture.DeviceSize = QSize(edge(windowPos.x() + width) - edge(windowPos.x()),
                                   edge(windowPos.y() + height) - edge(windowPos.y()));
        picture.MeterSize = QSize(width, height);
        picture.Phase = QPoint(DevicePhase(-static_cast<std::int64_t>(windowPos.x()) - width, picture.Scale),
                               DevicePhase(-static_cast<std::int64_t>(windowPos.y()) - height, picture.Scale));
        return picture;
    }
    // Qt sizes a widget's device pixels as its logical size times the ratio, rounded.
    picture.DeviceSize = QSize(qRound(width * picture.Ratio), qRound(height * picture.Ratio));
    picture.MeterSize = QSize(CoveringLength(picture.DeviceSize.width(), picture.Scale),
                              CoveringLength(picture.DeviceSize.height(), picture.Scale));
    return picture;
}

QSize TMeterPicture::SurfaceSize() const
{
    return QSize(DeviceLength(Phase.x() + MeterSize.width(), Scale),
                 DeviceLength(Phase.y() + MeterSize.height(), Scale));
}

QPoint TMeterPicture::SurfaceOffset() const
{
    return QPoint(DeviceLength(Phase.x(), Scale), DeviceLength(Phase.y(), Scale));
}

QPoint TMeterPicture::MeterPoint(QPointF widgetPos) const
{
    const auto meterPixel = [this](double pos, int phase) {
        const auto device = static_cast<std::int64_t>(std::floor(pos * Ratio)) + DeviceEdge(phase, Scale);
        return static_cast<int>(LogicalPixelOf(device, Scale) - phase);
    };
    return QPoint(meterPixel(widgetPos.x(), Phase.x()), meterPixel(widgetPos.y(), Phase.y()));
}

QPointF TMeterPicture::WidgetPoint(QPoint meterPixel) const
{
    const auto centre = [this](int x, int phase) {
        const std::int64_t offset = DeviceEdge(phase, Scale);
        return static_cast<double>(DeviceEdge(phase + x, Scale) + DeviceEdge(phase + x + 1, Scale) - 2 * offset) / 2 /
               Ratio;
    };
    return QPointF(centre(meterPixel.x(), Phase.x()), centre(meterPixel.y(), Phase.y()));
}

}  // namespace torvane
