#pragma once
// The 256-bit fill of a run of words, inline for the loops that call it between vector
// work of their own (a call would cost them their vector registers).
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TORVANE_RASTER_AVX2 1
#endif

namespace torvane {

#ifdef TORVANE_RASTER_AVX2

// Lanes 0..n-1 set, for the last partial group of eight words.
__attribute__((target("avx2"))) inline __m256i TailMask(std::size_t n)
{
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(n)), lanes);
}

// `count` words from `out` on set to the word whose eight copies `w` holds.
__attribute__((target("avx2"))) inline void FillWordsWithAvx2(std::uint32_t* out, std::size_t count, __m256i w)
{
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64)
        for (std::size_t k = 0; k < 64; k += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + k), w);
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), w);
    if (i < count)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), TailMask(count - i), w);
}

#endif

}  // namespace torvane
