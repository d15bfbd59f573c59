#pragma once
#pragma GCC visibility push(default)
#include <QPoint>
#include <QPointF>
#include <QSize>

namespace torvane {

// How a meter fills a widget of a given size on a screen of a given device pixel ratio.
// The meter is drawn natively at Scale, the device scale nearest to the ratio that the
// canvas takes (1 to 4 in quarters: 1.1 draws at 1, 1.33 at 1.25, 2 at 2, 5 at 4), and
// its picture is shown with one picture pixel on one device pixel of the widget. So that
// the picture fills the widget exactly, the meter is sized in its own logical pixels as
// the fewest whose device pixels at Scale cover the widget's device pixels; the picture
// sits at the widget's top-left corner and the less than one meter pixel it holds beyond
// the widget on the right and at the bottom is not shown. Where Scale equals the ratio
// and the device size is a whole number of meter pixels, the meter has the widget's size.
struct TMeterPicture {
    qreal Ratio = 1;   // the device pixel ratio it was made for
    double Scale = 1;  // the meter's device scale
    QSize DeviceSize;  // the widget's device pixels: its logical size times Ratio, rounded
    QSize MeterSize;   // in meter (logical) pixels

    // The meter pixel under a point of the widget (logical coordinates, as Qt's mouse
    // events give them): the one whose device pixels hold the device pixel under the
    // point. Outside the picture it continues the same grid.
    QPoint MeterPoint(QPointF widgetPos) const;
    // The widget point (logical coordinates) at the centre of a meter pixel's device pixels.
    QPointF WidgetPoint(QPoint meterPixel) const;
};

// The device scale a meter is drawn at on a screen of `devicePixelRatio`.
double MeterScaleFor(qreal devicePixelRatio);

// The picture of a widget of `logicalSize` at `devicePixelRatio`.
TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio);

}  // namespace torvane

#pragma GCC visibility pop
