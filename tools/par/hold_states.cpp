// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/hold_states.h"

#include <stdexcept>

namespace kivra::par {

// Numbers the states in mixed radix. The digit of reel index r runs from 0 to its count of WILD
// stops, and place_[r] is the product of the earlier radices. For example, 2, 0 and 1 WILD stops
// give radices 3, 1 and 2, places 1, 3 and 3, and count_ 6.
HoldStates::HoldStates(const SpinCounter& counter) {
    // A digit per reel 2 to 4: 0 for a reel drawn afresh, or 1 + the index of the WILD stop it keeps.
    for (int r = 1; r <= 3; ++r) {
        wildIndex_[r].assign(counter.stops(r), 0);
        for (int s = 0; s < counter.stops(r); ++s)
            if (counter.facts(r, s).wild) {
                wildStops_[r].push_back(s);
                wildIndex_[r][s] = static_cast<int>(wildStops_[r].size());
            }
        place_[r] = count_;
        count_ *= static_cast<int>(wildStops_[r].size()) + 1;
    }
    if (count_ > 65535) throw std::invalid_argument("too many hold states");
}

int HoldStates::heldStop(int state, int reelIndex) const {
    if (reelIndex < 1 || reelIndex > 3) return kAnyStop;
    // With places 1, 3, 3 and radices 3, 1, 2, state 5 gives digit 2 on reel index 1 (its second
    // WILD stop), 0 on index 2 and 1 on index 3.
    const int digit = (state / place_[reelIndex]) % (static_cast<int>(wildStops_[reelIndex].size()) + 1);
    return digit == 0 ? kAnyStop : wildStops_[reelIndex][digit - 1];
}

StopChoice HoldStates::choice(int state) const {
    StopChoice c = kEveryStop;
    for (int r = 1; r <= 3; ++r) c[r] = heldStop(state, r);
    return c;
}

int HoldStates::next(int state, const std::array<int, kReelCount>& stops) const {
    int next = 0;
    for (int r = 1; r <= 3; ++r)
        if (heldStop(state, r) == kAnyStop) next += wildIndex_[r][stops[r]] * place_[r];
    return next;
}

}  // namespace kivra::par
