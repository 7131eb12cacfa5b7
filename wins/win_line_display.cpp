#include "wins/win_line_display.h"

#include <algorithm>

#include "core/money.h"
#include "core/pay_lines.h"

namespace kivra {

LineFlashTick winLineTick(MachineState& st, SharedValues& sv) {
    LineFlashTick tick;
    tick.cover.fill(-1);
    addChecked(st.presentationticks, 1);                                          // 1
    const int lines = std::clamp<int>(st.linesplayed, 0, kLineCount);
    int winning = 0;                                                              // 2
    for (int line = 1; line <= lines; ++line) winning += st.winline[line] > 0 ? 1 : 0;
    if (winning == 0) {
        tick.stop = true;
        return tick;
    }
    addChecked(st.flashstep, 1);                                                  // 3
    addChecked(sv.loopindex, 1);
    for (;;) {                                                                    // 4
        if (st.linecursor > lines || st.linecursor < 0) {
            st.linecursor = 1;
            st.flashstep = 1;
        }
        if (st.winline[st.linecursor] == 0 || st.flashstep > 5) {
            ++st.linecursor;
            st.flashstep = 1;
            continue;
        }
        break;
    }
    if (sv.loopindex > 1) sv.loopindex = 0;                                       // 5
    if (st.flashstep == 5) sv.loopindex = 0;

    const int line = st.linecursor;                                               // 6
    tick.line = line;
    tick.segmentsVisible = sv.loopindex != 0;
    tick.markersVisible = sv.loopindex != 1;

    const int run = st.matchlength[line];                                         // 7
    if (run >= 2 && run <= 5) {
        const auto cells = cellsOf(line);
        for (int reel = 1; reel <= run; ++reel) {
            const int cell = cells[reel - 1];
            const bool wild = reel >= 2 && reel <= 4 && st.wildcell[reel] == cell;
            tick.cover[cell] = (wild || sv.loopindex != 0) ? 1 : 0;
        }
    }
    return tick;
}

}  // namespace kivra
