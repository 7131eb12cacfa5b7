// The free-spin feature in the window: its entry, the end of every free spin and take win.
#include <QAction>
#include <QLabel>

#include "core/kivra_window.h"
#include "core/money.h"
#include "features/feature_rules.h"

namespace kivra {

// Turns the four game menus on or off together; featureEntry and takewin_Click both use it, so the
// menus stay locked for the whole feature and while autoplay runs.
void Kivra::setGameMenusEnabled(bool enabled) {
    Mnupaylines->setEnabled(enabled);
    mnuplayer->setEnabled(enabled);
    mnuabout->setEnabled(enabled);
    mnuptble->setEnabled(enabled);
}

// Starts the free-spin feature. enterFeature updates st_ first, so the meters set below show its
// featurewin and spinwin. Autoplay's timer stops, keys are no longer previewed, and the bet,
// pay-line, coin, notes and gamble controls are hidden until takewin_Click brings them back.
void Kivra::featureEntry() {
    PlaySoundBuffer(Sound::featuresound);                            // 2
    enterFeature(st_);                                               // 1, 3
    tmrautospin->stop();                                             // 4
    LABLASTBET->hide();                                              // 5
    lbllast->hide();
    LABTHISWIN->show();
    Lblcurrentwin->show();
    LABWIN->setText(QString::number(st_.featurewin));                // 6
    lblwin->setText(dollars(st_.spinwin));
    Lblcurrentwin->setText(QString::number(st_.spinwin));
    setGameMenusEnabled(false);                                      // 7
    notes->hide();                                                   // 8
    autoplayon->hide();
    autoplayoff->hide();
    autoplayon->setEnabled(false);
    autoplayoff->setEnabled(false);
    keyPreview_ = false;
    for (int i = 1; i <= 6; ++i) play[i]->hide();                    // 9
    for (int i = 1; i <= 5; ++i) payline[i]->hide();
    COINSIN->hide();
    doublebutton->hide();
    // Pending events are handled so the hidden controls and new meters are painted before the dice
    // timer starts and the two-second pause holds the window.
    platform_.doEvents();                                            // 10
    tmrdice->start();
    platform_.pause(2000);
}

// Runs after each free spin. countFreeSpin decides whether the feature is over, and the state is
// saved right after that count, before either branch runs.
void Kivra::freeSpinEnd() {
    spinsleft->show();                                               // 1
    // The count is shown only after the first free spin and when fewer than three scatters landed;
    // the text takes off one more than freespinsplayed, so with 10 awarded and 3 played it reads
    // 6.
    if (st_.freespinsplayed > 0 && st_.scattercount < 3)             // 2
        spinsleft->setText(QStringLiteral("     Freespins Remaining  ") +
                           QString::number(st_.freespinsawarded - st_.freespinsplayed - 1));
    const bool complete = countFreeSpin(st_);                        // 3
    autosave();
    // While spins remain, the win-counter timer restarts and nothing else changes.
    if (!complete) {                                                 // 4
        Timerwincounter->start();
        return;
    }
    spinsleft->setText("Freespins Completed          ");             // 5
    // When autoplaystate is 10, the win is taken without waiting for the player: the autospin
    // timer restarts and takewin_Click is called directly.
    if (st_.autoplaystate == 10) {                                   // 6
        tmrautospin->start();
        takewin_Click();
        Timerwincounter->start();
        return;
    }
    // Otherwise the final totals are shown and the take-win button gets the focus, so the player
    // ends the feature.
    LABWIN->setText(QString::number(st_.featurewin));                // 7
    lblwin->setText(dollars(st_.spinwin));
    Lblcurrentwin->setText(QString::number(st_.spinwin));
    takewin->setEnabled(true);
    takewin->show();
    takewin->setFocus();
}

// featurewin is copied into total before takeFeatureWin runs, so the meters show the amount taken
// whatever that call does to the state.
void Kivra::takewin_Click() {
    PlaySoundBuffer(Sound::clicksound);                              // 1
    PlaySoundBuffer(Sound::winsound10);
    const i32 total = st_.featurewin;
    LABWIN->setText(QString::number(total));                         // 3
    lblwin->setText(dollars(total));
    takeFeatureWin(st_, sv_);                                        // 2, 4, 5
    refreshCreditMeters();
    autosave();
    spinsleft->hide();                                               // 6
    for (int i = 1; i <= 6; ++i) {                                   // 7
        play[i]->setEnabled(true);
        play[i]->show();
    }
    for (int i = 1; i <= 5; ++i) {
        payline[i]->show();
        payline[i]->setEnabled(true);
    }
    LABLASTBET->show();                                              // 8
    lbllast->show();
    LABTHISWIN->hide();
    Lblcurrentwin->hide();
    notes->show();
    COINSIN->show();
    doublebutton->show();
    // With autoplay running, the menus stay disabled and only the autoplay-off button is offered;
    // the method returns before the autospin timer is stopped or key preview comes back.
    if (st_.autoplaystate > 0) {                                     // 9
        setGameMenusEnabled(false);
        autoplayoff->show();
        autoplayoff->setEnabled(true);
        autoplayon->hide();
        return;
    }
    // Without autoplay, every control goes back to the player. The autospin timer stops, take win
    // is hidden, key preview returns and the focus goes to the play button that betButtonFor picks
    // for the bet per line.
    setGameMenusEnabled(true);                                       // 10
    autoplayon->show();
    autoplayon->setEnabled(true);
    autoplayoff->hide();
    COINSIN->show();
    COINSIN->setEnabled(true);
    notes->setEnabled(true);
    tmrautospin->stop();
    doublebutton->show();
    doublebutton->setEnabled(true);
    takewin->hide();
    keyPreview_ = true;
    play[betButtonFor(st_.betperline)]->setFocus();
}

}  // namespace kivra
