// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/feature_rules.h"

#include "core/money.h"
#include "features/free_spins.h"
#include "wins/settlement.h"

namespace kivra {

int throwDie(RandomSource& rng) { return drawWhole(rng, 6); }

void enterFeature(Feature& feature, i32 spinwin) {
    addChecked(feature.featurewin, spinwin);
    feature.freespinmode = true;
}

// With a dice total of 21, 22 spins are added; after the entering spin is counted (played 1), 21
// are left.
int awardFreeSpins(Feature& feature, int diceTotal) {
    addChecked(feature.freespinsawarded, diceTotal + 1);
    return feature.freespinsawarded - feature.freespinsplayed;
}

bool countFreeSpin(Feature& feature, int scattercount) {
    addChecked(feature.freespinsplayed, 1);
    // A spin that brought three or more scatters never ends the feature, since dice follow it;
    // otherwise it ends only when played equals awarded exactly.
    if (scattercount >= 3 || feature.freespinsplayed != feature.freespinsawarded) return false;
    feature.freespinmode = false;
    return true;
}

void takeFeatureWin(Feature& feature, PlayerRecord& record) {
    feature.freespinsplayed = 0;
    feature.freespinsawarded = 0;
    feature.freespinmode = false;
    // The bank is paid and the carry set before the feature total is cleared.
    addChecked(record.bank, feature.featurewin);
    feature.featurecarry = feature.featurewin;
    feature.featurewin = 0;
}

GameResult playPaidGame(Reels& reels, const Bet& bet, PlayerRecord& record, RandomSource& rng) {
    GameResult game;
    game.stake = bet.stake();
    // A fresh feature for every game; nothing of it carries over between calls.
    Feature feature;
    SpinResult result = drawAndSettlePaidSpin(reels, bet, record, rng);
    releaseHolds(reels);
    game.baseWin = result.spinwin;
    // Without the feature the base win goes straight to the bank.
    if (result.scattercount < 3) {
        addChecked(record.bank, result.spinwin);
        return game;
    }
    game.feature = true;
    enterFeature(feature, result.spinwin);
    for (;;) {
        // The end of the spin that showed the scatters, then the dice for it.
        if (countFreeSpin(feature, result.scattercount)) break;
        if (result.scattercount >= 3) {
            int total = 0;
            for (int die = 1; die <= 6; ++die) total += throwDie(rng);
            awardFreeSpins(feature, total);
        }
        // The next free spin.
        result = drawAndSettleFreeSpin(reels, bet, record, feature, rng);
        releaseHolds(reels);
        ++game.freeSpins;
        // A free spin with scatters adds its own win here, since the free-spin settlement leaves
        // it out of the feature total, and it earns another throw of dice on the next pass.
        if (result.scattercount >= 3) enterFeature(feature, result.spinwin);
    }
    // Read before takeFeatureWin clears it.
    game.featureWin = feature.featurewin;
    takeFeatureWin(feature, record);
    return game;
}

}  // namespace kivra
