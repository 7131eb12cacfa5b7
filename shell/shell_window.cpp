// The window shell: the menus, the pay-table and About windows, and leaving the program.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#include "core/kivra_window.h"
#include "players/options_window.h"
#include "players/player_record.h"
#include "shell/secondary_windows.h"

namespace kivra {

void Kivra::setMainEnabled(bool enabled) {
    form->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
}

bool Kivra::mainEnabled() const { return form->isEnabled(); }

void Kivra::mnuabout_Click() {
    if (st_.freespinmode == -1) return;
    PlaySoundBuffer(Sound::clicksound);
    setMainEnabled(false);
    auto* about = new Aboutkivra(this);
    connect(about, &QDialog::finished, this, [this] { setMainEnabled(true); });
    about->show();
    centreOver(about, this);
}

void Kivra::mnuptble_Click() {
    if (st_.freespinmode == -1) return;
    PlaySoundBuffer(Sound::clicksound);
    pannomoney->hide();
    setMainEnabled(false);
    auto* pays = new Kivrapays(this);
    connect(pays, &QDialog::finished, this, [this] { setMainEnabled(true); });
    pays->show();
    centreOver(pays, this);
}

void Kivra::mnuplayer_Click() {
    // Also nothing while a spin is being settled (the menu is reached while it lets events run):
    // the window would store the record between the stake and the win, and a slot chosen there
    // would be paid the win of the player who spun.
    if (st_.freespinmode == -1 || gambleOpen() || spinRunning()) return;
    PlaySoundBuffer(Sound::clicksound);
    doublebutton->setEnabled(false);
    setMainEnabled(false);
    auto* options = new Frmkivraoptions(*this);
    options->open();
}

void Kivra::leaveProgram() {
    if (leaving_) return;
    leaving_ = true;
    PlaySoundBuffer(Sound::clicksound);                                           // 1
    saveWhenSettled();                                                            // 2
    platform_.restoreScreenSize();                                                // 3
    for (QTimer* t : {tmrlineflash, Timerscatters, Timer4, timerwild, tmrautospin, tmrdice, Timerrespin,
                      Timerwincounter})                                           // 4
        t->stop();
    platform_.doEvents();                                                         // 5
    platform_.restoreScreenSize();                                                // 6
    for (QWidget* w : QApplication::topLevelWidgets())                            // 7
        if (w != this && w->isVisible()) w->close();
}

void Kivra::closeEvent(QCloseEvent* event) {
    // Asked to end before the game has started (during the large-fonts message): the program
    // ends and the store stays exactly as it was.
    if (recordRead_) leaveProgram();
    event->accept();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace kivra
