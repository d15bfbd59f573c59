#pragma once
// Whether a meter's raised frame lies on the device pixels Qt gives its widget or item in
// a window's grabbed picture: Qt places a logical rectangle on the device pixels by
// rounding both edges, halves up, and the frame's four sides must be the outermost
// device pixels of that box.
#include <QImage>
#include <QRect>
#include <QString>
#include <QtMath>
#include <string>

namespace torvane {

// The raised frame's left and top (clWhite), and its right and bottom (clGray).
inline constexpr QRgb kFrameLight = 0xFFFFFFFFu;
inline constexpr QRgb kFrameShadow = 0xFF808080u;

struct TDeviceBox {
    int Left, Top, Right, Bottom;  // right and bottom outside
};

inline TDeviceBox DeviceBoxOf(const QRect& logical, qreal ratio)
{
    return {qRound(logical.left() * ratio), qRound(logical.top() * ratio),
            qRound((logical.left() + logical.width()) * ratio), qRound((logical.top() + logical.height()) * ratio)};
}

// The first pixel of one side of the box, its two ends left out (they belong to the
// corners, which the frame's two colours share), that is not `want`; empty when none is.
inline std::string SideFault(const QImage& grab, const char* side, int x0, int y0, int dx, int dy, int count, QRgb want)
{
    for (int i = 2; i < count - 2; ++i) {
        const int x = x0 + dx * i;
        const int y = y0 + dy * i;
        const QRgb got = grab.valid(x, y) ? grab.pixel(x, y) | 0xFF000000u : 0;
        if (got != want)
            return std::string(side) + " side: device pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is " + QString::number(got, 16).toStdString() + ", not " +
                   QString::number(want, 16).toStdString();
    }
    return {};
}

// Empty when the frame's four sides are the box's outermost device pixels, else the first fault.
inline std::string FrameFault(const QImage& grab, const TDeviceBox& b)
{
    const int width = b.Right - b.Left;
    const int height = b.Bottom - b.Top;
    for (const std::string& fault : {SideFault(grab, "left", b.Left, b.Top, 0, 1, height, kFrameLight),
                                     SideFault(grab, "top", b.Left, b.Top, 1, 0, width, kFrameLight),
                                     SideFault(grab, "right", b.Right - 1, b.Top, 0, 1, height, kFrameShadow),
                                     SideFault(grab, "bottom", b.Left, b.Bottom - 1, 1, 0, width, kFrameShadow)})
        if (!fault.empty())
            return fault;
    return {};
}

}  // namespace torvane
