// SPDX-License-Identifier: GPL-3.0-or-later
// One spin settled by the rules library itself, on stops the test chooses: the reference the
// PAR counting is checked against.
#pragma once

#include <array>
#include <stdexcept>
#include <vector>

#include "core/game_types.h"
#include "core/random.h"
#include "features/feature_rules.h"
#include "features/free_spins.h"
#include "wins/settlement.h"
#include "wins/spin.h"
#include "wins/stop_selection.h"

namespace kivra::par::test {

// Hands out the draws that put reels on chosen stops.
class StopDraws final : public RandomSource {
public:
    void push(int stop1Based) { draws_.push_back((stop1Based - 0.5) / 22.0); }
    double draw() override {
        if (next_ >= draws_.size()) throw std::runtime_error("no draw left");
        return draws_[next_++];
    }
    bool allUsed() const { return next_ == draws_.size(); }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

struct LibrarySpin {
    int win = 0;  // coins at bet 1
    int scatters = 0;
    bool wildInRun = false;
    std::array<int, kReelCount + 1> heldNext{};  // reels 2..4: the 0-based stop held next spin, or -1
};

// A free spin (or, with nothing held, any spin) on 0-based `stops`; reels with held[r] keep their
// stop without a draw, as a WILD hold does.
inline LibrarySpin librarySpin(int lines, const std::array<int, kReelCount>& stops,
                               const std::array<bool, kReelCount>& held = {}) {
    Bet bet;
    bet.linesplayed = static_cast<i16>(lines);
    bet.betperline = 1;
    Reels reels;
    StopDraws draws;
    for (int r = 0; r < kReelCount; ++r) {
        if (held[r]) {
            reels.currentstop[r + 1] = static_cast<i16>(stops[r] + 1);
            reels.holdpending[r + 1] = 1;
        } else {
            draws.push(stops[r] + 1);
        }
    }
    SpinResult result;
    selectStops(reels, result, draws);
    if (!draws.allUsed()) throw std::runtime_error("a draw was left over");
    payResult(result, bet);
    LibrarySpin out;
    out.win = result.spinwin;
    out.scatters = result.scattercount;
    for (int line = 1; line <= lines; ++line) out.wildInRun = out.wildInRun || lineRunsThroughWild(result, line);
    releaseHolds(reels);
    for (int r = 2; r <= 4; ++r) out.heldNext[r] = reels.holdpending[r] > 0 ? reels.currentstop[r] - 1 : -1;
    return out;
}

}  // namespace kivra::par::test
