#pragma once
// Pixel pictures for canvas tests: a small 32-bit bitmap on a white background, drawn
// with a red pen and a blue brush, read back as rows of characters:
// '.' background, '#' pen, 'o' brush, '?' anything else.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

constexpr TColor kPenColor = clRed;
constexpr TColor kBrushColor = clBlue;
constexpr TColor kBackground = clWhite;

// A canvas over a width x height white bitmap with the test pen and brush; at a device
// scale, the bitmap holds width x height logical pixels at that scale.
struct TPictureCanvas {
    TBitmap Bitmap;
    TCanvas& Canvas;

    TPictureCanvas(int width, int height, double scale = 1) : Canvas(Bitmap.Canvas())
    {
        Bitmap.SetScale(scale);
        Bitmap.SetSize(DeviceLength(width, scale), DeviceLength(height, scale));
        Clear(kBackground);
        Canvas.Pen().SetColor(kPenColor);
        Canvas.Brush().SetColor(kBrushColor);
    }
    void Clear(TColor color)
    {
        const std::uint32_t word = ColorToPixel(color);
        for (int y = 0; y < Bitmap.Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(Bitmap.ScanLine(y));
            std::fill(row, row + Bitmap.Width(), word);
        }
    }
    TColor At(int x, int y) const { return PixelToColor(Bitmap.PixelWord(x, y)); }

    // The picture, one line per row, rows joined by '\n' for readable failures.
    std::string Picture() const
    {
        std::string out;
        for (int y = 0; y < Bitmap.Height(); ++y) {
            if (y > 0)
                out += '\n';
            for (int x = 0; x < Bitmap.Width(); ++x) {
                const TColor c = At(x, y);
                out += c == kBackground ? '.' : c == kPenColor ? '#' : c == kBrushColor ? 'o' : '?';
            }
        }
        return out;
    }
    // The pixels in a given colour.
    std::set<std::pair<int, int>> PixelsOf(TColor color) const
    {
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (At(x, y) == color)
                    pixels.insert({x, y});
        return pixels;
    }
};

// Rows given as separate strings, joined like TPictureCanvas::Picture.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) {
        if (!out.empty())
            out += '\n';
        out += r;
    }
    return out;
}

}  // namespace torvane
