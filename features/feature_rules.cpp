#include "features/feature_rules.h"

#include "core/money.h"
#include "wins/settlement.h"

namespace kivra {

int throwDie(RandomSource& rng) { return drawWhole(rng, 6); }

void enterFeature(MachineState& st) {
    addChecked(st.featurewin, st.spinwin);
    st.freespinmode = -1;
}

int awardFreeSpins(MachineState& st, int diceTotal) {
    addChecked(st.freespinsawarded, diceTotal + 1);
    return st.freespinsawarded - st.freespinsplayed;
}

bool countFreeSpin(MachineState& st) {
    addChecked(st.freespinsplayed, 1);
    if (st.scattercount >= 3 || st.freespinsplayed != st.freespinsawarded) return false;
    st.freespinmode = 0;
    return true;
}

void takeFeatureWin(MachineState& st, SharedValues& sv) {
    st.keyguard = 0;
    st.freespinsplayed = 0;
    st.freespinsawarded = 0;
    st.freespinmode = 0;
    st.countvalue = 0;
    st.countstep = 0;
    st.presentationticks = 0;
    addChecked(sv.bank, st.featurewin);
    st.featurecarry = st.featurewin;
    st.featurewin = 0;
}

void settleHoldsWithoutAnimation(MachineState& st) {
    for (int r = 2; r <= 4; ++r) {
        if (st.held[r] >= 1) st.holdpending[r] = 0;
        st.held[r] = 0;
    }
}

GameResult playPaidGame(MachineState& st, SharedValues& sv, RandomSource& rng) {
    GameResult result;
    result.stake = st.stake();
    drawAndSettle(st, sv, rng);
    settleHoldsWithoutAnimation(st);
    result.baseWin = st.spinwin;
    if (st.scattercount < 3) {
        addChecked(sv.bank, st.spinwin);
        return result;
    }
    result.feature = true;
    enterFeature(st);
    for (;;) {
        // The end of the spin that showed the scatters, then the dice for it.
        const bool complete = countFreeSpin(st);
        if (complete) break;
        if (st.scattercount >= 3) {
            int total = 0;
            for (int die = 1; die <= 6; ++die) total += throwDie(rng);
            awardFreeSpins(st, total);
        }
        // The next free spin.
        drawAndSettle(st, sv, rng);
        settleHoldsWithoutAnimation(st);
        ++result.freeSpins;
        if (st.scattercount >= 3) enterFeature(st);
    }
    result.featureWin = st.featurewin;
    takeFeatureWin(st, sv);
    return result;
}

}  // namespace kivra
