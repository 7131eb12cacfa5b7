#include "features/dice_bonus.h"

#include "features/feature_rules.h"

namespace kivra {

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

DiceTick diceTick(MachineState& st, RandomSource& rng) {
    DiceTick tick;
    st.dicestep = static_cast<i16>(st.dicestep + 1);
    if (st.dicestep > 7) st.dicethrown = static_cast<i16>(st.dicethrown + 1);
    if (st.dicestep < 1 || st.dicestep > 8) st.dicestep = 8;
    if (st.dicethrown > 6) st.dicethrown = 6;  // every index stays within the six dice
    tick.step = st.dicestep;
    auto sum = [&] {
        int t = 0;
        for (int i = 1; i <= 6; ++i) t += st.dicevalue[i];
        return t;
    };
    if (st.dicestep < 8) {
        tick.total = sum();
        return tick;
    }
    st.dicestep = 0;
    const int die = st.dicethrown < 1 ? 1 : st.dicethrown;
    st.dicevalue[die] = static_cast<i16>(throwDie(rng));
    tick.die = die;
    tick.face = st.dicevalue[die];
    tick.total = sum();
    if (st.dicethrown < 6) return tick;
    awardFreeSpins(st, tick.total);
    st.dicethrown = 0;
    tick.finished = true;
    return tick;
}

}  // namespace kivra
