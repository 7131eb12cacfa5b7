/*
 * The slot game's main window is assembled here and started: the constructor builds the client
 * area, menu bar, controls and timers, places every control from twip coordinates and fixes the
 * window size, and `load()` must then be called once to check the screen, show the window, load
 * the sounds and read the player's record into the shared values. `sv_` holds the values shared
 * with the store and the other windows, and `st_` holds the machine's own state (lines, bet,
 * free-spin mode). The constructor installs an application-wide event filter, and the destructor
 * removes it; through it, key events for any widget of this window reach `Form_KeyPress` before
 * the focused control sees them.
 */
#include "core/kivra_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

#include "core/money.h"
#include "players/player_record.h"
#include "wins/win_lines.h"

namespace kivra {
namespace {

// The client area: paints the background picture under every control.
class Form : public QWidget {
public:
    // The background picture is loaded once. `WA_OpaquePaintEvent` tells Qt that `paintEvent`
    // covers every pixel, so Qt does not erase the area before painting it.
    explicit Form(QWidget* parent) : QWidget(parent), background_(artPixmap("background")) {
        setObjectName("form");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // Fills the exposed area first, so a missing (null) background or one smaller than the
        // form still leaves no stale pixels.
        p.fillRect(e->rect(), QColor(12, 10, 24));
        if (!background_.isNull()) p.drawPixmap(QPointF(0, 0), background_);
    }

private:
    QPixmap background_;
};

// Left edges of reel windows 1..5 in twips; index 0 is unused so that reel numbers index the table
// directly.
constexpr int kReelX[6] = {0, 970, 3020, 5050, 7100, 9140};
constexpr int kReelY = 1025;

// Left-column markers from the top, then the right column.
constexpr int kLeftMarkers[13] = {4, 6, 2, 12, 8, 10, 1, 11, 9, 13, 3, 7, 5};
constexpr int kRightMarkers[13] = {25, 14, 18, 15, 22, 21, 26, 20, 23, 17, 16, 19, 24};

}  // namespace

// Order matters: the form must exist before `buildControls()`, because every control is parented
// to it, and the sizes are fixed only after the menus exist, so that the menu bar's height can be
// added to the window height.
Kivra::Kivra(Platform& platform, SharedValues& shared, QWidget* parent)
    : QMainWindow(parent), platform_(platform), sv_(shared) {
    setObjectName("kivra");
    setWindowTitle("Dedir_Kivra");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(gameFont("Comic Sans MS", 8.25, true));

    form = new Form(this);
    setCentralWidget(form);
    buildMenus();
    buildControls();
    buildTimers();
    // The designed client area is 12165 × 9030 twips; `load()` later widens it to 12200.
    form->setFixedSize(px(12165), px(9030));
    setFixedSize(px(12165), px(9030) + menuBar()->sizeHint().height());
    // Filtering on `qApp` catches key events addressed to any child widget, not just the window
    // itself.
    qApp->installEventFilter(this);
}

// Removing the filter stops `qApp` from calling `eventFilter` on a destroyed window.
Kivra::~Kivra() { qApp->removeEventFilter(this); }

void Kivra::buildMenus() {
    // Each entry is a bare action on the menu bar, with no drop-down; the object name lets it be
    // found by the game's name.
    auto add = [this](const char* name, const QString& caption) {
        QAction* a = menuBar()->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuabout = add("mnuabout", "&about");
    mnuptble = add("mnuptble", "&Paytable");
    Mnupaylines = add("Mnupaylines", "PayLines");
    mnuplayer = add("mnuplayer", "Options");
    mnuexit = add("mnuexit", "&exit");
    menuBar()->setStyleSheet(
        "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a1d48, stop:1 #150d28);"
        " color: #ffd24a; border-bottom: 1px solid #8a6a10; }"
        "QMenuBar::item { background: transparent; padding: 2px 10px; }"
        "QMenuBar::item:selected { background: #4a2f78; color: #fff3c0; }"
        "QMenuBar::item:disabled { color: #6e6290; }");
    connect(mnuabout, &QAction::triggered, this, &Kivra::mnuabout_Click);
    connect(mnuptble, &QAction::triggered, this, &Kivra::mnuptble_Click);
    connect(Mnupaylines, &QAction::triggered, this, &Kivra::Mnupaylines_Click);
    connect(mnuplayer, &QAction::triggered, this, &Kivra::mnuplayer_Click);
    // Exit goes through `close()`, so leaving runs through this window's `closeEvent` override.
    connect(mnuexit, &QAction::triggered, this, &QWidget::close);
}

void Kivra::buildControls() {
    // Reel windows with their strips, and a cover over every cell.
    for (int r = 1; r <= 5; ++r) {
        Picture[r] = new PictureBox(form, QStringLiteral("Picture%1").arg(r));
        Picture[r]->setGeometry(twipsRect(kReelX[r], kReelY, 1875, 5625));
        Picture[r]->setBackground(Qt::black);
        reel[r] = new PictureBox(Picture[r], QStringLiteral("reel%1").arg(r));
        reel[r]->setPicture(artPixmap(QStringLiteral("reel%1").arg(r)));
        reel[r]->resize(px(1875), px(54375));
        // Reel 2's strip starts 60 twips higher than the others; `setReelTop` also records the
        // value for `reelTop()`.
        setReelTop(r, r == 2 ? -60 : 0);
    }
    emptyCell = artPixmap("cell_empty");
    for (int cell = 1; cell <= 15; ++cell) {
        const int r = (cell - 1) / 3 + 1;
        const int k = (cell - 1) % 3;                 // position within the reel's numbering
        // Example: cell 4 gives r = 2, k = 0, row = 2 (the bottom cell of reel 2); cell 7 gives r
        // = 3, k = 0, row = 0 (the top of reel 3).
        const int row = (r % 2 == 0) ? 2 - k : k;     // reels 2 and 4 count from the bottom
        flasher[cell] = new PictureBox(form, QStringLiteral("flasher_%1").arg(cell));
        // The cover's top is 1025 + row × 1875 twips, so row 2 of any reel stands at 4775.
        flasher[cell]->setGeometry(twipsRect(kReelX[r], kReelY + row * 1875, 1875, 1875));
        flasher[cell]->hide();
    }

    Lineflash = new LineOverlay(form);
    // The overlay spans the full 12200 × 9030 client area so that line segments can be drawn
    // across every reel and marker.
    Lineflash->setGeometry(0, 0, px(12200), px(9030));

    // Line markers and their pictures.
    for (int n = 1; n <= 25; ++n) {
        linepics[n] = artPixmap(QStringLiteral("lin_on_%1").arg(n));
        // Index n holds line n's coloured marker and n + 25 its grey one, so `linepics[n + 25]` is
        // the unplayed look of line n.
        linepics[n + 25] = artPixmap(QStringLiteral("lin_off_%1").arg(n));
    }
    for (int i = 0; i < 13; ++i) {
        for (int side = 0; side < 2; ++side) {
            const int n = side == 0 ? kLeftMarkers[i] : kRightMarkers[i];
            lin[n] = new LineMarker(form, n);
            lin[n]->setGeometry(twipsRect(side == 0 ? 130 : 11150, 720 + 480 * i, 780, 405));
            lin[n]->setPicture(linepics[n == 26 ? 1 : n], n == 26 ? 1 : n);
        }
    }

    // Buttons.
    static const char* betFaces[7] = {"", "Bet 1", "Bet 2", "Bet 3", "Bet 5", "Bet 10", "Bet 20"};
    // Index 0 is unused. The value picks the face resource, e.g. i = 4 loads "btn_bet5", and each
    // button stands at x = 630 + 1350 × (i − 1), so button 6 is at 7380.
    static const int betValues[7] = {0, 1, 2, 3, 5, 10, 20};
    for (int i = 1; i <= 6; ++i) {
        play[i] = new PictureButton(form, QStringLiteral("play_%1").arg(i),
                                    QStringLiteral("btn_bet%1").arg(betValues[i]), betFaces[i]);
        play[i]->setGeometry(twipsRect(630 + 1350 * (i - 1), 7550, 1335, 600));
        // `i` is captured by value, so each button reports its own index 1..6 to `play_Click`.
        connect(play[i], &QAbstractButton::clicked, this, [this, i] { play_Click(i); });
    }
    static const int lineValues[6] = {0, 1, 5, 10, 15, 25};
    for (int i = 1; i <= 5; ++i) {
        payline[i] = new PictureButton(form, QStringLiteral("payline_%1").arg(i),
                                       QStringLiteral("btn_play%1").arg(lineValues[i]),
                                       QStringLiteral("Play %1").arg(lineValues[i]));
        payline[i]->setGeometry(twipsRect(630 + 1350 * (i - 1), 6950, 1335, 600));
        connect(payline[i], &QAbstractButton::clicked, this, [this, i] { payline_Click(i); });
    }
    COINSIN = new PictureButton(form, "COINSIN", "btn_coins", "COINS");
    COINSIN->setGeometry(twipsRect(8730, 6950, 1335, 600));
    connect(COINSIN, &QAbstractButton::clicked, this, &Kivra::COINSIN_Click);
    notes = new PictureButton(form, "notes", "btn_fastmoney", "Fast Money");
    notes->setGeometry(twipsRect(8730, 7550, 1335, 600));
    connect(notes, &QAbstractButton::clicked, this, &Kivra::notes_Click);
    // Autoplay Off and Autoplay On share one place; only one of them is shown at a time, and Off
    // starts hidden.
    autoplayoff = new PictureButton(form, "autoplayoff", "btn_autoplayoff", "Autoplay Off");
    autoplayoff->setGeometry(twipsRect(7380, 6950, 1335, 600));
    autoplayoff->hide();
    autoplayon = new PictureButton(form, "autoplayon", "btn_autoplayon", "Autoplay On");
    autoplayon->setGeometry(twipsRect(7380, 6950, 1335, 600));
    connect(autoplayon, &QAbstractButton::clicked, this, &Kivra::autoplayon_Click);
    connect(autoplayoff, &QAbstractButton::clicked, this, &Kivra::autoplayoff_Click);
    doublebutton = new PictureButton(form, "doublebutton", "btn_gamble", "GAMBLE");
    doublebutton->setGeometry(twipsRect(10080, 6950, 1395, 1200));
    doublebutton->setEnabled(false);  // nothing to gamble before the first win
    takewin = new PictureButton(form, "takewin", "btn_takewin", "TAKE WIN");
    takewin->setGeometry(twipsRect(7500, 7500, 2700, 600));
    takewin->hide();
    // TAKE WIN starts both hidden and disabled, so even keyboard focus cannot trigger it before a
    // win.
    takewin->setEnabled(false);
    connect(takewin, &QAbstractButton::clicked, this, &Kivra::takewin_Click);

    // Meters.
    const QFont meterFont = gameFont("Comic Sans MS", 14.25, true);
    const QFont smallFont = gameFont("Comic Sans MS", 9.75, true);
    const QColor gold(255, 214, 90), cyan(120, 240, 255), pale(235, 235, 245);
    PANELBANK = makeLabel(form, "PANELBANK", twipsRect(1380, 420, 2100, 390), meterFont, gold);
    Lblcredit = makeLabel(form, "Lblcredit", twipsRect(2520, 150, 1650, 255), smallFont, pale);
    LABWIN = makeLabel(form, "LABWIN", twipsRect(5145, 420, 1950, 390), meterFont, cyan);
    lblwin = makeLabel(form, "lblwin", twipsRect(5715, 150, 1500, 255), smallFont, pale);
    lbllast = makeLabel(form, "lbllast", twipsRect(7380, 420, 1200, 390), meterFont, gold);
    // `Lblcurrentwin` shares `lbllast`'s place, just as `LABTHISWIN` shares `LABLASTBET`'s; the
    // hidden one of each pair waits to replace the other.
    Lblcurrentwin = makeLabel(form, "Lblcurrentwin", twipsRect(7380, 420, 1200, 390), meterFont, cyan);
    Lblcurrentwin->hide();
    LABLASTBET = new PictureBox(form, "LABLASTBET");
    LABLASTBET->setGeometry(twipsRect(7350, 90, 1380, 270));
    LABLASTBET->setPicture(artPixmap("lab_lastbet"));
    LABTHISWIN = new PictureBox(form, "LABTHISWIN");
    LABTHISWIN->setGeometry(twipsRect(7350, 90, 1380, 270));
    LABTHISWIN->setPicture(artPixmap("lab_currentwin"));
    LABTHISWIN->hide();

    spinsleft = makeLabel(form, "spinsleft", twipsRect(5500, 7005, 5820, 500), gameFont("Times New Roman", 21.75, true),
                          QColor(255, 230, 120));
    spinsleft->hide();

    pannomoney = new QLabel("Not enough credit !", form);
    pannomoney->setObjectName("pannomoney");
    pannomoney->setGeometry(twipsRect(1905, 3390, 7110, 615));
    pannomoney->setAlignment(Qt::AlignCenter);
    pannomoney->setFont(gameFont("Comic Sans MS", 14.25, true));
    pannomoney->setStyleSheet(
        "QLabel#pannomoney { color: #fff6d8; border: 2px solid #d4af37; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b0122c, stop:1 #5a0414); }");
    pannomoney->hide();

    // The dice of the free-spin bonus.
    freedice = new PictureBox(form, "freedice");
    freedice->setGeometry(twipsRect(11205, 7125, 825, 825));
    freedice->hide();
    for (int i = 1; i <= 6; ++i) {
        // Left edges of dice pictures 1..6; index 0 is unused.
        static const int x[7] = {0, 1165, 1865, 2575, 3285, 3995, 4705};
        dicepick[i] = new PictureBox(form, QStringLiteral("dicepick_%1").arg(i));
        dicepick[i]->setGeometry(twipsRect(x[i], 6930, 600, 600));
        dicepick[i]->hide();
    }

    // `buildGamblePanel()` must run before the stacking step below, because that step raises
    // `pandouble`, which it creates.
    buildGamblePanel();
    buildPaylineViewer();
    loadFeaturePictures();
    loadDicePictures();

    // Stacking: the line overlay over the reels and covers, the panels over everything.
    Lineflash->raise();
    // Each `raise()` puts its widget on top of the siblings raised before it, so the credit
    // warning ends up above the gamble panel and that panel above the line overlay.
    pandouble->raise();
    pannomoney->raise();
}

void Kivra::buildTimers() {
    // Each timer is created stopped with its interval in milliseconds; its timeout calls the given
    // member handler on this window.
    auto make = [this](QTimer*& t, const char* name, int interval, void (Kivra::*tick)()) {
        t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, tick);
    };
    make(tmrautospin, "tmrautospin", 400, &Kivra::tmrautospin_Timer);
    make(tmrlineflash, "tmrlineflash", 100, &Kivra::tmrlineflash_Timer);
    make(Timerwincounter, "Timerwincounter", 50, &Kivra::Timerwincounter_Timer);
    make(Timerscatters, "Timerscatters", 150, &Kivra::Timerscatters_Timer);
    make(timerwild, "timerwild", 100, &Kivra::timerwild_Timer);
    make(Timer4, "Timer4", 100, &Kivra::Timer4_Timer);
    make(Timerrespin, "Timerrespin", 200, &Kivra::Timerrespin_Timer);
    make(tmrdice, "tmrdice", 200, &Kivra::tmrdice_Timer);
}

// Keeps the position in twips, so `reelTop()` returns exactly what was set rather than reading
// back the widget's pixel position.
void Kivra::setReelTop(int r, i32 twips) {
    reelTopTwips_[r] = twips;
    reel[r]->move(0, px(twips));
}

// One buffer per catalogue entry, keyed by resource number. A sound whose file cannot be opened
// keeps empty data, and `PlaySoundBuffer` skips empty buffers. If two entries share a number, the
// later one replaces the earlier.
void Kivra::loadSounds() {
    for (const SoundFormat& f : kSoundCatalogue) {
        SoundBuffer buffer;
        buffer.resource = resourceNumber(f.sound);
        QFile file(QStringLiteral(":/sounds/RESOURCE_ID_%1.wav").arg(buffer.resource));
        if (file.open(QIODevice::ReadOnly)) buffer.data = file.readAll();
        platform_.prepareSound(buffer);
        sounds_[buffer.resource] = std::move(buffer);
    }
}

void Kivra::PlaySoundBuffer(Sound sound, bool loop) {
    // Sounds play only when `soundonoff` is −1, which is the "on" value; 0 or any other value
    // keeps them silent.
    if (sv_.soundonoff != -1) return;
    const auto it = sounds_.find(resourceNumber(sound));
    if (it == sounds_.end() || it->second.empty()) return;
    platform_.playSound(it->second, loop);
}

QString Kivra::dollars(i32 coins) const {
    const QString sep = QLocale::system().decimalPoint();
    // Only the first character of the system decimal point is used; an empty separator falls back
    // to '.'.
    return QString::fromStdString(dollarText(coins, sep.isEmpty() ? U'.' : sep.at(0).unicode()));
}

void Kivra::refreshCreditMeters() {
    PANELBANK->setText(QString::number(sv_.bank));
    Lblcredit->setText(dollars(sv_.bank));
}

void Kivra::refreshCaption() {
    setWindowTitle(QStringLiteral("Current Player       ") + QString::fromStdString(sv_.playername).toUpper());
}

void Kivra::clearCreditMeters() {
    PANELBANK->setText(QString());
    Lblcredit->setText(QString());
}

void Kivra::hideCellCovers() {
    for (int cell = 1; cell <= 15; ++cell) flasher[cell]->hide();
}

void Kivra::setMarkerPictures() {
    for (int n = 1; n <= 25; ++n) lin[n]->setPicture(linepics[n], n);
    // Example: with 10 lines played, markers 1..10 stay coloured and 11..25 turn grey.
    for (int n = st_.linesplayed + 1; n <= 25; ++n) lin[n]->setPicture(linepics[n + 25], n + 25);
    lin[26]->setPicture(linepics[1], 1);
    sv_.loopindex = 26;  // the marker loops leave the shared counter past the last marker
}

// On a desktop that is not at 96 dpi this returns before the window is shown or the record is
// read, so `recordRead_` stays false and nothing is stored.
bool Kivra::load() {
    // 1. The game is laid out for a desktop at 96 dots per inch.
    sv_.screendpi = platform_.logicalDpi();
    if (sv_.screendpi != 96) {
        platform_.messageBox(nullptr, QStringLiteral("               LARGE FONTS BEING USED !!!"),
                             QStringLiteral("You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
                                            "There is no facility in this software to change them.\r"
                                            "To Change Manually :-\r"
                                            "Right Click On DeskTop\r"
                                            "Select Properties\r"
                                            "Select Settings\r"
                                            "Click Advanced Button\r"
                                            "Select SMALL Fonts (or 96 DPI)\r"
                                            "A Re-Boot Is Then Required\r"
                                            "\r"
                                            "To Change Back After Do The Reverse :-\r"),
                             MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    move(0, 0);                                          // 2
    show();                                              // 3
    loadSounds();                                        // 4
    loadPlayerRecordAtStartup(sv_, platform_.store());  // 5-7
    // Set only after the record has been read, so `started()` becomes true from this point on.
    recordRead_ = true;
    setWindowTitle(QStringLiteral("Current Player       ") + QString::fromStdString(sv_.playername));  // 8
    refreshCreditMeters();                               // 9
    unsetCursor();                                       // 10
    // Invalid stored settings fall back to defaults: machinepay 0 becomes 4 (Realistic), and a
    // reel speed below 1 becomes 1.
    if (sv_.machinepay == 0) sv_.machinepay = 4;         // 11
    if (sv_.reelspeed < 1) sv_.reelspeed = 1;
    // Every start begins at 25 lines and 1 coin per line, whatever was played before.
    st_.linesplayed = 25;                                // 12
    st_.betperline = 1;
    for (int n = 1; n <= 25; ++n) lin[n]->setEnabled(false);  // 13
    setMarkerPictures();
    PlaySoundBuffer(Sound::winsound1);                   // 14
    // The widening to 12200 twips happens after `show()`; `move(0, y())` keeps the left edge at 0
    // while leaving the vertical position where it is.
    setFixedWidth(px(12200));                            // 15
    form->setFixedWidth(px(12200));
    move(0, y());
    play[1]->setFocus();                                 // 16
    return true;
}

// A true return swallows the event. Only key presses and releases for widgets inside this window
// are considered; everything else passes on untouched.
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
    // With preview off or the window disabled, the only keys swallowed are those that would click
    // a focused button.
    if (!keyPreview_ || !mainEnabled()) return clicksAButton;
    // Keys held with Ctrl, Alt or Meta are not given to the game.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return clicksAButton;

    // The character code of the key, as a key press reports it; keys without one pass by.
    int keyAscii = 0;
    switch (key->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: keyAscii = 13; break;
        case Qt::Key_Escape: keyAscii = 27; break;
        case Qt::Key_Backspace: keyAscii = 8; break;
        default:
            // Only printable characters (code 32 and above) get a code; other control keys besides
            // Enter, Escape and Backspace stay 0 and pass on.
            if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) keyAscii = key->text().at(0).unicode();
    }
    if (keyAscii == 0) return clicksAButton;
    // `QAbstractButton` clicks on the release of Space, so a Space release is always swallowed,
    // even when the press was taken by the game.
    if (type == QEvent::KeyRelease) return clicksAButton || keyAscii == 32;
    // Auto-repeated Space is swallowed, and so is every repeat while `freespinmode` is −1, so
    // holding a key down does not start further spins.
    if (key->isAutoRepeat()) return clicksAButton || keyAscii == 32 || st_.freespinmode != -1;  // one press, one spin
    // `Form_KeyPress` runs for every fresh press; the key is swallowed if it claims it or if it
    // would click a focused button.
    return Form_KeyPress(keyAscii) || clicksAButton;
}

}  // namespace kivra
