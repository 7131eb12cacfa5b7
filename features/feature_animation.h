// SPDX-License-Identifier: GPL-3.0-or-later
// The feature animations' frames: the SCATTER wheels rocking, the WILD cabinet running, and the
// cabinet with its multiplier badge during the free spins.
#pragma once

#include "core/game_types.h"

namespace kivra {

// The SCATTER wheels rocking: pictures 1..18 of ImageList1, forth and back.
struct ScatterAnimation {
    i16 frame = 0;      // the picture shown
    i16 direction = 0;  // 1 while the wheels tilt back, 0 while they tilt forward
    int next();         // advances one tick; the picture to show
};

// The WILD cabinet running: pictures 1..8 of ImageList2.
struct CabinetAnimation {
    i16 frame = 0;
    int next();
};

struct WildBadgeFrame {
    bool draw = false;  // false: nothing is drawn on this tick
    int cabinet = 0;    // picture 1..8 of ImageList2
    int badge = 0;      // picture 9..24 of ImageList2
};

// The cabinet with its multiplier badge during the free spins.
struct BadgeAnimation {
    i16 cabinetFrame = 0;    // 1..8
    i16 badgeFrame = 0;      // 9..24; a free spin sets where it starts
    i16 lastBadgeFrame = 0;  // the last badge picture of the multiplier shown: 12, 16, 20 or 24
    // Advances one tick (only for a spin that won with a multiplier).
    WildBadgeFrame next(i32 spinwin, int multiplier);
};

}  // namespace kivra
