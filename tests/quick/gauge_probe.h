#pragma once
// What the QML tests ask of C++: the renderer's own picture of a gauge's properties
// compared with the gauge's grabbed pixels, the gauge's texture uploads, the device
// pixel ratio the run is made for and the process's resident memory.
#include <QObject>
#include <QQuickItem>

namespace torvane {

class GaugeProbe : public QObject {
    Q_OBJECT
public:
    // The ratio this run is made for (TORVANE_EXPECT_RATIO, set with QT_SCALE_FACTOR).
    Q_INVOKABLE double expectedRatio() const;
    // The device pixel ratio of the item's window.
    Q_INVOKABLE double windowRatio(QQuickItem* item) const;
    // The pixels of the gauge's device rectangle in its window's grabbed picture that
    // differ from a renderer's picture of a new model given the gauge's properties; -1
    // when the window cannot be grabbed or the picture does not cover the gauge.
    Q_INVOKABLE int differingPixels(QQuickItem* gauge) const;
    // The value the gauge's needle shows (its model's Value).
    Q_INVOKABLE double needleValue(QQuickItem* gauge) const;
    // The gauge's texture uploads so far.
    Q_INVOKABLE int textureUploads(QQuickItem* gauge) const;
    // The process's resident memory in KiB (/proc/self/statm).
    Q_INVOKABLE double residentKiB() const;
};

}  // namespace torvane
