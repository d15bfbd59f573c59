#pragma once
#include <QPoint>
#include <QPointF>
#include <QSize>

namespace torvane {

// How a meter fills a widget of a given size on a screen of a given device pixel ratio:
// each meter pixel is drawn as a Factor x Factor square of device pixels, Factor being
// the ratio rounded down (at least 1), so the picture is never blurred by scaling. The
// meter is as large as such squares fit into the widget's device pixels; the few device
// pixels left over (fewer than Factor in each direction) are split evenly around it.
struct TMeterPicture {
    int Factor = 1;
    QSize MeterSize;     // in meter pixels
    QPoint DeviceOffset; // the picture's top-left corner, in device pixels of the widget
    qreal Ratio = 1;     // the device pixel ratio it was made for

    // The meter pixel under a point of the widget (logical coordinates, as Qt's mouse
    // events give them); outside the picture it continues the same grid.
    QPoint MeterPoint(QPointF widgetPos) const;
    // The widget point (logical coordinates) at the centre of a meter pixel.
    QPointF WidgetPoint(QPoint meterPixel) const;
};

// The picture of a widget of `logicalSize` at `devicePixelRatio`.
TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio);

}  // namespace torvane
