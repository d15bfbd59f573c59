// Runs of pixel words: the fill under every solid span and box, and the copy under every
// unscaled blit. They carry most of the pixels a repaint writes, so on processors with
// 256-bit vectors they move eight words per instruction.
#include <atomic>

#include "torvane/host/graphics/raster.h"
#include "torvane/host/graphics/raster_words_avx2.h"

namespace torvane {

namespace {

void FillWordsPlain(std::uint32_t* out, std::size_t count, std::uint32_t word)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = word;
}

void CopyWordsMaskedPlain(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, std::size_t count,
                          std::uint32_t mask)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = in[i] & mask;
}

#ifdef TORVANE_RASTER_AVX2

__attribute__((target("avx2"))) void FillWordsAvx2(std::uint32_t* out, std::size_t count, std::uint32_t word)
{
    FillWordsWithAvx2(out, count, _mm256_set1_epi32(static_cast<int>(word)));
}

__attribute__((target("avx2"))) void CopyWordsMaskedAvx2(std::uint32_t* __restrict out,
                                                         const std::uint32_t* __restrict in, std::size_t count,
                                                         std::uint32_t mask)
{
    const __m256i m = _mm256_set1_epi32(static_cast<int>(mask));
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        for (std::size_t k = 0; k < 64; k += 8) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + k), _mm256_and_si256(v, m));
        }
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_and_si256(v, m));
    }
    for (; i < count; ++i)
        out[i] = in[i] & mask;
}

#endif

using TFillWords = void (*)(std::uint32_t*, std::size_t, std::uint32_t);
using TCopyWordsMasked = void (*)(std::uint32_t*, const std::uint32_t*, std::size_t, std::uint32_t);

void ResolveFillWords(std::uint32_t* out, std::size_t count, std::uint32_t word);
void ResolveCopyWordsMasked(std::uint32_t* out, const std::uint32_t* in, std::size_t count, std::uint32_t mask);

// Each starts at a resolver, which picks the variant for this processor on the first call
// (also when that call comes from another static initialiser), so that later calls are
// one indirect jump.
std::atomic<TFillWords> gFillWords{ResolveFillWords};
std::atomic<TCopyWordsMasked> gCopyWordsMasked{ResolveCopyWordsMasked};

bool HasAvx2()
{
#ifdef TORVANE_RASTER_AVX2
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void ResolveFillWords(std::uint32_t* out, std::size_t count, std::uint32_t word)
{
    TFillWords chosen = FillWordsPlain;
#ifdef TORVANE_RASTER_AVX2
    if (HasAvx2())
        chosen = FillWordsAvx2;
#endif
    gFillWords.store(chosen, std::memory_order_relaxed);
    chosen(out, count, word);
}

void ResolveCopyWordsMasked(std::uint32_t* out, const std::uint32_t* in, std::size_t count, std::uint32_t mask)
{
    TCopyWordsMasked chosen = CopyWordsMaskedPlain;
#ifdef TORVANE_RASTER_AVX2
    if (HasAvx2())
        chosen = CopyWordsMaskedAvx2;
#endif

    gCopyWordsMasked.store(chosen, std::memory_order_relaxed);
    chosen(out, in, count, mask);
}

}  // namespace

void FillWords(std::uint32_t* out, std::size_t count, std::uint32_t word)
{
    gFillWords.load(std::memory_order_relaxed)(out, count, word);
}

void CopyWordsMasked(std::uint32_t* out, const std::uint32_t* in, std::size_t count, std::uint32_t mask)
{
    gCopyWordsMasked.load(std::memory_order_relaxed)(out, in, count, mask);
}

}  // namespace torvane
