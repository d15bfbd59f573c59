// Cost of text measurement once glyphs are cached, beside a plain table sum and the
// uncached path of the same run. Goals: a cached six-character TextWidth and a repeated
// ResolveFontFace each at least a thousand times cheaper than the uncached measurement
// (TextOut's whole budget is 3 us), so that repaints never render glyphs again.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "torvane/host/graphics/font_engine.h"
#include "torvane/host/graphics/font_file.h"

using namespace torvane;

namespace {
constexpr std::string_view Label = "-100.0";

void BM_BaselineTableSum(benchmark::State& state)
{
    std::array<int, 256> advances{};
    for (std::size_t i = 0; i < advances.size(); ++i)
        advances[i] = static_cast<int>(i % 9);
    for (auto _ : state) {
        int width = 0;
        for (char c : Label)
            width += advances[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(width);
        benchmark::DoNotOptimize(advances);
    }
}
BENCHMARK(BM_BaselineTableSum);

void BM_CachedTextWidth(benchmark::State& state)
{
    TFontFace& face = ResolveFontFace(TFont());
    face.TextWidth(Label);
    for (auto _ : state)
        benchmark::DoNotOptimize(face.TextWidth(Label));
}
BENCHMARK(BM_CachedTextWidth);

void BM_RepeatedResolveFontFace(benchmark::State& state)
{
    const TFont font;
    ResolveFontFace(font);
    for (auto _ : state)
        benchmark::DoNotOptimize(&ResolveFontFace(font));
}
BENCHMARK(BM_RepeatedResolveFontFace);

// What a cache miss costs: a fresh face renders every glyph it is asked for.
void BM_UncachedTextWidth(benchmark::State& state)
{
    const std::string file = MatchedFontFile("MS Sans Serif");
    for (auto _ : state) {
        auto face = OpenFontFile(file, {11, false, false});
        benchmark::DoNotOptimize(face->TextWidth(Label));
    }
}
BENCHMARK(BM_UncachedTextWidth);
}  // namespace
