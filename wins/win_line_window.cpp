// The win-line display on screen: segments, markers and cell covers as each tick decides.
#include "core/kivra_window.h"
#include "wins/win_line_display.h"
#include "wins/win_lines.h"

namespace kivra {

// Segments are numbered from 1 in the look's order. Segments past this line's count keep their
// previous path and visibility.
void Kivra::showLinePath(int line, bool visible) {
    const LineLook& look = lineLook(line);
    const QColor colour = QColor::fromRgb(look.rgb);
    int i = 1;
    for (const Segment& s : look.segments) {
        Lineflash->setSegment(i, QLine(s.x1, s.y1, s.x2, s.y2), colour);
        Lineflash->setSegmentVisible(i, visible);
        ++i;
    }
}

bool Kivra::drawWinLineTick() {
    const LineFlashTick tick = winLineTick(st_, sv_);
    if (tick.stop) {
        tmrlineflash->stop();
        return false;
    }
    showLinePath(tick.line, tick.segmentsVisible);
    lin[tick.line]->setVisible(tick.markersVisible);
    if (tick.line == 1) lin[26]->setVisible(tick.markersVisible);
    for (int cell = 1; cell <= 15; ++cell)
        if (tick.cover[cell] >= 0) flasher[cell]->setVisible(tick.cover[cell] == 1);
    return true;
}

void Kivra::tmrlineflash_Timer() {
    // A stopped display returns before the 150 ms pause, so the timer's last tick does not wait.
    if (!drawWinLineTick()) return;
    platform_.doEvents();
    platform_.pause(150);
}

}  // namespace kivra
