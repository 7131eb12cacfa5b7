// SPDX-License-Identifier: GPL-3.0-or-later
// The visible spin: the five strips scroll together, then stop one after another from left to
// right, each running past its resting place and easing back into it.
#pragma once

#include <array>
#include <vector>

#include "core/game_types.h"
#include "core/sound_catalogue.h"
#include "wins/spin.h"

namespace kivra {

struct ReelSpeed {
    int step;                   // S, twips per move
    int repeats;                // R, sweeps of phases 2 to 5
    std::array<int, 4> delays;  // reeldelay(1..4), before adding the speed itself
};

// The speed table by `reelspeed` (1, 2, 4, 8 or 10); any other value is taken as 1.
ReelSpeed reelSpeedFor(int reelspeed);

// What the animation does, in order: move a reel image, pause (after painting what moved),
// play a sound.
class ReelAnimationSink {
public:
    virtual ~ReelAnimationSink() = default;
    virtual void moveReel(int reel, i32 top) = 0;
    virtual void pause(int ms) = 0;
    virtual void sound(Sound s) = 0;
};

// Runs the whole animation for `result`: a reel that `reels` holds stands still; the free spins turn
// silently. The holds themselves are released by the spin (releaseHolds), not here.
void runReelAnimation(const SpinResult& result, const Reels& reels, bool freeSpins, int reelspeed,
                      ReelAnimationSink& sink);

// The same animation as a timed plan: its moves, pauses and sounds in order.
struct AnimationStep {
    enum Kind { Move, Pause, Play } kind;
    int reel = 0;
    i32 top = 0;
    int ms = 0;
    Sound sound{};
};
std::vector<AnimationStep> reelAnimationPlan(const SpinResult& result, const Reels& reels, bool freeSpins,
                                             int reelspeed);

}  // namespace kivra
