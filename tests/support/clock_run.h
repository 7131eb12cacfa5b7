// SPDX-License-Identifier: GPL-3.0-or-later
// Running the game's clock in tests: one thing due at a time, as the game's driver would.
#pragma once

#include <cstdint>
#include <functional>

#include "core/timeline.h"

namespace kivra::test {

// Moves `clock` on by up to `ms`, one thing at a time, calling `after` (when given) after each;
// stops early once `done` holds. The clock stands at the end of the last thing done, or `ms` on
// when `done` never held.
struct ClockRun {
    bool done = false;     // `done` held
    bool endless = false;  // the clock never got past one moment: work without end
};
inline ClockRun runClock(Timeline& clock, int ms, const std::function<void()>& after,
                         const std::function<bool()>& done = nullptr) {
    const std::int64_t until = clock.now() + ms;
    std::int64_t moment = clock.now();
    int stepsAtThisMoment = 0;
    for (;;) {
        if (done && done()) return {true, false};
        const auto due = clock.nextDue();
        if (!due || *due > until) break;
        if (*due == moment && ++stepsAtThisMoment > 100000) return {false, true};
        if (*due != moment) {
            moment = *due;
            stepsAtThisMoment = 0;
        }
        clock.runUntil(*due);
        if (after) after();
    }
    if (done && done()) return {true, false};
    clock.runUntil(until);
    if (after) after();
    return {done && done(), false};
}

}  // namespace kivra::test
