// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/game_views.h"

#include <QIcon>

#include "core/choices.h"
#include "views/art.h"

namespace kivra {

namespace {

// Compares against isVisibleTo(parent) rather than isVisible, so a control inside a hidden parent
// keeps its own shown flag. setVisible is called only when that flag differs, so rendering the
// same state again changes nothing.
template <class W>
void setShown(W* w, bool shown) {
    if (w->isVisibleTo(w->parentWidget()) != shown) w->setVisible(shown);
}

// The label is set only when its text differs, so rendering an unchanged meter does not make the
// label lay itself out and repaint again.
void setText(QLabel* l, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (l->text() != t) l->setText(t);
}

// Carries a session ControlState onto a button: shown state through setShown, and enabled state
// only when it differs from the button's own.
void apply(QAbstractButton* b, const ControlState& state) {
    setShown(b, state.shown);
    if (b->isEnabled() != state.enabled) b->setEnabled(state.enabled);
}

// Empty and Wheel covers both draw the wheel picture for the cover's number. A kind outside the
// listed ones falls through the switch and gives a null pixmap, which leaves the cover blank.
QPixmap coverPixmap(const CoverPicture& p) {
    switch (p.kind) {
        case CoverPicture::Empty:
        case CoverPicture::Wheel: return art::wheel(p.picture);
        case CoverPicture::Cabinet: return art::cabinet(p.picture);
        case CoverPicture::CabinetWithBadge: return art::cabinetWithBadge(p.picture, p.badge);
    }
    return {};
}

}  // namespace

// ---- Reels ----------------------------------------------------------------------------------

ReelsView::ReelsView(QWidget* form) {
    // The arrays are indexed 1..5 and slot 0 stays null. Each strip is a child of its reel window,
    // so the window clips it to the cells in sight while the strip moves.
    for (int r = 1; r <= 5; ++r) {
        Picture[r] = new PictureBox(form, QStringLiteral("Picture%1").arg(r));
        Picture[r]->setGeometry(twipsRect(layout::reelWindow(r)));
        Picture[r]->setBackground(Qt::black);
        reel[r] = new ReelStrip(Picture[r], QStringLiteral("reel%1").arg(r), r);
        // The strip sits at x 0 in its window and is one cell wide and the whole strip high. Reel
        // 2 starts at its own first top, and every other reel starts at 0.
        reel[r]->setGeometry(0, px(r == 2 ? layout::kReel2FirstTop : 0), px(layout::kCell), px(layout::kStripHeight));
    }
    // The covers are created after the reel windows as siblings on the same form. Qt stacks later
    // siblings above earlier ones, so a shown cover lies over its cell.
    for (int cell = 1; cell <= 15; ++cell) {
        flasher[cell] = new PictureBox(form, QStringLiteral("flasher_%1").arg(cell));
        flasher[cell]->setGeometry(twipsRect(layout::cellCover(cell)));
        flasher[cell]->hide();
    }
}

// Each call copies the session's Console and Display onto the controls. Every change is guarded,
// so calling it after each command costs little when little has changed.
void ReelsView::render(const Console& c, const Display& d) {
    for (int r = 1; r <= 5; ++r) {
        setShown(Picture[r], c.reelsShown);
        setShown(reel[r], c.reelsShown);
        // reelTop is in twips. The strip is moved only when the rounded pixel value differs from
        // where it already is.
        if (reel[r]->y() != px(d.reelTop[r])) reel[r]->move(0, px(d.reelTop[r]));
    }
    for (int cell = 1; cell <= 15; ++cell) {
        const Cover& cover = d.covers[cell];
        // pictureSet_ is needed because shownPicture_ starts default-constructed. Without the
        // flag, a cover whose first picture equals that default would never get a pixmap. The
        // cover picture is compared with == only.
        if (!pictureSet_[cell] || !(shownPicture_[cell] == cover.picture)) {
            flasher[cell]->setPicture(coverPixmap(cover.picture), cover.picture.number());
            shownPicture_[cell] = cover.picture;
            pictureSet_[cell] = true;
        }
        setShown(flasher[cell], cover.shown);
    }
}

// ---- Meters ---------------------------------------------------------------------------------

MetersView::MetersView(QWidget* form) {
    // Meters use a larger bold face and the dollar lines beneath them use a smaller one. gameFont
    // maps the family name to the embedded look-alike.
    const QFont meterFont = gameFont("Comic Sans MS", 14.25, true);
    const QFont smallFont = gameFont("Comic Sans MS", 9.75, true);
    const QColor gold(255, 214, 90), cyan(120, 240, 255), pale(235, 235, 245);
    PANELBANK = makeLabel(form, "PANELBANK", twipsRect(layout::kCredit), meterFont, gold);
    Lblcredit = makeLabel(form, "Lblcredit", twipsRect(layout::kCreditDollars), smallFont, pale);
    LABWIN = makeLabel(form, "LABWIN", twipsRect(layout::kWin), meterFont, cyan);
    lblwin = makeLabel(form, "lblwin", twipsRect(layout::kWinDollars), smallFont, pale);
    lbllast = makeLabel(form, "lbllast", twipsRect(layout::kLastBet), meterFont, gold);
    // Lblcurrentwin shares lbllast's rectangle, and LABTHISWIN shares LABLASTBET's. render shows
    // exactly one of each pair, driven by currentWinShown.
    Lblcurrentwin = makeLabel(form, "Lblcurrentwin", twipsRect(layout::kLastBet), meterFont, cyan);
    Lblcurrentwin->hide();
    LABLASTBET = new PictureBox(form, "LABLASTBET");
    LABLASTBET->setGeometry(twipsRect(layout::kLastBetCaption));
    LABLASTBET->setPicture(QStringLiteral("lab_lastbet"));
    LABTHISWIN = new PictureBox(form, "LABTHISWIN");
    LABTHISWIN->setGeometry(twipsRect(layout::kLastBetCaption));
    LABTHISWIN->setPicture(QStringLiteral("lab_currentwin"));
    LABTHISWIN->hide();

    spinsleft = makeLabel(form, "spinsleft", twipsRect(layout::kSpinsLeft), gameFont("Times New Roman", 21.75, true),
                          QColor(255, 230, 120));
    spinsleft->hide();

    // This is a plain QLabel with fixed text, so it takes no colour from makeLabel. render only
    // shows or hides it.
    pannomoney = new QLabel("Not enough credit !", form);
    pannomoney->setObjectName("pannomoney");
    pannomoney->setGeometry(twipsRect(layout::kNotEnoughCredit));
    pannomoney->setAlignment(Qt::AlignCenter);
    pannomoney->setFont(gameFont("Comic Sans MS", 14.25, true));
    pannomoney->hide();
}

void MetersView::render(const Console& c, const Display& d) {
    const bool currentWin = c.currentWinShown;
    // Texts are updated even while their labels are hidden, so a label is already current on the
    // render that shows it.
    setText(PANELBANK, d.credit);
    setText(Lblcredit, d.creditDollars);
    setText(LABWIN, d.win);
    setText(lblwin, d.winDollars);
    setText(lbllast, d.lastBet);
    setText(Lblcurrentwin, d.currentWin);
    setShown(LABLASTBET, !currentWin);
    setShown(lbllast, !currentWin);
    setShown(LABTHISWIN, currentWin);
    setShown(Lblcurrentwin, currentWin);
    setText(spinsleft, d.spinsLeft);
    // Only the horizontal place of the spins-left text comes from the session. Its y stays where
    // the constructor put it.
    if (spinsleft->x() != px(d.spinsLeftLeft)) spinsleft->move(px(d.spinsLeftLeft), spinsleft->y());
    setShown(spinsleft, d.spinsLeftShown);
    setShown(pannomoney, d.notEnoughCredit);
}

// ---- Console --------------------------------------------------------------------------------

ConsoleView::ConsoleView(QWidget* form, Send send) {
    // act turns a command and an argument into a no-argument slot that holds its own copy of send.
    // Each connect below passes the button as the context object, so Qt drops the connection when
    // that button is destroyed.
    auto act = [send](Command c, int arg = 0) { return [send, c, arg] { send(c, arg); }; };
    for (int i = 1; i <= 6; ++i) {
        // The bet choice gives only the picture and caption: with a choice of 5, the face is
        // btn_bet5 and the words are "Bet 5". The command carries the button's index i, not the
        // amount.
        const int bet = kBetChoices[i - 1];
        play[i] = new PictureButton(form, QStringLiteral("play_%1").arg(i), QStringLiteral("btn_bet%1").arg(bet),
                                    QStringLiteral("Bet %1").arg(bet));
        play[i]->setGeometry(twipsRect(layout::betButton(i)));
        QObject::connect(play[i], &QAbstractButton::clicked, play[i], act(Command::Bet, i));
    }
    for (int i = 1; i <= 5; ++i) {
        const int lines = kLineChoices[i - 1];
        payline[i] = new PictureButton(form, QStringLiteral("payline_%1").arg(i), QStringLiteral("btn_play%1").arg(lines),
                                       QStringLiteral("Play %1").arg(lines));
        payline[i]->setGeometry(twipsRect(layout::linesButton(i)));
        QObject::connect(payline[i], &QAbstractButton::clicked, payline[i],
                         act(Command::Lines, i));
    }
    COINSIN = new PictureButton(form, "COINSIN", "btn_coins", "COINS");
    COINSIN->setGeometry(twipsRect(layout::kCoins));
    QObject::connect(COINSIN, &QAbstractButton::clicked, COINSIN, act(Command::Coins));
    notes = new PictureButton(form, "notes", "btn_fastmoney", "Fast Money");
    notes->setGeometry(twipsRect(layout::kFastMoney));
    QObject::connect(notes, &QAbstractButton::clicked, notes, act(Command::FastMoney));
    // Autoplay Off stands behind Autoplay On.
    autoplayoff = new PictureButton(form, "autoplayoff", "btn_autoplayoff", "Autoplay Off");
    autoplayoff->setGeometry(twipsRect(layout::kAutoplay));
    // autoplayoff starts hidden. autoplayon, created next at the same place, stacks above it.
    autoplayoff->hide();
    QObject::connect(autoplayoff, &QAbstractButton::clicked, autoplayoff,
                     act(Command::AutoplayOff));
    autoplayon = new PictureButton(form, "autoplayon", "btn_autoplayon", "Autoplay On");
    autoplayon->setGeometry(twipsRect(layout::kAutoplay));
    QObject::connect(autoplayon, &QAbstractButton::clicked, autoplayon, act(Command::AutoplayOn));
    doublebutton = new PictureButton(form, "doublebutton", "btn_gamble", "GAMBLE");
    doublebutton->setGeometry(twipsRect(layout::kGamble));
    // GAMBLE and TAKE WIN start disabled (TAKE WIN also hidden) until a render's ControlState
    // enables them.
    doublebutton->setEnabled(false);
    QObject::connect(doublebutton, &QAbstractButton::clicked, doublebutton, act(Command::Gamble));
    takewin = new PictureButton(form, "takewin", "btn_takewin", "TAKE WIN");
    takewin->setGeometry(twipsRect(layout::kTakeWin));
    takewin->hide();
    takewin->setEnabled(false);
    QObject::connect(takewin, &QAbstractButton::clicked, takewin, act(Command::TakeWin));
}

void ConsoleView::render(const Console& c) {
    // All six bet buttons share one ControlState, and all five lines buttons share another. They
    // can only be shown or enabled together.
    for (int i = 1; i <= 6; ++i) apply(play[i], c.bets);
    for (int i = 1; i <= 5; ++i) apply(payline[i], c.lines);
    apply(COINSIN, c.coins);
    apply(notes, c.fastMoney);
    apply(autoplayoff, c.autoplayOff);
    apply(autoplayon, c.autoplayOn);
    apply(doublebutton, c.gamble);
    apply(takewin, c.takeWin);
}

// ---- Line markers, the line overlay and the viewer's return ------------------------------------

LinesView::LinesView(QWidget* form, Send send) {
    // The overlay spans the whole form. Because it is created before the markers, the markers
    // stack above it and still get the mouse.
    Lineflash = new LineOverlay(form);
    Lineflash->setGeometry(0, 0, px(layout::kWidth), px(layout::kHeight));
    for (int n = 1; n <= 26; ++n) {
        lin[n] = new LineMarker(form, n);
        lin[n]->setGeometry(twipsRect(layout::marker(n)));
        lin[n]->setEnabled(false);
        QObject::connect(lin[n], &LineMarker::mouseMoved, lin[n],
                         [send](int index) { send(Command::HoverMarker, index); });
    }
    Btnreturn2game =
        new QPushButton("Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )", form);
    Btnreturn2game->setObjectName("Btnreturn2game");
    Btnreturn2game->setGeometry(twipsRect(layout::kReturnToGame));
    Btnreturn2game->setFont(gameFont("Times New Roman", 12, true));
    Btnreturn2game->hide();
    QObject::connect(Btnreturn2game, &QPushButton::clicked, Btnreturn2game,
                     [send] { send(Command::ReturnToGame, 0); });
}

void LinesView::render(const Console& c, const Display& d, int linesplayed) {
    // Marker n shows its coloured picture while line n is played, its grey one otherwise; line 1's
    // right-hand marker is always coloured.
    if (markersFor_ != linesplayed) {
        // Pictures are rebuilt only when the number of lines played changes. markersFor_ records
        // which number they show now.
        markersFor_ = linesplayed;
        for (int n = 1; n <= 25; ++n) {
            // Grey pictures are numbered 25 above the coloured ones. With 9 lines played, markers
            // 1..9 get pictures 1..9, and marker 10 gets picture 35.
            const int picture = n <= markersFor_ ? n : n + 25;
            lin[n]->setPicture(art::linePicture(picture), picture);
        }
        lin[26]->setPicture(art::linePicture(1), 1);
    }
    for (int n = 1; n <= 26; ++n) {
        setShown(lin[n], d.markerShown[n]);
        // Line 1's right-hand marker answers the mouse always; the others only in the viewer.
        const bool enabled = n == 26 || c.markersEnabled;
        if (lin[n]->isEnabled() != enabled) lin[n]->setEnabled(enabled);
    }
    for (int i = 1; i <= 6; ++i) {
        const LineSegment& seg = d.segments[i];
        // The session's segment arrives as twips and a packed RGB value. The overlay's segment is
        // replaced only when either differs, while its visibility is passed on every render.
        const QLine line(seg.x1, seg.y1, seg.x2, seg.y2);
        const QColor colour = QColor::fromRgb(seg.rgb);
        if (Lineflash->segment(i).twips != line || Lineflash->segment(i).colour != colour)
            Lineflash->setSegment(i, line, colour);
        Lineflash->setSegmentVisible(i, seg.shown);
    }
    setShown(Btnreturn2game, c.returnToGame.shown);
}

// ---- The dice ---------------------------------------------------------------------------------

DiceView::DiceView(QWidget* form) {
    freedice = new PictureBox(form, "freedice");
    freedice->setGeometry(twipsRect(layout::kDieInTheAir));
    freedice->hide();
    for (int i = 1; i <= 6; ++i) {
        dicepick[i] = new PictureBox(form, QStringLiteral("dicepick_%1").arg(i));
        dicepick[i]->setGeometry(twipsRect(layout::dicePick(i)));
        dicepick[i]->hide();
    }
}

void DiceView::render(const Display& d) {
    // The die's picture and position are updated only while it is shown. When hidden, it keeps its
    // last picture and place.
    if (d.dieShown) {
        if (freedice->pictureNumber() != d.diePicture) freedice->setPicture(art::die(d.diePicture), d.diePicture);
        if (freedice->pos() != QPoint(px(d.dieLeft), px(d.dieTop))) freedice->move(px(d.dieLeft), px(d.dieTop));
    }
    setShown(freedice, d.dieShown);
    for (int i = 1; i <= 6; ++i) {
        const int face = d.diceFace[i];
        // A thrown face of 1..6 shows die picture 9..14; for example, face 3 shows picture 11. A
        // face of 0 or less means nothing thrown yet, so the box is hidden and its picture left as
        // it was.
        if (face > 0 && dicepick[i]->pictureNumber() != face + 8) dicepick[i]->setPicture(art::die(face + 8), face + 8);
        setShown(dicepick[i], face > 0);
    }
}

// ---- The gamble panel -----------------------------------------------------------------------------

GambleView::GambleView(QWidget* form, Send send) {
    namespace g = layout::gamble;
    // Every gamble control below is a child of this panel, so showing or hiding the panel shows or
    // hides them all at once.
    pandouble = new PictureBox(form, "pandouble");
    pandouble->setGeometry(twipsRect(layout::kGamblePanel));
    pandouble->setPicture(QStringLiteral("panel_gamble"));
    pandouble->setBackground(QColor(10, 60, 36));
    pandouble->hide();

    const QFont big = gameFont("Comic Sans MS", 18, true);
    const QFont winFont = gameFont("Comic Sans MS", 9.75, true);
    const QColor yellow(255, 230, 60);
    risklab = makeLabel(pandouble, "risklab", twipsRect(g::kAtRisk), big, QColor(90, 170, 255), Qt::AlignCenter);
    lblsuit = makeLabel(pandouble, "lblsuit", twipsRect(g::kSuitWin), winFont, yellow);
    lblsuit->hide();
    lblblackred = makeLabel(pandouble, "lblblackred", twipsRect(g::kColourWin), winFont, yellow);
    auto* past = makeLabel(pandouble, "Lblpasthistory", twipsRect(g::kPastHistory), form->font(), QColor(240, 225, 170));
    past->setText("past history");

    // guess builds a slot that sends the command for a guess along with the guess's integer value
    // as the argument.
    auto guess = [send](Guess g) { return [send, g] { send(guessCommand(g), static_cast<int>(g)); }; };
    // Index 0 is empty so the names line up with suit buttons 1..4.
    static const char* suitNames[5] = {"", "Hearts", "Clubs", "Diamonds", "Spades"};
    for (int i = 1; i <= 4; ++i) {
        // Suit buttons get no face name. Their look comes from the icon, card picture 5 + i, so
        // suit 1 shows card 6.
        suitbet[i] = new PictureButton(pandouble, QStringLiteral("suitbet_%1").arg(i), QString(), suitNames[i]);
        suitbet[i]->setGeometry(twipsRect(g::kSuitButtons[i]));
        suitbet[i]->setIcon(QIcon(art::card(5 + i)));
        QObject::connect(suitbet[i], &QAbstractButton::clicked, suitbet[i],
                         guess(suitGuess(i)));
    }
    piccardholder = new PictureBox(pandouble, "piccardholder");
    piccardholder->setGeometry(twipsRect(g::kCard));
    betred = new PictureButton(pandouble, "betred", "btn_red", "RED");
    betred->setGeometry(twipsRect(g::kRed));
    QObject::connect(betred, &QAbstractButton::clicked, betred, guess(Guess::Red));
    // Captioned TAKE WIN inside the panel, but it sends CollectGamble, not the console's TakeWin.
    cancelbet = new PictureButton(pandouble, "cancelbet", "btn_cancelbet", "TAKE WIN");
    cancelbet->setGeometry(twipsRect(g::kTakeWin));
    QObject::connect(cancelbet, &QAbstractButton::clicked, cancelbet, [send] { send(Command::CollectGamble, 0); });
    betblack = new PictureButton(pandouble, "betblack", "btn_black", "BLACK");
    betblack->setGeometry(twipsRect(g::kBlack));
    QObject::connect(betblack, &QAbstractButton::clicked, betblack, guess(Guess::Black));
    for (int i = 1; i <= 5; ++i) {
        historypic[i] = new PictureBox(pandouble, QStringLiteral("historypic_%1").arg(i));
        historypic[i]->setGeometry(twipsRect(g::historySlot(i)));
        historypic[i]->setScaled(true);
        historypic[i]->hide();
    }
    gamblewin = new PictureBox(pandouble, "gamblewin");
    gamblewin->setGeometry(twipsRect(g::kWinBanner));
    gamblewin->setPicture(QStringLiteral("banner_win"));
    gamblewin->hide();
    gamblelose = new PictureBox(pandouble, "gamblelose");
    gamblelose->setGeometry(twipsRect(g::kLoseBanner));
    gamblelose->setPicture(QStringLiteral("banner_lose"));
    gamblelose->hide();
}

void GambleView::render(const Console& c, const Display& d) {
    // The panel is raised only on the render that opens it. It comes above its siblings each time
    // it appears, without being restacked on every render.
    if (c.gamblePanelShown && pandouble->isHidden()) pandouble->raise();
    setShown(pandouble, c.gamblePanelShown);
    setText(risklab, d.atRisk);
    setText(lblsuit, d.suitWin);
    setText(lblblackred, d.colourWin);
    setShown(lblsuit, d.winsShown);
    setShown(lblblackred, d.winsShown);
    // Picture numbers key the cache. A box starts at number 0, so a card value of 0 leaves the
    // holder without a picture.
    if (piccardholder->pictureNumber() != d.card) piccardholder->setPicture(art::cardName(d.card), d.card);
    // RED, BLACK and the panel's TAKE WIN all follow the one colourChoices state.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(betred), static_cast<QAbstractButton*>(betblack),
                               static_cast<QAbstractButton*>(cancelbet)})
        if (b->isEnabled() != c.colourChoices.enabled) b->setEnabled(c.colourChoices.enabled);
    for (int i = 1; i <= 4; ++i)
        if (suitbet[i]->isEnabled() != c.suits.enabled) suitbet[i]->setEnabled(c.suits.enabled);
    for (int i = 1; i <= 5; ++i) {
        // slot picks this entry's column from kHistorySlotLeft. The box moves whenever the session
        // reassigns the entry's slot.
        const int slot = d.history.slot[i];
        const QPoint at(px(layout::gamble::kHistorySlotLeft[slot]), px(layout::gamble::kHistoryTop));
        if (historypic[i]->pos() != at) historypic[i]->move(at);
        const int picture = d.history.picture[i];
        // Only picture numbers of 6 and above are loaded. A lower number leaves the box's previous
        // picture in place.
        if (picture >= 6 && historypic[i]->pictureNumber() != picture) historypic[i]->setPicture(art::cardName(picture), picture);
        setShown(historypic[i], d.history.visible[i]);
    }
    // A banner is moved and raised only when shown at a new place, so it lands above the card and
    // history pictures when it first appears there.
    const auto banner = [](PictureBox* b, bool shown, int left, int top) {
        if (shown && b->pos() != QPoint(px(left), px(top))) {
            b->move(px(left), px(top));
            b->raise();
        }
        setShown(b, shown);
    };
    banner(gamblewin, d.winBannerShown, d.winBannerLeft, d.winBannerTop);
    banner(gamblelose, d.loseBannerShown, d.loseBannerLeft, d.loseBannerTop);
}

}  // namespace kivra
