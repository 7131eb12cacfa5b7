#include "wins/win_counter.h"

#include "core/money.h"

namespace kivra {

i16 countStepFor(i32 v) {
    if (v <= 0) return 0;
    if (v <= 100) return 1;
    if (v <= 120) return 14;
    if (v <= 150) return 20;
    if (v <= 200) return 30;
    if (v <= 300) return 40;
    if (v <= 450) return 60;
    if (v <= 600) return 80;
    if (v <= 700) return 100;
    if (v <= 1000) return 150;
    if (v <= 1500) return 200;
    return 500;
}

CounterTick winCounterTick(MachineState& st, const SharedValues& sv) {
    if (st.freespinmode != -1) {
        if (sv.winroll == 0) st.countvalue = st.spinwin;
        // A count started without a step (after a feature's take win) still moves.
        if (st.countstep <= 0 && st.countvalue < st.spinwin) st.countstep = 1;
        if (!addChecked(st.countvalue, st.countstep)) st.countvalue = st.spinwin;  // never wraps
        st.countstep = countStepFor(st.countvalue);
        if (st.countvalue < st.spinwin) return {CounterTick::Counting, st.countvalue};
        st.countvalue = 0;
        return {CounterTick::Complete, st.spinwin};
    }
    st.countvalue = st.spinwin;
    addChecked(st.pauseticks, 1);
    if (st.pauseticks <= 20) return {CounterTick::FreeSpinWait, st.featurewin};
    st.pauseticks = 0;
    st.countvalue = 0;
    st.countstep = 0;
    return {CounterTick::FreeSpinWaitOver, st.featurewin};
}

}  // namespace kivra
