// The word runs under every fill and unscaled copy: every length and start alignment
// writes exactly its words, whichever variant this processor runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "torvane/host/graphics/raster.h"

namespace torvane {

namespace {

// Neither the fill value nor a masked word, whose top byte is zero, can equal this, so a skipped
// word shows as surely as a stray one.
constexpr std::uint32_t kGuard = 0xDEADBEEF;
// A run overshooting by up to 16 words still lands inside the vector, where the check sees it.
constexpr std::size_t kSlack = 16;

TEST(RasterWords, FillWritesExactlyItsRunAtEveryLengthAndAlignment)
{
    // Eight successive word offsets reach every word position in a 32-byte block, wherever the
    // vector's storage begins.
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t count = 0; count <= 200; ++count) {
            std::vector<std::uint32_t> words(start + count + kSlack, kGuard);
            FillWords(words.data() + start, count, 0x00123456);
            for (std::size_t i = 0; i < words.size(); ++i) {
                const bool inside = i >= start && i < start + count;
                ASSERT_EQ(words[i], inside ? 0x00123456u : kGuard)
                    << "start " << start << ", count " << count << ", word " << i;
            }
        }
}

TEST(RasterWords, MaskedCopyWritesExactlyItsRunAtEveryLengthAndAlignment)
{
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t count = 0; count <= 200; ++count) {
            // The source starts one word in, so the extra word keeps that pointer valid at count
            // 0.
            std::vector<std::uint32_t> in(count + 1);
            // The top byte is set so an unmasked copy shows; the low 24 bits differ between words,
            // exposing a shifted one.
            for (std::size_t i = 0; i < in.size(); ++i)
                in[i] = 0xA5000000u + static_cast<std::uint32_t>(i * 2654435761u % 0x1000000u);
            std::vector<std::uint32_t> out(start + count + kSlack, kGuard);
            CopyWordsMasked(out.data() + start, in.data() + 1, count, 0x00FFFFFF);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const bool inside = i >= start && i < start + count;
                // With start 3, out[5] must hold in[3] masked.
                ASSERT_EQ(out[i], inside ? (in[i - start + 1] & 0x00FFFFFFu) : kGuard)
                    << "start " << start << ", count " << count << ", word " << i;
            }
        }
}

}  // namespace

}  // namespace torvane
