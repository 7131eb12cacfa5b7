// The gamble panel: risk a win on red or black, or on a suit.
#include <QLabel>

#include "core/kivra_window.h"
#include "core/money.h"
#include "features/gamble.h"

namespace kivra {

namespace {
// Left edges, in twips, of history slots 1 to 5. Index 0 is unused.
constexpr int kHistoryX[6] = {0, 360, 960, 1560, 2160, 2760};
}

// Builds the gamble panel once, hidden, with positions in twips through twipsRect. Entries 1 to 4
// of imagelistcards are the card faces drawn for Card values 1 to 4. Entry 5 is what the holder
// shows when the panel opens, and entries 6 to 9 are the suit signs used by the suit buttons and
// the history.
void Kivra::buildGamblePanel() {
    pandouble = new PictureBox(form, "pandouble");
    pandouble->setGeometry(twipsRect(3195, 930, 3840, 5655));
    pandouble->setPicture(artPixmap("panel_gamble"));
    pandouble->setBackground(QColor(10, 60, 36));
    pandouble->hide();

    const QFont big = gameFont("Comic Sans MS", 18, true);
    const QFont winFont = gameFont("Comic Sans MS", 9.75, true);
    const QColor yellow(255, 230, 60);
    risklab = makeLabel(pandouble, "risklab", twipsRect(480, 50, 2895, 400), big, QColor(90, 170, 255), Qt::AlignCenter);
    lblsuit = makeLabel(pandouble, "lblsuit", twipsRect(240, 525, 2610, 405), winFont, yellow, Qt::AlignLeft | Qt::AlignVCenter);
    lblsuit->hide();
    lblblackred = makeLabel(pandouble, "lblblackred", twipsRect(240, 750, 2055, 255), winFont, yellow, Qt::AlignLeft | Qt::AlignVCenter);
    auto* past = makeLabel(pandouble, "Lblpasthistory", twipsRect(600, 4440, 2700, 255), font(), QColor(240, 225, 170),
                       Qt::AlignLeft | Qt::AlignVCenter);
    past->setText("past history");

    for (int i = 1; i <= 5; ++i) imagelistcards[i] = artPixmap(QStringLiteral("card_%1").arg(i));
    for (int i = 6; i <= 9; ++i) imagelistcards[i] = artPixmap(QStringLiteral("suit_%1").arg(i - 5));

    // Row 0 of both tables is unused, so button i (1 to 4) reads row i and matches suitGuess(i).
    static const int suitPlace[5][2] = {{0, 0}, {240, 1080}, {2680, 1080}, {240, 2640}, {2680, 2640}};
    static const char* suitNames[5] = {"", "Hearts", "Clubs", "Diamonds", "Spades"};
    for (int i = 1; i <= 4; ++i) {
        suitbet[i] = new PictureButton(pandouble, QStringLiteral("suitbet_%1").arg(i), QString(), suitNames[i]);
        suitbet[i]->setGeometry(twipsRect(suitPlace[i][0], suitPlace[i][1], 810, 810));
        connect(suitbet[i], &QAbstractButton::clicked, this, [this, i] { suitbet_Click(i); });
    }
    piccardholder = new PictureBox(pandouble, "piccardholder");
    piccardholder->setGeometry(twipsRect(1080, 1080, 1560, 2355));
    betred = new PictureButton(pandouble, "betred", "btn_red", "RED");
    betred->setGeometry(twipsRect(60, 3480, 1020, 450));
    connect(betred, &QAbstractButton::clicked, this, &Kivra::betred_Click);
    cancelbet = new PictureButton(pandouble, "cancelbet", "btn_cancelbet", "TAKE WIN");
    cancelbet->setGeometry(twipsRect(1100, 3480, 1560, 450));
    connect(cancelbet, &QAbstractButton::clicked, this, &Kivra::cancelbet_Click);
    betblack = new PictureButton(pandouble, "betblack", "btn_black", "BLACK");
    betblack->setGeometry(twipsRect(2680, 3480, 1020, 450));
    connect(betblack, &QAbstractButton::clicked, this, &Kivra::betblack_Click);
    // Each history button starts hidden at the x of its own slot; gambleGuess later moves it to
    // the slot that GambleHistory::slot gives.
    for (int i = 1; i <= 5; ++i) {
        historypic[i] = new PictureBox(pandouble, QStringLiteral("historypic_%1").arg(i));
        historypic[i]->setGeometry(twipsRect(kHistoryX[i], 3960, 495, 495));
        historypic[i]->setScaled(true);
        historypic[i]->hide();
    }
    gamblewin = new PictureBox(pandouble, "gamblewin");
    gamblewin->setGeometry(twipsRect(705, 5000, 2250, 450));
    gamblewin->setPicture(artPixmap("banner_win"));
    gamblewin->hide();
    gamblelose = new PictureBox(pandouble, "gamblelose");
    gamblelose->setGeometry(twipsRect(720, 5000, 2250, 450));
    gamblelose->setPicture(artPixmap("banner_lose"));
    gamblelose->hide();
    // The double button sits outside the panel but is wired here, so clicking it opens the panel.
    connect(doublebutton, &QAbstractButton::clicked, this, &Kivra::doublebutton_Click);
}

// A caption changes only when mul32 gives a product; if the product would overflow, the caption
// keeps its earlier text.
void Kivra::showGambleCaptions() {
    risklab->setText(QStringLiteral("At Risk  ") + QString::number(st_.atrisk));
    if (const auto two = mul32(st_.atrisk, 2)) lblblackred->setText(QStringLiteral("Black/Red Win = ") + QString::number(*two));
    if (const auto four = mul32(st_.atrisk, 4)) lblsuit->setText(QStringLiteral("Suit Win = ") + QString::number(*four));
}

void Kivra::setBetButtonsEnabled(bool enabled) {
    for (int i = 1; i <= 5; ++i) payline[i]->setEnabled(enabled);
    for (int i = 1; i <= 6; ++i) play[i]->setEnabled(enabled);
}

void Kivra::holdControlsForGamble() {
    // While a win is at risk nothing starts a spin or puts coins in; autoplay, which would start
    // a spin, waits for the panel to close too.
    COINSIN->setEnabled(false);
    autoplayon->setEnabled(false);
    setBetButtonsEnabled(false);
}

// Opens the panel. The flashers hide and the line-flash, scatter, Timer4 and win-counter timers
// stop. The guess buttons are enabled and gambleLost_ is cleared before openGamble takes the
// amount at risk from the credit.
void Kivra::doublebutton_Click() {
    PlaySoundBuffer(Sound::clicksound);                                   // 1
    piccardholder->setPicture(imagelistcards[5], 5);                      // 2
    for (int i = 1; i <= 4; ++i) suitbet[i]->setIcon(QIcon(imagelistcards[5 + i]));
    for (int cell = 1; cell <= 15; ++cell) flasher[cell]->hide();         // 3
    tmrlineflash->stop();
    Timerscatters->stop();
    Timer4->stop();
    Timerwincounter->stop();
    doublebutton->setEnabled(false);                                      // 4
    betred->setEnabled(true);
    betblack->setEnabled(true);
    cancelbet->setEnabled(true);
    gambleLost_ = false;
    pandouble->show();                                                    // 5
    pandouble->raise();
    gamblewin->hide();
    gamblelose->hide();
    holdControlsForGamble();                                              // 4 (COINS), 6
    const bool taken = openGamble(st_, sv_);                              // 7
    if (!taken) st_.atrisk = 0;                                           // nothing left the credit
    LABWIN->setText(QString::number(st_.atrisk));                         // 8
    lblwin->setText(dollars(st_.atrisk));
    lblblackred->show();                                                  // 9
    lblsuit->show();
    showGambleCaptions();
    refreshCreditMeters();                                                // 10
    autosave();
    // Key preview stays off while the panel is open; cancelbet_Click or a lost guess turns it back
    // on.
    keyPreview_ = false;                                                  // 11
    platform_.doEvents();
}

void Kivra::slideBanner(PictureBox* banner) {
    // The banner slides down the panel, painted as it moves, in about 0.8 s.
    constexpr int kMoves = 48;
    for (int k = 0; k <= kMoves; ++k) {
        // y steps from 10 to 4800 twips in 48 moves using integer division; at k = 24 it is 10 +
        // 4790 * 24 / 48 = 2405.
        const int y = 10 + (4800 - 10) * k / kMoves;
        banner->show();
        banner->move(px(700), px(y));
        banner->raise();
        platform_.pause(16);
    }
}

// doEvents and the pauses below run while a guess is judged; guessing_ makes any click that
// arrives then return at once, and gambleLost_ does the same after a loss.
void Kivra::gambleGuess(Guess guess) {
    if (guessing_ || !pandouble->isVisible() || gambleLost_) return;  // one guess at a time
    guessing_ = true;
    PlaySoundBuffer(Sound::clicksound);                                   // drawing: 1
    gamblewin->hide();                                                    // 2
    risklab->setText(QStringLiteral("At Risk  ") + QString::number(st_.atrisk));  // 4
    const Card card = drawGambleCard(st_, gambleHistory_, platform_.random());    // 3, 5, 6
    // Each history button is moved to the x of its current slot. It takes its picture only once it
    // has one (6 or more) and is shown or hidden by its visible flag.
    for (int i = 1; i <= 5; ++i) {                                        // 7
        historypic[i]->move(px(kHistoryX[gambleHistory_.slot[i]]), historypic[i]->y());
        if (gambleHistory_.picture[i] >= 6)
            historypic[i]->setPicture(imagelistcards[gambleHistory_.picture[i]], gambleHistory_.picture[i]);
        historypic[i]->setVisible(gambleHistory_.visible[i]);
    }
    const int c = static_cast<int>(card);
    piccardholder->setPicture(imagelistcards[c], c);                      // 8
    platform_.doEvents();                                                 // 9

    // On a right guess, winGuess multiplies the amount at risk and the captions show the new
    // figures. The buttons are enabled again, so the player can guess once more or collect.
    const GuessRule rule = judgeGuess(guess, card);
    if (rule.right) {
        PlaySoundBuffer(rule.sound);
        winGuess(st_, rule.multiplier);
        betred->setEnabled(true);
        betblack->setEnabled(true);
        cancelbet->setEnabled(true);
        showGambleCaptions();
        autosave();
        slideBanner(gamblewin);
        guessing_ = false;
        return;
    }
    // gambleLost_ is set before the banner and the three-second pause, so clicks during them do
    // nothing. The stake already left the credit when the panel opened, so only the meters refresh
    // before the bet, coin and autoplay controls come back.
    gambleLost_ = true;
    autosave();
    doublebutton->setEnabled(false);
    PlaySoundBuffer(Sound::buzzsound);
    slideBanner(gamblelose);
    lblblackred->hide();
    lblsuit->hide();
    risklab->setText("No Win  ");
    betred->setEnabled(false);
    betblack->setEnabled(false);
    cancelbet->setEnabled(false);
    platform_.doEvents();
    platform_.pause(3000);
    pandouble->hide();
    refreshCreditMeters();
    LABWIN->setText("No Win");
    lblwin->setText(" ");
    setBetButtonsEnabled(true);
    COINSIN->setEnabled(true);
    autoplayon->setEnabled(true);
    form->setFocus();
    keyPreview_ = !viewerOn();  // the pay-line viewer gives the keys back when it is left
    guessing_ = false;
}

void Kivra::betred_Click() { gambleGuess(Guess::Red); }
void Kivra::betblack_Click() { gambleGuess(Guess::Black); }
void Kivra::suitbet_Click(int index) { gambleGuess(suitGuess(index)); }

// Collecting is refused during a guess and after a loss. Once allowed, the panel hides and the
// double button stays disabled, so the same win cannot be gambled again.
void Kivra::cancelbet_Click() {
    if (guessing_ || gambleLost_) return;
    pandouble->hide();                                                    // 1
    doublebutton->setEnabled(false);
    collectGamble(st_, sv_);                                              // 2
    PlaySoundBuffer(Sound::winsound7);                                    // 3
    refreshCreditMeters();                                                // 4
    LABWIN->setText(QString::number(st_.atrisk));
    lblwin->setText(dollars(st_.atrisk));
    autosave();
    setBetButtonsEnabled(true);                                           // 5
    COINSIN->setEnabled(true);
    autoplayon->setEnabled(true);
    form->setFocus();
    keyPreview_ = !viewerOn();  // the pay-line viewer gives the keys back when it is left
}

}  // namespace kivra
