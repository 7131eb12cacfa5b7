// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/feature_animation.h"

namespace kivra {

// Rocks back and forth: from 0 it shows 1, 2, ... 18, then 17 down to 1, then 2 again, so 1 and 18
// each appear once per swing.
int ScatterAnimation::next() {
    if (frame >= 18) direction = 1;
    if (frame == 1) direction = 0;
    if (direction == 1) {
        frame = static_cast<i16>(frame - 1);
        if (frame < 1) frame = 1;
    } else {
        frame = static_cast<i16>(frame + 1);
    }
    // The frame never points past the list.
    if (frame > 18) frame = 18;
    if (frame < 1) frame = 1;
    return frame;
}

// Cycles 1 to 8; a fresh animation at 0 starts at 1.
int CabinetAnimation::next() {
    frame = static_cast<i16>(frame + 1);
    if (frame > 8 || frame < 1) frame = 1;
    return frame;
}

WildBadgeFrame BadgeAnimation::next(i32 spinwin, int multiplier) {
    WildBadgeFrame f;
    // A spin without a win, or a multiplier of 1, draws nothing and leaves every counter as it
    // was.
    if (spinwin < 1) return f;
    switch (multiplier) {
        case 1: return f;
        // Each multiplier owns four badge pictures ending here: x2 9..12, x3 13..16, x5 17..20,
        // x10 21..24.
        case 2: lastBadgeFrame = 12; break;
        case 3: lastBadgeFrame = 16; break;
        case 5: lastBadgeFrame = 20; break;
        case 10: lastBadgeFrame = 24; break;
        default: break;  // any other value keeps the last badge
    }
    badgeFrame = static_cast<i16>(badgeFrame + 1);
    // Passing the last picture wraps to the first of the same four; with x3, 16 goes to 17 and
    // wraps to 13.
    if (badgeFrame > lastBadgeFrame) badgeFrame = static_cast<i16>(lastBadgeFrame - 3);
    cabinetFrame = static_cast<i16>(cabinetFrame + 1);
    if (cabinetFrame > 8 || cabinetFrame < 1) cabinetFrame = 1;
    // The counters still advance on these ticks, so the cabinet keeps its place in its cycle.
    if (lastBadgeFrame < 12 || badgeFrame < 9) return f;  // no badge chosen yet
    f.draw = true;
    f.cabinet = cabinetFrame;
    f.badge = badgeFrame;
    return f;
}

}  // namespace kivra
