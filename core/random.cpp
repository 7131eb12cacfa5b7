// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include <random>

namespace kivra {

// With n = 6 and u = 0.5, 6 × 0.5 = 3 gives 4. The clamps keep the result within 1..n if rounding
// carries n × u up to n.
int drawWhole(RandomSource& rng, int n) {
    int v = static_cast<int>(static_cast<double>(n) * rng.draw()) + 1;
    if (v < 1) v = 1;
    if (v > n) v = n;
    return v;
}

Xoshiro256::Xoshiro256(std::uint64_t seed) {
    // splitmix64 spreads one seed over the four words of state.
    for (auto& word : s_) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        word = z ^ (z >> 31);
    }
}

Xoshiro256 Xoshiro256::fromEntropy() {
    std::random_device device;
    // Two device outputs make the seed: one is shifted into the high half and the other is xored
    // into the low half.
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return Xoshiro256(seed);
}

std::uint32_t Xoshiro256::below(std::uint32_t n) {
    std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        // threshold is 2^32 mod n, taken from the unsigned wrap of -n; for n = 3 it is 1. Only low
        // halves below it are redrawn, which removes the bias. The result is the high half of the
        // product.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(next() >> 32)) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace kivra
