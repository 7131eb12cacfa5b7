// Autoplay: the machine spins by itself at the current lines and bet until it is stopped or the
// credit no longer covers the stake.
#include <QAction>

#include "core/kivra_window.h"
#include "players/player_record.h"

namespace kivra {

void Kivra::autoplayon_Click() {
    keyPreview_ = false;                                                   // 1
    if (const auto flag = readNoticeFlag(platform_.store())) st_.noticeflag = *flag;  // 2
    if (st_.noticeflag == 0) {                                             // 3
        platform_.messageBox(this, "Dedir_Kivra",
                             " ..............PLEASE READ.................\r"
                             " When you use this function all other Functions are\r"
                             "   unavailable to you until you turn the Autoplay OFF \r"
                             " To turn Autoplay OFF Click on the Autoplayoff button.\r"
                             "  \r"
                             "  This message will not appear again",
                             MsgIcon::Information, MsgButtons::Ok);
    }
    st_.noticeflag = -1;                                                   // 4
    writeNoticeFlag(platform_.store());
    tmrautospin->start();                                                  // 5
    setGameMenusEnabled(false);                                            // 6
    st_.autoplaystate = 10;                                                // 7
    autoplayoff->show();
    autoplayoff->setEnabled(true);
    autoplayon->hide();
    pressCurrentBet();
}

void Kivra::autoplayoff_Click() {
    setGameMenusEnabled(true);                                             // 1
    st_.autoplaystate = 0;                                                 // 2
    autoplayon->show();                                                    // 3
    autoplayoff->hide();
    setSpinControlsEnabled(true);                                          // 4
    tmrautospin->stop();                                                   // 5
    keyPreview_ = true;                                                    // 6
    play[betButtonFor(st_.betperline)]->setFocus();                        // 7
}

void Kivra::tmrautospin_Timer() {
    if (st_.autoplaystate <= 0 || st_.presentationticks < st_.autoplaywait) return;
    if (spinRunning()) return;  // the next spin starts when this one has ended
    st_.presentationticks = 0;
    st_.autoplaywait = 0;
    const i32 games = sv_.games;
    if (st_.betperline == 1) platform_.doEvents();
    // What ran meanwhile may have played the spin this tick was for (the press the last spin
    // posted), brought the feature or ended autoplay: then this tick presses nothing. A second
    // press would start a free spin while the dice roll.
    if (sv_.games != games || st_.autoplaystate <= 0 || st_.inFreeSpins() || spinRunning()) return;
    pressCurrentBet();
}

}  // namespace kivra
