// SPDX-License-Identifier: GPL-3.0-or-later
// The free-spin feature without a window: its state, entering it, the dice award, the end of every
// free spin, take win, and a whole paid game played to its end. The session runs the same steps at
// the window's pace; tools run them all at once.
#pragma once

#include "core/game_types.h"
#include "core/random.h"
#include "wins/spin.h"

namespace kivra {

// The feature from the scatters that bring it to the player's take win.
struct Feature {
    bool freespinmode = false;  // from the feature's entry until its last free spin is counted
    i16 freespinsawarded = 0;   // the dice totals of this feature, each plus one
    i16 freespinsplayed = 0;    // spins counted since it began, the entering spin included
    i32 featurewin = 0;         // the feature total: the entering spin's win and every free spin's
    i32 featurecarry = 0;       // the total kept after take win, for the next gamble

    // A feature is under way (its spins or its collection still to come).
    bool underWay() const { return freespinmode || freespinsawarded > 0; }
    // Spins are still owed to the feature: a bet press plays one without a stake.
    bool spinsPending() const { return freespinsplayed < freespinsawarded; }
};

// A die: a whole number from 1 to 6.
int throwDie(RandomSource& rng);

// Three or more SCATTERs: the spin's win joins the feature total and the feature begins.
void enterFeature(Feature& feature, i32 spinwin);

// The end of a dice throw with total `diceTotal` (6 to 36): the award counts the spin that brought
// the dice too. Returns the free spins left to play.
int awardFreeSpins(Feature& feature, int diceTotal);

// Counts a spin of the feature (the entering one included). Returns true when it was the last:
// the feature is then complete and waits for take win.
bool countFreeSpin(Feature& feature, int scattercount);

// Take win: the feature total is paid into the credit and kept for a gamble.
void takeFeatureWin(Feature& feature, PlayerRecord& record);

struct GameResult {
    i32 stake = 0;
    i32 baseWin = 0;     // the paid spin's own win
    i32 featureWin = 0;  // the feature's total, the entering spin's win included
    int freeSpins = 0;   // free spins played
    bool feature = false;
};

// One paid game by the game's rules: the paid spin and, when it brings the feature, the dice and
// every free spin up to take win. Credit and statistics are booked in `record` as the game books
// them; `reels` keeps its stops and holds from one game to the next.
GameResult playPaidGame(Reels& reels, const Bet& bet, PlayerRecord& record, RandomSource& rng);

}  // namespace kivra
