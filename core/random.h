// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's chance comes from: uniform draws in [0, 1).
#pragma once

#include <cstdint>

namespace kivra {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform draw in [0, 1).
    virtual double draw() = 0;
};

// A whole number from 1 to n: floor(n u) + 1 for one draw u.
int drawWhole(RandomSource& rng, int n);

// xoshiro256++ with 53-bit doubles. Seeded once; the game seeds it from the operating system's
// entropy, tests and tools from a number they choose.
class Xoshiro256 final : public RandomSource {
public:
    explicit Xoshiro256(std::uint64_t seed);
    static Xoshiro256 fromEntropy();

    double draw() override { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[0] + s_[3], 23) + s_[0];
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Unbiased whole number in [0, n) (Lemire's multiply-and-reject).
    std::uint32_t below(std::uint32_t n);

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

}  // namespace kivra
