// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `kivra`: the machine on the desktop. Its views draw the session and send it the
// player's clicks, keys and menus; the window itself owns the menus, the keyboard and start-up.
#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/platform.h"
#include "session/session.h"
#include "views/game_views.h"

class QAction;
class QDialog;

namespace kivra {

class Kivra : public QMainWindow {
    Q_OBJECT
public:
    explicit Kivra(Platform& platform, QWidget* parent = nullptr);
    ~Kivra() override;

    // Start-up: false when the program must end at once (a desktop that is not at 96 dots per
    // inch: only the large-fonts message shows, and nothing is read or written).
    bool load();

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    Platform& platform() { return platform_; }

    // Draws every view from the session. Runs after every command and every piece of work of the
    // session's timeline.
    void render();

    // Another copy of the game was started on the same records: this window comes to the front
    // (with the game's window over it, if one is open). False where the desktop does not let a
    // program bring its own window forward.
    bool comeForward();

    // The system asks the game to end (a signal): it leaves as "&exit" does, but a last save that
    // fails is reported on standard error only, not in a message waiting for a player who may
    // not be there.
    void endOnRequest();

    ReelsView& reels() { return *reels_; }
    MetersView& meters() { return *meters_; }
    ConsoleView& console() { return *console_; }
    LinesView& lines() { return *lines_; }
    DiceView& dice() { return *dice_; }
    GambleView& gambleView() { return *gamble_; }
    QWidget* form() const { return form_; }

    QAction* mnuabout = nullptr;
    QAction* mnuptble = nullptr;
    QAction* Mnupaylines = nullptr;
    QAction* mnuhistory = nullptr;
    QAction* mnuplayer = nullptr;
    QAction* mnuexit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // Sends a command of the player's to the session and draws the result: every click, key and
    // menu of the main window comes this way. False when the session refused it.
    bool send(Command c, int arg = 0);
    // Opens the window a command taken asked for (About, pay table, history, options).
    void openWindows();
    // Shows one of the game's windows over the machine, which waits for it to close.
    void showOverMachine(QDialog* window);
    void openOptions();
    void applyFocus();
    void setMainEnabled(bool enabled);
    // Whether saving has started failing since the player was last told; the reason goes to the
    // terminal at once.
    bool newSaveProblem();
    // Tells the player, once per failing spell, that progress cannot be saved.
    void tellOfSaveProblems();

    Platform& platform_;
    Session session_;
    QWidget* form_ = nullptr;
    std::unique_ptr<ReelsView> reels_;
    std::unique_ptr<MetersView> meters_;
    std::unique_ptr<ConsoleView> console_;
    std::unique_ptr<LinesView> lines_;
    std::unique_ptr<DiceView> dice_;
    std::unique_ptr<GambleView> gamble_;
    int focusApplied_ = 0;
    int otherWindows_ = 0;  // About, pay-table and history windows open: the main window waits for them
    bool rendering_ = false;
    int saveNoticesShown_ = 0;
    bool endingOnRequest_ = false;
};

}  // namespace kivra
