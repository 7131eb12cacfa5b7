// Settlement in the window: clearing the last spin, then showing the surviving result.
#include <QLabel>

#include "core/kivra_window.h"
#include "core/money.h"
#include "core/stop_selection.h"
#include "players/player_record.h"
#include "wins/settlement.h"

namespace kivra {

void Kivra::clearPreviousSpin() {
    doublebutton->setEnabled(false);                       // 1
    pannomoney->hide();
    tmrlineflash->stop();
    Timerscatters->stop();
    Timer4->stop();
    timerwild->stop();
    clearSpinBookkeeping(st_);                             // 2-4
    Timerrespin->stop();                                   // 5
    // 6, with line 1's right-hand marker too: a display stopped on a lit tick of line 1 leaves
    // both its markers hidden, and that one would stay hidden spin after spin.
    for (int n = 1; n <= 26; ++n) lin[n]->show();
    sv_.loopindex = 26;
    for (int i = 1; i <= 6; ++i) Lineflash->setSegmentVisible(i, false);  // 7
    platform_.doEvents();
    for (int cell = 1; cell <= 15; ++cell) {               // 8
        flasher[cell]->hide();
        flasher[cell]->setPicture(emptyCell, 19);
    }
    platform_.doEvents();
    platform_.doEvents();                                  // 9
}

void Kivra::selectStopsAndSettle() {
    clearPreviousSpin();
    // The stop selection and the pays, drawn again as long as the payout mode sets a winning
    // result aside: only the surviving result is animated, booked and shown.
    drawAndSettle(st_, sv_, platform_.random());

    if (st_.freespinmode == 0) refreshCreditMeters();      // 13
    platform_.doEvents();                                  // 14
    animateReels();                                        // 15
    if (!tmrdice->isActive() && st_.freespinmode == 0) {   // 16-18
        if (const auto size = winSize(st_.spinwin)) {
            st_.autoplaywait = size->autoplaywait;
            PlaySoundBuffer(size->sound);
        } else {
            st_.countstep = 0;
        }
        if (sv_.winroll == 1) addChecked(st_.autoplaywait, 10);
        platform_.doEvents();
    }
    if (st_.spinwin < 1) st_.presentationticks = 25;       // 19
    if (st_.scattercount > 1) Timerscatters->start();      // 20
    if (st_.scattercount >= 3) featureEntry();
    for (int line = 1; line <= st_.linesplayed && line <= 25; ++line) {  // 21
        if (st_.wildonline[line] > 0 && st_.freespinsplayed == 0) Timer4->start();
        if (st_.wildonline[line] > 0) timerwild->start();
        if (st_.matchlength[line] >= 2) tmrlineflash->start();
    }
    if (st_.freespinmode == -1) {                          // 22
        freeSpinEnd();
        return;
    }
    addChecked(sv_.bank, st_.spinwin);                     // 23
    autosave();
    if (st_.spinwin < 1) {                                 // 24
        LABWIN->setText("No Win");
        lblwin->setText("");
    } else {
        Timerwincounter->start();
    }
    if (st_.spinwin > 0 && st_.freespinsawarded < 1 && st_.autoplaystate == 0)  // 25
        doublebutton->setEnabled(true);
}

}  // namespace kivra
