// SPDX-License-Identifier: GPL-3.0-or-later
// The states the reels can be in before a spin of the feature: nothing held, or each of reels 2 to 4
// either drawn afresh or held on one of the stops where it shows a WILD. A WILD that a reel drawn
// afresh shows holds that reel for the next spin; a held reel is let go after its spin. The
// simulation and the exact counting both number the states this way.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "features/free_spins.h"
#include "par/spin_counter.h"

namespace kivra::par {

class HoldStates {
public:
    explicit HoldStates(const SpinCounter& counter);

    // State 0 holds nothing; there are at most 65535 states.
    int count() const { return count_; }
    // 0-based stop that a state keeps on reel index 1..3 (reels 2 to 4), or kAnyStop.
    int heldStop(int state, int reelIndex) const;
    // The stops a spin from `state` may take.
    StopChoice choice(int state) const;
    // The state that follows a spin from `state` landing on `stops`.
    int next(int state, const std::array<int, kReelCount>& stops) const;

private:
    int count_ = 1;
    std::array<std::vector<int>, kReelCount> wildStops_;  // reels index 1..3: stops showing a WILD
    std::array<std::vector<int>, kReelCount> wildIndex_;  // stop -> 1 + index in wildStops_, or 0
    std::array<int, kReelCount> place_{};                 // the state's digit weights
};

// The sum of six dice: the number of ways (of 6^6) to throw each total 0..36.
inline constexpr int kDiceTotalMax = 36;
constexpr std::array<std::uint64_t, kDiceTotalMax + 1> diceTotalWays() {
    std::array<std::uint64_t, kDiceTotalMax + 1> ways{};
    ways[0] = 1;
    for (int die = 0; die < 6; ++die) {
        std::array<std::uint64_t, kDiceTotalMax + 1> next{};
        for (int t = 0; t + 6 <= kDiceTotalMax; ++t)
            for (int face = 1; face <= 6; ++face) next[t + face] += ways[t];
        ways = next;
    }
    return ways;
}

// The free-spin multiplier's mean over its draws, as a fraction: the sum of the multipliers of the
// game's odds over kMultiplierDraws.
constexpr int multiplierSum() {
    int sum = 0;
    for (int r = 1; r <= kMultiplierDraws; ++r) sum += multiplierOddsFor(r).multiplier;
    return sum;
}

}  // namespace kivra::par
