#pragma once
#pragma GCC visibility push(default)
#include <QImage>

#include "torvane/host/graphics/bitmap.h"

namespace torvane {

// Copies the renderer's pixels into `image`, an opaque Qt image (Format_RGB32) kept from
// picture to picture: it is made anew only when the size changed.
void CopyToImage(const TBitmap& pixels, QImage& image);

}  // namespace torvane

#pragma GCC visibility pop
