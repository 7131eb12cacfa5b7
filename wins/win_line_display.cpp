// SPDX-License-Identifier: GPL-3.0-or-later
#include "wins/win_line_display.h"

#include <algorithm>

#include "core/money.h"
#include "core/pay_lines.h"

namespace kivra {

LineFlashTick WinLineDisplay::tick(const SpinResult& result, int linesplayed) {
    LineFlashTick tick;
    tick.cover.fill(-1);
    const int lines = std::clamp(linesplayed, 0, kLineCount);
    int winning = 0;
    for (int line = 1; line <= lines; ++line) winning += result.winline[line] > 0 ? 1 : 0;
    if (winning == 0) {
        tick.stop = true;
        return tick;
    }
    addChecked(flashstep, 1);
    addChecked(blinkPhase, 1);
    // The next winning line once this one has had its five ticks, wrapping past the last line played.
    for (;;) {
        if (linecursor > lines || linecursor < 0) {
            linecursor = 1;
            flashstep = 1;
        }
        if (result.winline[linecursor] == 0 || flashstep > 5) {
            ++linecursor;
            flashstep = 1;
            continue;
        }
        break;
    }
    // Lit and hidden by turns; every line ends on a hidden tick.
    if (blinkPhase > 1) blinkPhase = 0;
    if (flashstep == 5) blinkPhase = 0;

    const int line = linecursor;
    tick.line = line;
    tick.segmentsVisible = blinkPhase != 0;
    tick.markersVisible = blinkPhase != 1;

    // The covers of the paying run blink; a WILD in it stays lit.
    const int run = result.matchlength[line];
    if (run >= 2 && run <= 5) {
        const auto cells = cellsOf(line);
        for (int reel = 1; reel <= run; ++reel) {
            const int cell = cells[reel - 1];
            const bool wild = reel >= 2 && reel <= 4 && result.wildcell[reel] == cell;
            tick.cover[cell] = (wild || blinkPhase != 0) ? 1 : 0;
        }
    }
    return tick;
}

}  // namespace kivra
