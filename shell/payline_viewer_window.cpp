// The pay-line viewer: the reels make way and each line is drawn when the mouse moves over its
// marker.
#include <QAction>
#include <QPushButton>

#include "core/kivra_window.h"
#include "wins/win_lines.h"

namespace kivra {

void Kivra::buildPaylineViewer() {
    Btnreturn2game = new QPushButton(
        "Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )", form);
    Btnreturn2game->setObjectName("Btnreturn2game");
    Btnreturn2game->setGeometry(twipsRect(570, 7400, 11000, 405));
    QFont f("Times New Roman");
    f.setPointSizeF(12);
    f.setBold(true);
    Btnreturn2game->setFont(f);
    Btnreturn2game->setStyleSheet(
        "QPushButton#Btnreturn2game { color: #2a1800; border: 2px solid #8a6a10; border-radius: 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe9a0, stop:1 #d4a72c); }"
        "QPushButton#Btnreturn2game:pressed { background: #b8901e; }");
    Btnreturn2game->hide();
    connect(Btnreturn2game, &QPushButton::clicked, this, &Kivra::Btnreturn2game_Click);
    for (int n = 1; n <= 26; ++n) connect(lin[n], &LineMarker::mouseMoved, this, &Kivra::lin_MouseMove);
}

bool Kivra::viewerOn() const { return !Btnreturn2game->isHidden(); }

void Kivra::Mnupaylines_Click() {
    // Not while a spin is being settled: its last steps would disable the markers under the
    // viewer and draw the spin's wins over the empty reel panels.
    if (spinRunning()) return;
    tmrlineflash->stop();                                                 // 1
    tmrautospin->stop();
    for (int i = 1; i <= 6; ++i) Lineflash->setSegmentVisible(i, false);  // 2
    platform_.doEvents();
    for (int r = 1; r <= 5; ++r) {                                        // 3
        reel[r]->hide();
        Picture[r]->hide();
    }
    for (int n = 1; n <= 26; ++n) {                                       // 4
        lin[n]->setEnabled(true);
        lin[n]->show();
    }
    platform_.doEvents();
    for (int cell = 1; cell <= 15; ++cell) flasher[cell]->hide();         // 5
    keyPreview_ = false;                                                  // 6
    // The keyboard focus leaves the game buttons before they are hidden: a hidden button that
    // kept it would still take the space bar and Enter (a bet, autoplay) while the viewer shows.
    form->setFocus();
    for (int i = 1; i <= 6; ++i) play[i]->hide();                         // 7
    for (int i = 1; i <= 5; ++i) payline[i]->hide();
    COINSIN->hide();
    doublebutton->hide();
    notes->hide();
    autoplayon->hide();
    autoplayoff->hide();
    for (QAction* a : {mnuplayer, mnuabout, mnuptble, Mnupaylines}) a->setVisible(false);  // 8
    Btnreturn2game->show();                                               // 9
    Btnreturn2game->raise();
    platform_.doEvents();
}

void Kivra::lin_MouseMove(int index) {
    if (!viewerOn()) return;
    const int line = index == 26 ? 1 : index;
    const LineLook& look = lineLook(line);
    showLinePath(line, true);
    for (int i = static_cast<int>(look.segments.size()) + 1; i <= 6; ++i) Lineflash->setSegmentVisible(i, false);
}

void Kivra::Btnreturn2game_Click() {
    tmrlineflash->start();                                                // 1
    if (st_.autoplaystate > 0) tmrautospin->start();
    for (int i = 1; i <= 6; ++i) Lineflash->setSegmentVisible(i, false);  // 2
    for (int r = 1; r <= 5; ++r) {                                        // 3
        reel[r]->show();
        Picture[r]->show();
    }
    for (int cell = 1; cell <= 15; ++cell) flasher[cell]->hide();
    keyPreview_ = true;                                                   // 4
    for (int i = 1; i <= 6; ++i) {                                        // 5
        play[i]->show();
        play[i]->setEnabled(true);
    }
    for (int i = 1; i <= 5; ++i) {
        payline[i]->show();
        payline[i]->setEnabled(true);
    }
    COINSIN->show();
    doublebutton->show();
    (st_.autoplaystate > 0 ? autoplayoff : autoplayon)->show();
    autoplayon->setEnabled(true);
    notes->show();
    notes->setEnabled(true);
    COINSIN->setEnabled(true);
    for (QAction* a : {mnuplayer, mnuabout, mnuptble, Mnupaylines}) a->setVisible(true);  // 6
    Btnreturn2game->hide();
    for (int n = 1; n <= 25; ++n) lin[n]->setEnabled(false);              // 7
}

}  // namespace kivra
