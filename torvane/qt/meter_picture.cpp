#include "torvane/qt/meter_picture.h"

#include <QtMath>
#include <algorithm>

namespace torvane {

TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio)
{
    TMeterPicture picture;
    picture.Ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // A ratio a rounding error below a whole number (1.9999...) is that number.
    picture.Factor = std::max(1, qFloor(picture.Ratio + 1e-6));
    // Qt sizes a widget's device pixels as its logical size times the ratio, rounded.
    const QSize device(qRound(logicalSize.width() * picture.Ratio), qRound(logicalSize.height() * picture.Ratio));
    picture.MeterSize = QSize(std::max(device.width(), 0) / picture.Factor, std::max(device.height(), 0) / picture.Factor);
    picture.DeviceOffset = QPoint((device.width() - picture.MeterSize.width() * picture.Factor) / 2,
                                  (device.height() - picture.MeterSize.height() * picture.Factor) / 2);
    return picture;
}

QPoint TMeterPicture::MeterPoint(QPointF widgetPos) const
{
    const qreal x = (widgetPos.x() * Ratio - DeviceOffset.x()) / Factor;
    const qreal y = (widgetPos.y() * Ratio - DeviceOffset.y()) / Factor;
    return QPoint(qFloor(x), qFloor(y));
}

QPointF TMeterPicture::WidgetPoint(QPoint meterPixel) const
{
    return QPointF(((meterPixel.x() + 0.5) * Factor + DeviceOffset.x()) / Ratio,
                   ((meterPixel.y() + 0.5) * Factor + DeviceOffset.y()) / Ratio);
}

}  // namespace torvane
