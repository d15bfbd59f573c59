// Canvas drawing on the meter's 305 x 217 off-screen bitmap, beside memset and memcpy of
// the same pixels as the floor. Goals: a full-bitmap Rectangle within 2x of memset, a
// cached six-character TextOut under 3 microseconds, and the scale bands drawn past a
// clip they miss (as a repaint of a small rectangle meets them) under 2% of drawing them
// (BM_MeterSectorsOutsideClip against BM_MeterSectors).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "torvane/host/graphics/bitmap.h"
#include "torvane/host/graphics/canvas.h"

using namespace torvane;

namespace {

constexpr int kWidth = 305;
constexpr int kHeight = 217;

struct TSurface {
    TBitmap Bitmap;
    TCanvas& Canvas;
    TSurface() : Canvas(Bitmap.Canvas())
    {
        Bitmap.SetSize(kWidth, kHeight);
        Canvas.Pen().SetColor(clBlack);
        Canvas.Brush().SetColor(clBtnFace);
    }
    std::size_t Bytes() const { return static_cast<std::size_t>(Bitmap.RowStride()) * kHeight; }
};

void BM_Memset(benchmark::State& state)
{
    TSurface s;
    for (auto _ : state) {
        std::memset(s.Bitmap.Bits(), 0x5A, s.Bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Bytes()));
}
BENCHMARK(BM_Memset);

void BM_Memcpy(benchmark::State& state)
{
    TSurface s;
    std::vector<std::uint8_t> source(s.Bytes(), 0x3C);
    for (auto _ : state) {
        std::memcpy(s.Bitmap.Bits(), source.data(), s.Bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Bytes()));
}
BENCHMARK(BM_Memcpy);

void BM_RectangleFullBitmap(benchmark::State& state)
{
    TSurface s;
    for (auto _ : state) {
        s.Canvas.Rectangle(0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Bytes()));
}
BENCHMARK(BM_RectangleFullBitmap);

// The scale bands of the demo meter: three sectors of one box.
void DrawBands(TCanvas& canvas)
{
    canvas.Brush().SetColor(clLime);
    canvas.Pie(50, 12, 255, 216, 111, 25, 103, 199);
    canvas.Brush().SetColor(clYellow);
    canvas.Pie(50, 12, 255, 216, 200, 30, 111, 25);
    canvas.Brush().SetColor(clRed);
    canvas.Pie(50, 12, 255, 216, 250, 120, 200, 30);
}

void BM_MeterSectors(benchmark::State& state)
{
    TSurface s;
    for (auto _ : state) {
        DrawBands(s.Canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeterSectors);

// The same calls through a clip right of the bands: the canvas leaves them out itself.
void BM_MeterSectorsOutsideClip(benchmark::State& state)
{
    TSurface s;
    s.Canvas.SetClipRect(Rect(270, 100, 300, 120));
    for (auto _ : state) {
        DrawBands(s.Canvas);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeterSectorsOutsideClip);

void BM_MeterDisc(benchmark::State& state)
{
    TSurface s;
    for (auto _ : state) {
        s.Canvas.Ellipse(62, 24, 243, 204);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeterDisc);

void BM_TextOutCached(benchmark::State& state)
{
    TSurface s;
    s.Canvas.TextOut(120, 150, "-100.0");  // renders and caches the glyphs
    for (auto _ : state) {
        s.Canvas.TextOut(120, 150, "-100.0");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextOutCached);

void BM_StretchDraw(benchmark::State& state)
{
    TSurface s;
    TBitmap source;
    source.SetSize(100, 80);
    source.Canvas().Brush().SetColor(clNavy);
    source.Canvas().Ellipse(0, 0, 100, 80);
    for (auto _ : state) {
        s.Canvas.StretchDraw(Rect(0, 0, kWidth, kHeight), source);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Bytes()));
}
BENCHMARK(BM_StretchDraw);

void BM_DrawSameSize(benchmark::State& state)
{
    TSurface s;
    TBitmap source;
    source.SetSize(kWidth, kHeight);
    for (auto _ : state) {
        s.Canvas.Draw(0, 0, source);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Bytes()));
}
BENCHMARK(BM_DrawSameSize);

}  // namespace
