// SPDX-License-Identifier: GPL-3.0-or-later
// The display of winning lines: each winning line in turn, five ticks each, its path drawn in its
// colour, its marker blinking against it and the symbols of its paying run blinking out.
#pragma once

#include <algorithm>
#include <array>

#include "core/game_types.h"
#include "wins/spin.h"

namespace kivra {

struct LineFlashTick {
    bool stop = false;       // no winning line: the display ends, nothing is drawn
    int line = 0;            // the line shown on this tick
    bool segmentsVisible = false;
    bool markersVisible = false;
    // Per cell 1..15: -1 leaves the cover as it is, 0 hides it, 1 shows it.
    std::array<signed char, 16> cover{};
};

class WinLineDisplay {
public:
    // A new result: the display starts again from the lowest winning line.
    void newResult(int linesplayed) { linecursor = static_cast<i16>(std::min(linesplayed, kLineCount) + 1); }
    // The markers were just set out afresh (at start-up, a lines choice, a spin's start and end):
    // the blink phase stands past 1 then, so the next line starts on a hidden tick.
    void markersSetOut() { blinkPhase = kMarkersSetOut; }

    // One tick: advances the line and the blink phase.
    LineFlashTick tick(const SpinResult& result, int linesplayed);

    i16 linecursor = 0;  // the line being shown
    i16 flashstep = 0;   // tick within the line, 1 to 5
    i16 blinkPhase = 0;  // 1 lit, 0 hidden, after a tick

private:
    static constexpr i16 kMarkersSetOut = 26;
};

}  // namespace kivra
