// The feature animations' frames: the SCATTER wheels rocking, the WILD cabinet running, and the
// cabinet with its multiplier badge during the free spins.
#pragma once

#include "core/machine_state.h"

namespace kivra {

// Advances the scatter wheels by one tick; returns the picture (1..18) of ImageList1 to show.
int nextScatterFrame(MachineState& st);

// Advances the plain cabinet animation; returns the picture (1..8) of ImageList2.
int nextCabinetFrame(MachineState& st);

struct WildBadgeFrame {
    bool draw = false;  // false: nothing is drawn on this tick
    int cabinet = 0;    // picture 1..8 of ImageList2
    int badge = 0;      // picture 9..24 of ImageList2
};

// Advances the cabinet with its multiplier badge (only for a spin that won with a multiplier).
WildBadgeFrame nextWildBadgeFrame(MachineState& st);

}  // namespace kivra
