/*
 * Reduces a block of memory or a canvas to 64 bits for comparison. Both hashes spread their input
 * over eight lanes that advance independently, each by lane = (lane + word) * K, and both end in
 * Fold, which chains the lanes in order into one value. The position of a word decides its lane
 * and its step.
 */
#include "tests/support/hash.h"

#include <cstring>

namespace {

// K is odd, so multiplying by it modulo 2^64 loses nothing: two unequal lanes stay unequal after
// the same word.
constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;

std::uint64_t Fold(const std::uint64_t (&lane)[8])
{
    std::uint64_t r = 0;
    for (std::uint64_t l : lane)
        r = (r ^ l ^ (l >> 29)) * K;
    return r;
}

}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t bytes, std::uint64_t seed)
{
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t lane[8];
    for (int k = 0; k < 8; ++k)
        lane[k] = seed + static_cast<std::uint64_t>(k);
    std::size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
        std::uint64_t w[8];
        std::memcpy(w, p + i, 64);
        for (int k = 0; k < 8; ++k)
            lane[k] = (lane[k] + w[k]) * K;
    }
    for (; i < bytes; ++i)
        lane[0] = (lane[0] + p[i]) * K;
    return Fold(lane);
}

std::uint64_t HashPixels(const TCanvas* c)
{
    // Two pixels a word, a tile's run at a time: copying the canvas out first would double the
    // time, and more under the sanitizers.
    std::uint64_t lane[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto word = [](const TPixel* p) { return p[0] | std::uint64_t{p[1]} << 32; };
    for (int y = 0; y < c->Height(); ++y)
        for (int x = 0, n = 0; x < c->Width(); x += n) {
            const TPixel* p = c->Run(x, y, n);
            int i = 0;
            for (; i + 16 <= n; i += 16)
                for (int j = 0; j < 8; ++j)
                    lane[j] = (lane[j] + word(p + i + 2 * j)) * K;
            // Fewer than 16 pixels remain, so at most seven pairs, and lane 7 stays free for an
            // odd last pixel: a run of 21 puts 16 in the block, pairs in lanes 0 and 1, one pixel
            // in lane 7.
            for (int j = 0; i + 2 <= n; i += 2, ++j)
                lane[j] = (lane[j] + word(p + i)) * K;
            if (i < n)
                lane[7] = (lane[7] + p[i]) * K;
        }
    return Fold(lane);
}
