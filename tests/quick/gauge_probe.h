#pragma once
// What the QML tests ask of C++: the renderer's own picture of a gauge's properties
// compared with the gauge's grabbed pixels, the gauge's texture uploads, the device
// pixel ratio the run is made for, the application's palette and the process's resident
// memory.
#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QString>

namespace torvane {

class GaugeProbe : public QObject {
    Q_OBJECT
public:
    // The ratio this run is made for (TORVANE_EXPECT_RATIO, set with QT_SCALE_FACTOR).
    Q_INVOKABLE double expectedRatio() const;
    // The device pixel ratio of the item's window.
    Q_INVOKABLE double windowRatio(QQuickItem* item) const;
    // The pixels of the gauge's device rectangle in its window's grabbed picture that
    // differ from a renderer's picture, for the gauge's place in its window, of a new model
    // given the gauge's properties (its frame and cover as its model has them) and the
    // theme `theme` (empty: the gauge's `theme` as written); -1 when the window cannot be
    // grabbed, the picture does not cover the gauge or the theme cannot be loaded.
    Q_INVOKABLE int differingPixels(QQuickItem* gauge, const QString& theme = QString()) const;
    // Gives the gauge's model a raised frame around a blue cover (through meter()), so that
    // each side of the frame shows against what lies next to it.
    Q_INVOKABLE void frameWithBlueCover(QQuickItem* gauge) const;
    // Empty when the four sides of the gauge's frame are, in its window's grabbed picture,
    // the outermost device pixels Qt gives the gauge's place (both edges rounded, halves
    // up); else the first pixel that is not.
    Q_INVOKABLE QString frameFault(QQuickItem* gauge) const;
    // The name of the theme the gauge's model shows (its Theme()).
    Q_INVOKABLE QString shownTheme(QQuickItem* gauge) const;
    // Gives the application's palette that window colour.
    Q_INVOKABLE void setApplicationWindowColor(const QColor& color) const;
    // Gives the application the palette it started with.
    Q_INVOKABLE void resetApplicationPalette() const;
    // The value the gauge's needle shows (its model's Value).
    Q_INVOKABLE double needleValue(QQuickItem* gauge) const;
    // The gauge's texture uploads so far.
    Q_INVOKABLE int textureUploads(QQuickItem* gauge) const;
    // The process's resident memory in KiB (/proc/self/statm).
    Q_INVOKABLE double residentKiB() const;
    // False in a sanitizer build, whose quarantine of freed memory makes resident memory grow.
    Q_INVOKABLE bool residentMemoryMeaningful() const;
};

}  // namespace torvane
