// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/dice_bonus.h"

#include "features/feature_rules.h"

namespace kivra {

// Clamps the step into 1..8 before indexing, so step 0 (between dice) shows the first place and
// anything past 8 the last. Steps 7 and 8 share one place: 8 is the die landing there.
const DiePathStep& diePathStep(int step) {
    static constexpr std::array<DiePathStep, 8> kPath = {{
        {1, 11205, 7125, true},
        {2, 9690, 7950, false},
        {3, 7650, 7560, false},
        {4, 5520, 7380, true},
        {5, 3720, 7770, false},
        {6, 1575, 7935, false},
        {7, 210, 7320, true},
        {8, 210, 7320, false},
    }};
    if (step < 1) step = 1;
    if (step > 8) step = 8;
    return kPath[step - 1];
}

int DiceThrow::total() const {
    int t = 0;
    for (int i = 1; i <= 6; ++i) t += dicevalue[i];
    return t;
}

// Trace of the last die: dicethrown 5, dicestep 7 gives step 8 and dicethrown 6, die 6 is thrown,
// then the award is booked and both counters return to 0.
DiceTick DiceThrow::tick(Feature& feature, RandomSource& rng) {
    DiceTick tick;
    dicestep = static_cast<i16>(dicestep + 1);
    // Only the tick that takes the step to 8 counts the die, so dicethrown is the index of the die
    // landing now.
    if (dicestep > 7) dicethrown = static_cast<i16>(dicethrown + 1);
    if (dicestep < 1 || dicestep > 8) dicestep = 8;
    if (dicethrown > 6) dicethrown = 6;  // every index stays within the six dice
    tick.step = dicestep;
    if (dicestep < 8) {
        tick.total = total();
        return tick;
    }
    // Back to 0, so the next tick starts the next die at step 1.
    dicestep = 0;
    const int die = dicethrown < 1 ? 1 : dicethrown;
    dicevalue[die] = static_cast<i16>(throwDie(rng));
    tick.die = die;
    tick.face = dicevalue[die];
    tick.total = total();
    if (dicethrown < 6) return tick;
    // The total passed here is the six faces; awardFreeSpins adds the one.
    awardFreeSpins(feature, tick.total);
    dicethrown = 0;
    tick.finished = true;
    return tick;
}

}  // namespace kivra
