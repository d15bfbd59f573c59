#include "torvane/qt/meter_image.h"

#include <cstdint>

namespace torvane {

namespace {

// One row of the renderer's 32-bit pixels (B, G, R, 0 in memory) made opaque for Qt.
// The two rows never overlap, which lets the compiler copy many pixels at a time.
void CopyOpaqueRow(const std::uint32_t* __restrict source, QRgb* __restrict target, int width)
{
    for (int x = 0; x < width; ++x)
        target[x] = source[x] | 0xFF000000u;
}

}  // namespace

void CopyToImage(const TBitmap& pixels, QImage& image)
{
    const QSize size(pixels.Width(), pixels.Height());
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return;
    uchar* rows = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < size.height(); ++y)
        CopyOpaqueRow(reinterpret_cast<const std::uint32_t*>(pixels.ScanLine(y)),
                      reinterpret_cast<QRgb*>(rows + y * stride), size.width());
}

}  // namespace torvane
