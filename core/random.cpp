#include "core/random.h"

#include <cstdint>

#include "core/state.h"

TRandom rnd;

namespace {

// glibc's default generator: additive feedback over 31 words, x[i] = x[i-3] + x[i-31], the
// top 31 bits of each sum drawn.
constexpr int Words = RandWords;
constexpr int Sep = 3;

std::uint32_t Step()
{
    auto& [r, front, rear] = rnd;
    r[front] += r[rear];
    const std::uint32_t out = r[front] >> 1;
    if (++front >= Words) {
        front = 0;
        ++rear;
    } else if (++rear >= Words) {
        rear = 0;
    }
    return out;
}

// Seeded with srand(1) before any call, as the C library is.
[[maybe_unused]] const bool seededAtStart = (Srand(1), true);

}  // namespace

void Srand(unsigned seed)
{
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    auto& [r, front, rear] = rnd;
    r[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < Words; ++i) {
        // 16807 * word % (2^31 - 1) without overflow (Schrage's method), as glibc computes it.
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        r[i] = static_cast<std::uint32_t>(word);
    }
    front = Sep;
    rear = 0;
    for (int i = 0; i < 10 * Words; ++i)
        (void)Step();
}

int Rand()
{
    return static_cast<int>(Step());
}
