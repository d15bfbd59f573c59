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

TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio)
{
    TMeterPicture picture;
    picture.Ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    picture.Scale = MeterScaleFor(picture.Ratio);
    // Qt sizes a widget's device pixels as its logical size times the ratio, rounded.
    picture.DeviceSize = QSize(std::max(qRound(logicalSize.width() * picture.Ratio), 0),
                               std::max(qRound(logicalSize.height() * picture.Ratio), 0));
    picture.MeterSize = QSize(CoveringLength(picture.DeviceSize.width(), picture.Scale),
                              CoveringLength(picture.DeviceSize.height(), picture.Scale));
    return picture;
}

QPoint TMeterPicture::MeterPoint(QPointF widgetPos) const
{
    const auto deviceX = static_cast<std::int64_t>(std::floor(widgetPos.x() * Ratio));
    const auto deviceY = static_cast<std::int64_t>(std::floor(widgetPos.y() * Ratio));
    return QPoint(static_cast<int>(LogicalPixelOf(deviceX, Scale)), static_cast<int>(LogicalPixelOf(deviceY, Scale)));
}

QPointF TMeterPicture::WidgetPoint(QPoint meterPixel) const
{
    const auto centre = [this](int x) {
        return static_cast<double>(DeviceEdge(x, Scale) + DeviceEdge(x + 1, Scale)) / 2 / Ratio;
    };
    return QPointF(centre(meterPixel.x()), centre(meterPixel.y()));
}

}  // namespace torvane
