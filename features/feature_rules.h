// The free-spin feature without a window: entering it, the dice award, the end of every free
// spin, take win, and a whole paid game played to its end. The window runs the same steps at
// its own pace; tools run them all at once.
#pragma once

#include <array>

#include "core/machine_state.h"
#include "core/random.h"

namespace kivra {

// A die: a whole number from 1 to 6.
int throwDie(RandomSource& rng);

// Three or more SCATTERs: the spin's win joins the feature total and the feature begins.
void enterFeature(MachineState& st);

// The end of a dice throw with total `diceTotal` (6 to 36): the award counts the spin that brought
// the dice too. Returns the free spins left to play.
int awardFreeSpins(MachineState& st, int diceTotal);

// Counts a spin of the feature (the entering one included). Returns true when it was the last:
// the feature is then complete and waits for take win.
bool countFreeSpin(MachineState& st);

// Take win: the feature total is paid into the credit and kept for a gamble.
void takeFeatureWin(MachineState& st, SharedValues& sv);

// What the reel animation does to the holds, for play without a window: a held reel's
// `holdpending` is cleared and every `held` flag ends at 0.
void settleHoldsWithoutAnimation(MachineState& st);

struct GameResult {
    i32 stake = 0;
    i32 baseWin = 0;     // the paid spin's own win
    i32 featureWin = 0;  // the feature's total, the entering spin's win included
    int freeSpins = 0;   // free spins played
    bool feature = false;
};

// One paid game by the game's rules: the paid spin and, when it brings the feature, the dice and
// every free spin up to take win. Credit and statistics are booked in `sv` as the game books them.
GameResult playPaidGame(MachineState& st, SharedValues& sv, RandomSource& rng);

}  // namespace kivra
