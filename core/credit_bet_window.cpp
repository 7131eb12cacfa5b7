// Credit, lines and bet: the player's side of the machine between spins.
#include <QLabel>

#include "core/kivra_window.h"
#include "core/money.h"

namespace kivra {

namespace {
constexpr int kBetOfButton[7] = {0, 1, 2, 3, 5, 10, 20};
constexpr int kLinesOfButton[6] = {0, 1, 5, 10, 15, 25};
}  // namespace

int Kivra::betButtonFor(int betperline) {
    for (int i = 1; i <= 6; ++i)
        if (kBetOfButton[i] == betperline) return i;
    return 1;
}

void Kivra::COINSIN_Click() {
    pannomoney->hide();
    addChecked(sv_.bank, 20);
    addChecked(sv_.amountinvested, 20);
    refreshCreditMeters();
    form->setFocus();
    keyPreview_ = true;  // the space bar works again after autoplay switched it off
    saveWhenSettled();
}

void Kivra::notes_Click() {
    if (st_.freespinmode == -1) return;
    PlaySoundBuffer(Sound::clicksound);
    addChecked(sv_.bank, 5000);
    pannomoney->hide();
    addChecked(sv_.amountinvested, 5000);
    refreshCreditMeters();
    saveWhenSettled();
}

void Kivra::payline_Click(int index) {
    st_.linesplayed = static_cast<i16>(kLinesOfButton[index]);
    setMarkerPictures();
    for (int cell = 1; cell <= 15; ++cell) flasher[cell]->hide();
}

void Kivra::setSpinControlsEnabled(bool enabled) {
    for (int i = 1; i <= 6; ++i) play[i]->setEnabled(enabled);
    for (int i = 1; i <= 5; ++i) payline[i]->setEnabled(enabled);
    COINSIN->setEnabled(enabled);
    notes->setEnabled(enabled);
}

void Kivra::play_Click(int index) {
    // Once the player has left the game no spin starts, not even one pressed before the exit and
    // still waiting in the event queue.
    if (leaving_) return;
    // While the dice of a feature roll no spin starts: the free spins begin once they are thrown.
    if (tmrdice->isActive()) return;
    if (spinDepth_ > 0) {
        // A press from code while a spin is being settled: it runs once this spin has returned.
        pendingSpin_ = index;
        return;
    }
    ++spinDepth_;
    runSpin(index);
    --spinDepth_;
    if (saveAfterSpin_) {
        saveAfterSpin_ = false;
        autosave();
    }
    if (pendingSpin_ != 0) {
        const int next = pendingSpin_;
        pendingSpin_ = 0;
        QMetaObject::invokeMethod(this, [this, next] { play_Click(next); }, Qt::QueuedConnection);
    }
}

void Kivra::runSpin(int index) {
    autoplayon->setEnabled(false);                                   // 1
    if (st_.freespinmode != -1) {                                    // 2
        // A spin never starts with a win still at risk in the gamble: it is collected first.
        if (gambleWinHeld()) cancelbet_Click();
        PlaySoundBuffer(Sound::clicksound);                          // 3
        st_.presentationticks = 0;                                   // 4
        st_.scatterframe = 0;
        st_.multiplierlastframe = 0;
        st_.wildframe = 0;
        st_.timer4frame = 0;
        st_.multiplierframe = 0;
        st_.linecursor = 0;
        st_.featurecarry = 0;
        st_.atrisk = 0;
        st_.featurewin = 0;
        st_.countvalue = 0;
        if (!(st_.freespinsplayed < st_.freespinsawarded)) {         // 5
            st_.betperline = static_cast<i16>(kBetOfButton[index]);  // 6
            if (st_.stake() > sv_.bank) {                            // 7
                PlaySoundBuffer(Sound::buzzsound);
                pannomoney->show();
                setSpinControlsEnabled(true);
                st_.autoplaystate = 0;
                autoplayon->show();
                platform_.doEvents();
                return;
            }
            pannomoney->hide();
        }
    }
    setSpinControlsEnabled(false);                                   // 8
    tmrlineflash->stop();
    Timerscatters->stop();
    Timer4->stop();
    doublebutton->setEnabled(false);
    if (st_.freespinmode == 0) {                                     // 9
        LABWIN->setText("Good Luck");
        lblwin->setText(" ");
        lbllast->setText(QString::number(st_.stake()));
        refreshCreditMeters();
        Timerwincounter->stop();
    }
    st_.scattercell.fill(0);                                         // 10
    st_.matchlength.fill(0);
    selectStopsAndSettle();                                          // 11
    st_.keyguard = 0;                                                // 12
    platform_.doEvents();
    autoplayon->setEnabled(true);                                    // 13
    for (int n = 1; n <= 25; ++n) lin[n]->setEnabled(false);         // 14
    sv_.loopindex = 26;
    if (st_.autoplaystate == 0) setSpinControlsEnabled(true);        // 15
    // GAMBLE pressed in the "let events run" of step 12 opened the panel already: it keeps its
    // controls off until it closes.
    if (gambleOpen()) holdControlsForGamble();
    if (st_.spinwin > 0) return;                                     // 16
    if (st_.autoplaystate < 1) return;                               // 17
    if (st_.betperline == 1) {                                       // 18
        platform_.doEvents();
        // Autoplay Off clicked in this last pause belongs to the spin that is finishing: it
        // starts no further spin.
        if (st_.autoplaystate < 1) return;
    }
    pressCurrentBet();
}

void Kivra::pressCurrentBet() { play_Click(betButtonFor(st_.betperline)); }

bool Kivra::Form_KeyPress(int keyAscii) {
    if (st_.freespinmode == -1) return false;                        // 1: the key goes on unchanged
    if (st_.stake() > sv_.bank) {                                    // 2
        PlaySoundBuffer(Sound::buzzsound);
        pannomoney->show();
        form->setFocus();
        return true;
    }
    autoplayon->setEnabled(false);                                   // 3
    st_.keyguard = static_cast<i16>(st_.keyguard + 1);               // 4
    if (st_.keyguard > 1) return true;
    if (keyAscii == 32) {                                            // 5
        pressCurrentBet();
    }
    // Any other key is turned into a blank, which starts nothing.
    st_.keyguard = 0;
    autoplayon->setEnabled(true);                                    // 6
    return true;
}

}  // namespace kivra
