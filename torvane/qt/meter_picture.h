#pragma once
#pragma GCC visibility push(default)
#include <QPoint>
#include <QPointF>
#include <QSize>

namespace torvane {

// How a meter fills a widget of a given size on a screen of a given device pixel ratio.
// The meter is drawn natively at Scale, the device scale nearest to the ratio that the
// canvas takes (1 to 4 in quarters: 1.1 draws at 1, 1.33 at 1.25, 2 at 2, 5 at 4), and
// its picture is shown with one picture pixel on one device pixel of the widget.
//
// Where Scale is the ratio (1 to 4 in quarters), the meter has the widget's size and its
// picture is exactly the widget's device pixels, whose count depends on where the widget
// sits in its window (Qt rounds both edges): the meter is drawn at the Phase whose device
// edges give that count, so its frame lies on the widget's outermost device pixels.
// At other ratios the meter is sized as the fewest meter pixels whose device pixels at
// Scale cover the widget's; the less than one meter pixel beyond the widget on the right
// and at the bottom is not shown.
struct TMeterPicture {
    qreal Ratio = 1;   // the device pixel ratio it was made for
    double Scale = 1;  // the meter's device scale
    QSize DeviceSize;  // the widget's device pixels where it sits
    QSize MeterSize;   // in meter (logical) pixels
    QPoint Phase;      // where the meter's (0, 0) lies on its surface, in meter pixels

    // The device pixels of the surface the meter is drawn on at Phase.
    QSize SurfaceSize() const;
    // The surface's device pixel shown at the widget's top-left corner.
    QPoint SurfaceOffset() const;

    // The meter pixel under a point of the widget (logical coordinates, as Qt's mouse
    // events give them): the one whose device pixels hold the device pixel under the
    // point. Outside the picture it continues the same grid.
    QPoint MeterPoint(QPointF widgetPos) const;
    // The widget point (logical coordinates) at the centre of a meter pixel's device pixels.
    QPointF WidgetPoint(QPoint meterPixel) const;
};

// The device scale a meter is drawn at on a screen of `devicePixelRatio`.
double MeterScaleFor(qreal devicePixelRatio);

// The picture of a widget of `logicalSize` at `devicePixelRatio` whose top-left corner
// lies at `windowPos` of its window (logical pixels).
TMeterPicture MeterPictureFor(QSize logicalSize, qreal devicePixelRatio, QPoint windowPos = {});

}  // namespace torvane

#pragma GCC visibility pop
