// The display of winning lines: each winning line in turn, five ticks each, its path drawn in its
// colour, its marker blinking against it and the symbols of its paying run blinking out.
#pragma once

#include <array>

#include "core/machine_state.h"

namespace kivra {

struct LineFlashTick {
    bool stop = false;       // no winning line: the display ends, nothing is drawn
    int line = 0;            // the line shown on this tick
    bool segmentsVisible = false;
    bool markersVisible = false;
    // Per cell 1..15: -1 leaves the cover as it is, 0 hides it, 1 shows it.
    std::array<signed char, 16> cover{};
};

// One tick of the display: counts a presentation tick and advances the line and blink phase
// (`linecursor`, `flashstep`, `loopindex`).
LineFlashTick winLineTick(MachineState& st, SharedValues& sv);

}  // namespace kivra
