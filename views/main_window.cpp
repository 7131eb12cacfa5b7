// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>
#include <QWindow>
#include <cstdio>

#include "core/choices.h"
#include "platform/desktop_platform.h"
#include "views/art.h"
#include "views/history_window.h"
#include "views/options_window.h"
#include "views/secondary_windows.h"

namespace kivra {

namespace {

// The client area: paints the background picture under every control.
class Form : public QWidget {
public:
    explicit Form(QWidget* parent) : QWidget(parent), background_(art::picture("background")) {
        setObjectName("form");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(12, 10, 24));
        if (!background_.isNull()) p.drawPixmap(QPointF(0, 0), background_);
    }

private:
    QPixmap background_;
};

// The game's one style sheet, from the resources.
QString gameStyleSheet() {
    QFile file(QStringLiteral(":/style/kivra.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

Kivra::Kivra(Platform& platform, QWidget* parent) : QMainWindow(parent), platform_(platform), session_(platform) {
    setObjectName("kivra");
    setWindowTitle("Dedir_Kivra");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(gameFont("Comic Sans MS", 8.25, true));
    setStyleSheet(gameStyleSheet());

    form_ = new Form(this);
    setCentralWidget(form_);
    buildMenus();
    const Send sendCommand = [this](Command c, int arg) { send(c, arg); };
    // In the order they stack, the first at the bottom.
    reels_ = std::make_unique<ReelsView>(form_);
    lines_ = std::make_unique<LinesView>(form_, sendCommand);
    console_ = std::make_unique<ConsoleView>(form_, sendCommand);
    meters_ = std::make_unique<MetersView>(form_);
    dice_ = std::make_unique<DiceView>(form_);
    gamble_ = std::make_unique<GambleView>(form_, sendCommand);
    // The line overlay stands over the reels and their covers, the panels over everything.
    lines_->Lineflash->raise();
    gamble_->pandouble->raise();
    meters_->pannomoney->raise();

    form_->setFixedSize(px(layout::kDesignWidth), px(layout::kHeight));
    setFixedSize(px(layout::kDesignWidth), px(layout::kHeight) + menuBar()->sizeHint().height());
    session_.timeline().afterWork = [this] { render(); };
    qApp->installEventFilter(this);
}

Kivra::~Kivra() {
    qApp->removeEventFilter(this);
    session_.timeline().afterWork = nullptr;
}

void Kivra::buildMenus() {
    auto add = [this](const char* name, const QString& caption) {
        QAction* a = menuBar()->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuabout = add("mnuabout", "&about");
    mnuptble = add("mnuptble", "&Paytable");
    Mnupaylines = add("Mnupaylines", "PayLines");
    mnuhistory = add("mnuhistory", "&History");
    mnuplayer = add("mnuplayer", "Options");
    mnuexit = add("mnuexit", "&exit");
    connect(mnuabout, &QAction::triggered, this, [this] { send(Command::About); });
    connect(mnuptble, &QAction::triggered, this, [this] { send(Command::Paytable); });
    connect(Mnupaylines, &QAction::triggered, this, [this] { send(Command::PayLines); });
    connect(mnuhistory, &QAction::triggered, this, [this] { send(Command::History); });
    connect(mnuplayer, &QAction::triggered, this, [this] { send(Command::Options); });
    connect(mnuexit, &QAction::triggered, this, &QWidget::close);
}

bool Kivra::load() {
    // The game is laid out for a desktop at 96 dots per inch.
    if (platform_.logicalDpi() != 96) {
        platform_.message("               LARGE FONTS BEING USED !!!",
                          "You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
                          "There is no facility in this software to change them.\r"
                          "To Change Manually :-\r"
                          "Right Click On DeskTop\r"
                          "Select Properties\r"
                          "Select Settings\r"
                          "Click Advanced Button\r"
                          "Select SMALL Fonts (or 96 DPI)\r"
                          "A Re-Boot Is Then Required\r"
                          "\r"
                          "To Change Back After Do The Reverse :-\r",
                          MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    move(0, 0);
    show();
    platform_.loadSounds();
    session_.start();
    unsetCursor();
    setFixedWidth(px(layout::kWidth));
    form_->setFixedWidth(px(layout::kWidth));
    move(0, y());
    render();
    return true;
}

bool Kivra::send(Command c, int arg) {
    const bool taken = session_.command(c, arg) != Decision::Refuse;
    render();
    return taken;
}

void Kivra::render() {
    if (rendering_) return;
    rendering_ = true;
    // One picture of the session for every view.
    const Console c = session_.console();
    const Display& d = session_.display();
    setWindowTitle(QString::fromStdString(d.caption) +
                   (d.captionNameUpper ? nameInCapitals(d.captionName) : QString::fromStdString(d.captionName)));
    reels_->render(c, d);
    lines_->render(c, d, session_.bet().linesplayed);
    console_->render(c);
    meters_->render(c, d);
    dice_->render(d);
    gamble_->render(c, d);
    const std::pair<QAction*, ControlState> menus[] = {
        {mnuabout, c.about},     {mnuptble, c.paytable}, {Mnupaylines, c.payLines},
        {mnuhistory, c.history}, {mnuplayer, c.options}};
    for (const auto& [menu, state] : menus) {
        if (menu->isVisible() != state.shown) menu->setVisible(state.shown);
        if (menu->isEnabled() != state.enabled) menu->setEnabled(state.enabled);
    }
    setMainEnabled(c.mainEnabled && otherWindows_ == 0);
    applyFocus();
    if (session_.phase() != Phase::Leaving) tellOfSaveProblems();  // leaving tells of its own save
    rendering_ = false;
    openWindows();
}

void Kivra::openWindows() {
    switch (session_.takeOpening()) {
        case Session::Opening::None: return;
        case Session::Opening::About: showOverMachine(new Aboutkivra(this)); return;
        case Session::Opening::Paytable: showOverMachine(new Kivrapays(this)); return;
        case Session::Opening::History:
            showOverMachine(
                new HistoryWindow(session_.history(), QString::fromStdString(session_.record().playername), this));
            return;
        case Session::Opening::Options: openOptions(); return;
    }
}

namespace {

void reportOnTerminal(const StoreProblem& problem) {
    std::fprintf(stderr, "kivra: the player records cannot be saved in %s: %s\n",
                 problem.folder.empty() ? "their folder" : problem.folder.c_str(),
                 problem.reason.empty() ? "the system would not take them" : problem.reason.c_str());
}

}  // namespace

bool Kivra::newSaveProblem() {
    const SaveWatch& saves = session_.saves();
    if (saves.notices() == saveNoticesShown_) return false;
    saveNoticesShown_ = saves.notices();
    reportOnTerminal(saves.problem());
    return true;
}

void Kivra::tellOfSaveProblems() {
    if (!newSaveProblem()) return;
    const SaveWatch& saves = session_.saves();
    // A save happens in the middle of the game's steps (a spin settling): the message does not
    // wait, so nothing of the game runs inside another step, and the game goes on.
    platform_.notify("Dedir_Kivra", saveProblemMessage(saves.problem(), false), MsgIcon::Warning);
}

bool Kivra::comeForward() {
    if (!isVisible()) return false;
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    QWidget* front = this;
    // The game's other windows stand over this one: the options, the pay table, About, then any
    // message, which is the one that waits for the player.
    for (const bool messages : {false, true})
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || !w->isVisible() || !w->parentWidget()) continue;
            if ((qobject_cast<QMessageBox*>(w) != nullptr) != messages) continue;
            w->raise();
            front = w;
        }
    return bringWindowForward(front->windowHandle());
}

void Kivra::endOnRequest() {
    endingOnRequest_ = true;
    close();
}

void Kivra::applyFocus() {
    const Display& d = session_.display();
    if (d.focusRequests == focusApplied_) return;
    QWidget* target = nullptr;
    switch (d.focus) {
        case FocusTarget::None: break;
        case FocusTarget::CurrentBet: target = console_->play[betButtonFor(session_.bet().betperline)]; break;
        case FocusTarget::FirstBet: target = console_->play[1]; break;
        case FocusTarget::TakeWin: target = console_->takewin; break;
        case FocusTarget::Window: target = form_; break;
    }
    // A control that cannot take the focus yet (still disabled or hidden, as the bet buttons are
    // while a spin turns) gets it when it can: the request waits, unless a newer one replaces it.
    if (target && !(target->isEnabled() && target->isVisibleTo(this))) return;
    focusApplied_ = d.focusRequests;
    if (target) target->setFocus();
}

void Kivra::setMainEnabled(bool enabled) {
    if (form_->isEnabled() != enabled) form_->setEnabled(enabled);
    if (menuBar()->isEnabled() != enabled) menuBar()->setEnabled(enabled);
}

bool Kivra::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The game's buttons answer the mouse only. A clicked button keeps the keyboard focus, and
    // passes it on when it is hidden or disabled, so a key that clicked the focused button would
    // press whatever button the player last touched: Autoplay Off, Fast Money, TAKE WIN.
    const bool clicksAButton = qobject_cast<QAbstractButton*>(widget) &&
                               (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select ||
                                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    if (!session_.allows(Command::Key) || !form_->isEnabled()) return clicksAButton;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return clicksAButton;

    // The character code of the key, as a key press reports it; keys without one pass by.
    int keyAscii = 0;
    switch (key->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: keyAscii = 13; break;
        case Qt::Key_Escape: keyAscii = 27; break;
        case Qt::Key_Backspace: keyAscii = 8; break;
        default:
            if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) keyAscii = key->text().at(0).unicode();
    }
    if (keyAscii == 0) return clicksAButton;
    if (type == QEvent::KeyRelease) return clicksAButton || keyAscii == 32;
    if (key->isAutoRepeat()) return clicksAButton || keyAscii == 32;  // one press, one spin
    return send(Command::Key, keyAscii) || clicksAButton;
}

void Kivra::showOverMachine(QDialog* window) {
    ++otherWindows_;
    render();
    connect(window, &QDialog::finished, this, [this] {
        --otherWindows_;
        render();
    });
    window->show();
    centreOver(window, this);
}

void Kivra::openOptions() {
    auto* options = new Frmkivraoptions(session_, this, [this] { render(); });
    options->open();
}

void Kivra::closeEvent(QCloseEvent* event) {
    event->accept();
    // Asked to end before the game has started (during the large-fonts message): nothing has been
    // read, so nothing is stored.
    if (!session_.started()) return;
    session_.leave();
    render();
    // The save made as the game ends may be the first to fail: the player hears of it before the
    // game goes, as nothing more will be tried.
    if (newSaveProblem() && !endingOnRequest_)
        platform_.message("Dedir_Kivra", saveProblemMessage(session_.saves().problem(), true), MsgIcon::Warning,
                          MsgButtons::Ok);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace kivra
