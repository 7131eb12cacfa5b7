// SPDX-License-Identifier: GPL-3.0-or-later
#include "wins/win_counter.h"

#include "core/money.h"

namespace kivra {

// Steps grow with the amount shown. For example, 130 gives a step of 20, and anything above 1500
// gives 500.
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

CounterTick WinCounter::tick(i32 spinwin, i32 featurewin, bool freeSpins, bool countUp) {
    if (!freeSpins) {
        // Without counting up, the count jumps to spinwin, so this tick completes.
        if (!countUp) countvalue = spinwin;
        // A count started without a step (after a feature's take win) still moves.
        if (countstep <= 0 && countvalue < spinwin) countstep = 1;
        if (!addChecked(countvalue, countstep)) countvalue = spinwin;  // never wraps
        // The next step comes from the new value. For spinwin 250 the count rises by 1 up to 101,
        // then by 14, 20, 30 and 40.
        countstep = countStepFor(countvalue);
        if (countvalue < spinwin) return {CounterTick::Counting, countvalue};
        // countvalue returns to 0, but countstep keeps its last value.
        countvalue = 0;
        return {CounterTick::Complete, spinwin};
    }
    countvalue = spinwin;
    addChecked(pauseticks, 1);
    // pauseticks 1 to 20 wait. The 21st tick ends the wait and resets the counter.
    if (pauseticks <= 20) return {CounterTick::FreeSpinWait, featurewin};
    pauseticks = 0;
    reset();
    return {CounterTick::FreeSpinWaitOver, featurewin};
}

}  // namespace kivra
