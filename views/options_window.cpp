// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/options_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

#include "core/choices.h"
#include "session/session.h"
#include "views/controls.h"

namespace kivra {

namespace {

QFont fontOf(const char* family, qreal points, bool bold) { return gameFont(family, points, bold); }

// The width a control leaves for its caption's text.
qreal textRoom(QWidget* w) {
    // A button's room is the rectangle the style leaves for its contents; for a radio button that
    // rectangle already excludes the round indicator, so only the text's share remains.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
        // A few pixels of slack are kept back, one for a radio button and four for a push button,
        // so a caption that fits exactly is not clipped at its last pixel.
        return contents.width() - (radio ? 1 : 4);
    }
    // Any control that is not a button is taken to be a QLabel; every caller in this file passes a
    // button or a label.
    auto* label = static_cast<QLabel*>(w);
    // A label's room is its contents width less its margin on both sides and one pixel of slack.
    return label->contentsRect().width() - 2 * label->margin() - 1;
}

// Narrows a caption that is wider than its control, keeping the family, size and weight of its
// font: its characters close up evenly, by at most one pixel each (mostly the blanks that pad a
// caption around another control; a name too long even then is cut).
void fitCaption(QWidget* w, const QString& text) {
    // The style's font must be in place before measuring; measuring first could use a font the
    // style replaces later.
    w->ensurePolished();
    QFont f = w->font();
    // Spacing goes back to zero before measuring, so a caption fitted again (a slot renamed,
    // another player named on the delete button) is measured at full width and earlier narrowing
    // does not add up.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal excess = QFontMetricsF(f).horizontalAdvance(text) - textRoom(w);
    // Worked case: 40 characters and 20 pixels too wide gives -0.5 pixel per character, closing
    // the whole gap; 60 pixels too wide is capped at -1, closing 40 and leaving 20 to be cut. An
    // empty text is skipped, which also avoids dividing by zero.
    if (excess > 0 && !text.isEmpty())
        f.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(1.0, excess / text.size()));
    // The font is set in every case, so a caption that now fits loses any narrowing it had before.
    w->setFont(f);
}

}  // namespace

void Frmkivraoptions::select(QRadioButton* button) {
    // Nothing runs when the button is already selected; setChecked on an exclusive group's button
    // also turns its neighbour off.
    if (!button->isChecked()) button->setChecked(true);  // the group's toggled handler runs
}

Frmkivraoptions::Frmkivraoptions(Session& session, QWidget* mainWindow, std::function<void()> changed)
    : QDialog(mainWindow), session_(session), main_(mainWindow), changed_(std::move(changed)) {
    setObjectName("frmkivraoptions");
    setWindowTitle("Kivra Options");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is deleted once it closes, so no pointer to it is kept past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8880), px(4695));
    // The labels given `font()` below take this window's font.
    setFont(fontOf("Comic Sans MS", 8.25, true));
    Framemain = new QGroupBox("Kivra Options", this);
    Framemain->setObjectName("Framemain");
    Framemain->setGeometry(twipsRect(0, 120, 9255, 4530));
    Framemain->setFont(fontOf("Comic Sans MS", 9.75, true));

    auto label = [this](QWidget* parent, const char* name, const QRect& r, const QString& text) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(r);
        return l;
    };

    lblplayername = label(Framemain, "lblplayername", twipsRect(240, 360, 3975, 255),
                          "Input Player Name                                        Then Enter");
    lblplayername->setFont(font());
    fitCaption(lblplayername, lblplayername->text());
    player1 = new QLineEdit(Framemain);
    player1->setObjectName("player1");
    player1->setGeometry(twipsRect(1750, 240, 1455, 375));
    // This filter lets Return in the name box enter the name; see eventFilter.
    player1->installEventFilter(this);

    lblcurrentplayer = label(Framemain, "lblcurrentplayer", twipsRect(100, 720, 3375, 300), QString());
    lblcurrentplayer->setFont(font());

    // Each slot's id in the group is its slot number, 1 to 6, so the toggled handler receives the
    // slot directly.
    auto* slotGroup = new QButtonGroup(this);
    // These point at the member pointers, so the loop can store each new statistics label in its
    // field: games, wager, won, winning/losing, returned, invested.
    QLabel** stats[6] = {&lblgames, &lblwager, &lbltotalwon, &lblwinlose, &lblreturned, &lblinvested};
    const char* statNames[6] = {"lblgames", "lblwager", "lbltotalwon", "lblwinlose", "lblreturned", "lblinvested"};
    // Element 0 of `machine` stays empty. Rows are 360 twips apart from 1200, so slot 3 sits at
    // 1920, with its statistics label beside it at x 2000.
    for (int slot = 1; slot <= 6; ++slot) {
        machine[slot] = new QRadioButton(Framemain);
        machine[slot]->setObjectName(QStringLiteral("machine_%1").arg(slot));
        machine[slot]->setGeometry(twipsRect(100, 1200 + 360 * (slot - 1), 1500, 300));
        machine[slot]->setFont(fontOf("MS Sans Serif", 9.75, false));
        slotGroup->addButton(machine[slot], slot);
        *stats[slot - 1] = label(Framemain, statNames[slot - 1], twipsRect(2000, 1200 + 360 * (slot - 1), 2500, 300), QString());
        (*stats[slot - 1])->setFont(fontOf("Comic Sans MS", 8.25, false));
    }
    // The group signals both the button turned off and the one turned on; only the one turned on
    // selects its slot.
    connect(slotGroup, &QButtonGroup::idToggled, this, [this](int slot, bool on) {
        if (on) selectSlot(slot);
    });

    // The caption is written later by captionDeleteButton, because it names the current player.
    Btndeletedetails = new QPushButton(Framemain);
    Btndeletedetails->setObjectName("Btndeletedetails");
    Btndeletedetails->setGeometry(twipsRect(180, 3420, 4335, 375));
    Btndeletedetails->setFont(fontOf("Comic Sans MS", 9.75, true));
    connect(Btndeletedetails, &QPushButton::clicked, this, &Frmkivraoptions::deleteDetails);
    btnokplayer = new QPushButton("O.K. Close and save changes", Framemain);
    btnokplayer->setObjectName("btnokplayer");
    btnokplayer->setGeometry(twipsRect(960, 3840, 2895, 375));
    btnokplayer->setFont(fontOf("Comic Sans MS", 9.75, true));
    // Neither button becomes the dialog's default, so Return pressed in the dialog clicks neither
    // of them.
    btnokplayer->setAutoDefault(false);
    Btndeletedetails->setAutoDefault(false);
    connect(btnokplayer, &QPushButton::clicked, this, &Frmkivraoptions::confirm);

    auto frame = [this](const char* name, const QString& caption, const QRect& r, const QFont& f) {
        auto* g = new QGroupBox(caption, Framemain);
        g->setObjectName(name);
        g->setGeometry(r);
        g->setFont(f);
        return g;
    };
    const QFont frameFont = fontOf("Comic Sans MS", 9.75, true);

    QGroupBox* Framecounter = frame("Framecounter", "Win Counter", twipsRect(4800, 330, 1700, 930), frameFont);
    auto* counterGroup = new QButtonGroup(this);
    // Id 1 is the win counter on, id 2 off.
    for (int i = 1; i <= 2; ++i) {
        wincounter[i] = new QRadioButton(Framecounter);
        wincounter[i]->setObjectName(QStringLiteral("wincounter_%1").arg(i));
        wincounter[i]->setGeometry(twipsRect(105, i == 1 ? 285 : 600, 1500, 250));
        wincounter[i]->setFont(fontOf("MS Sans Serif", 8.25, false));
        counterGroup->addButton(wincounter[i], i);
    }
    connect(counterGroup, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (!on) return;
        session_.setWinCounter(i == 1);
        wincounter[i]->setText(i == 1 ? "Wincounter ON" : "Wincounter OFF");
        // Only the selected button keeps a caption: 3 - i is the other of 1 and 2. For i = 2 the
        // counter is turned off, button 2 reads "Wincounter OFF" and button 1 is left blank.
        wincounter[3 - i]->setText(QString());
    });

    QGroupBox* soundonof = frame("soundonof", "toggle sound", twipsRect(4800, 1380, 1680, 1020),
                                 fontOf("Comic Sans MS", 11.25, true));
    auto* soundGroup = new QButtonGroup(this);
    for (int i = 1; i <= 2; ++i) {
        sounds[i] = new QRadioButton(i == 1 ? "Sound On" : "Sound Off", soundonof);
        sounds[i]->setObjectName(QStringLiteral("sounds_%1").arg(i));
        sounds[i]->setGeometry(twipsRect(i == 1 ? 105 : 120, i == 1 ? 375 : 630, 1450, 300));
        sounds[i]->setFont(frameFont);
        soundGroup->addButton(sounds[i], i);
    }
    connect(soundGroup, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        // Id 1 turns sound on, id 2 off.
        if (on) session_.setSound(i == 1);
    });

    QGroupBox* Framespeed = frame("Framespeed", "Reel Speed", twipsRect(4710, 2350, 3690, 1335), frameFont);
    auto* speedGroup = new QButtonGroup(this);
    // Ids 0 to 4 index kReelSpeeds; the buttons have no text and sit 600 twips apart, the fifth at
    // 2520.
    for (int i = 0; i <= 4; ++i) {
        setspeed[i] = new QRadioButton(Framespeed);
        setspeed[i]->setObjectName(QStringLiteral("setspeed_%1").arg(i));
        setspeed[i]->setGeometry(twipsRect(120 + 600 * i, 360, 375, 300));
        setspeed[i]->setAccessibleName(QStringLiteral("Reel speed %1").arg(i + 1));
        speedGroup->addButton(setspeed[i], i);
    }
    auto* fastslow = label(Framespeed, "fastslow", twipsRect(120, 720, 2895, 255),
                           "<<<Faster                              Slower>>>");
    fastslow->setFont(fontOf("Comic Sans MS", 8.25, false));
    fitCaption(fastslow, fastslow->text());
    speedlab = label(Framespeed, "speedlab", twipsRect(135, 960, 2535, 270), QString());
    speedlab->setFont(fontOf("Comic Sans MS", 8.25, false));
    connect(speedGroup, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        if (!on) return;
        session_.setReelSpeed(kReelSpeeds[i]);
        // The speed shown counts from 1: id 0 sends kReelSpeeds[0] and reads "Current Speed =
        // 1".
        speedlab->setText(QStringLiteral("Current Speed =   ") + QString::number(i + 1));
    });

    QGroupBox* payout = frame("payout_1", "Payout %", twipsRect(4740, 3700, 3660, 735), frameFont);
    auto* payoutGroup = new QButtonGroup(this);
    for (int i = 0; i <= 2; ++i) {
        // Each caption is the mode's name, read as Latin-1 with its own length.
        Amtpayout[i] = new QRadioButton(QString::fromLatin1(kPayoutModes[i].name.data(), kPayoutModes[i].name.size()), payout);
        Amtpayout[i]->setObjectName(QStringLiteral("Amtpayout_%1").arg(i));
        Amtpayout[i]->setGeometry(twipsRect(i == 0 ? 120 : i == 1 ? 1080 : 1980, 360, i == 2 ? 1600 : 940, 300));
        Amtpayout[i]->setFont(fontOf("MS Sans Serif", 8.25, false));
        payoutGroup->addButton(Amtpayout[i], i);
    }
    connect(payoutGroup, &QButtonGroup::idToggled, this, [this](int i, bool on) {
        // The session receives the mode's `machinepay` value, not the button's id.
        if (on) session_.setPayoutMode(kPayoutModes[i].machinepay);
    });

    QGroupBox* Frame1 = frame("Frame1", "Screen Size", twipsRect(6645, 330, 2175, 2055), frameFont);
    // This group has no ids; it only makes the two choices exclusive.
    auto* screenGroup = new QButtonGroup(this);
    SSOption1 = new QRadioButton("800 X 600 ", Frame1);
    SSOption1->setObjectName("SSOption1");
    SSOption1->setGeometry(twipsRect(120, 260, 1650, 300));
    SSOption2 = new QRadioButton("Back to Origonal", Frame1);
    SSOption2->setObjectName("SSOption2");
    SSOption2->setGeometry(twipsRect(120, 525, 1650, 300));
    for (QRadioButton* b : {SSOption1, SSOption2}) {
        b->setFont(fontOf("Comic Sans MS", 8.25, false));
        screenGroup->addButton(b);
    }
    auto* Label5 = label(Frame1, "Label5", twipsRect(120, 855, 1920, 780),
                         "Note:- Some machines  may not support this function.");
    Label5->setWordWrap(true);
    Label5->setFont(fontOf("Comic Sans MS", 9, false));
    // Choosing the smaller size moves the main window to the left edge, keeping its height on
    // screen, and closes the options.
    connect(SSOption1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        session_.changeScreenSize();
        main_->move(0, main_->y());
        close();
    });
    connect(SSOption2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        session_.restoreScreenSize();
        close();
    });
    // The name box is stacked above the other children of Framemain, including the caption that
    // runs beneath it.
    player1->raise();
}

void Frmkivraoptions::open() {
    show();
    // The window is shown before any other step.
    session_.optionsShown();  // the record of the current slot is stored before anything else
    captionDeleteButton();
    // Each slot is captioned from its stored name in capitals, or "Vacant" when it has none.
    for (int slot = 1; slot <= 6; ++slot) captionSlot(slot, nameInCapitals(session_.slotName(slot)));
    // selectSlot runs through the group's handler only when this button was not selected yet.
    select(machine[session_.slot()]);  // reloads the record just stored
    selectWinCounter(true);
    const PlayerRecord& record = session_.record();
    // A stored speed or payout matching none of the tables leaves every button of that group
    // unselected.
    for (int i = 0; i <= 4; ++i)
        if (kReelSpeeds[i] == record.reelspeed) select(setspeed[i]);
    for (int i = 0; i <= 2; ++i)
        if (kPayoutModes[i].machinepay == record.machinepay) select(Amtpayout[i]);
    // -1 means sound on and 0 off; any other value selects neither button.
    if (record.soundonoff == -1) select(sounds[1]);
    if (record.soundonoff == 0) select(sounds[2]);
    writeCurrentPlayer("Current Player    ");
    // A record with no games played shows only the headings.
    fillStatistics(record.games != 0 ? Texts::Played : Texts::Opening);
    player1->setFocus();
    changed_();
}

void Frmkivraoptions::selectWinCounter(bool withCaption) {
    // Only `winroll` 1 counts as on; any other value selects the off button.
    const bool on = session_.record().winroll == 1;
    // The caption is written here because select runs no handler when the button is already
    // selected.
    if (withCaption) wincounter[on ? 1 : 2]->setText(on ? "Wincounter ON " : "Wincounter OFF");
    select(wincounter[on ? 1 : 2]);
}

void Frmkivraoptions::writeCurrentPlayer(const char* prefix) {
    // Callers differ only in the blanks after "Current Player", which set where the name starts.
    lblcurrentplayer->setText(QString::fromLatin1(prefix) + nameInCapitals(session_.record().playername));
}

void Frmkivraoptions::captionDeleteButton() {
    // The name appears as stored, not in capitals; fitCaption narrows a long one, and one too long
    // even then is cut.
    Btndeletedetails->setText(QStringLiteral("Delete Currentplayer  (") +
                              QString::fromStdString(session_.record().playername) + QStringLiteral(") Details"));
    fitCaption(Btndeletedetails, Btndeletedetails->text());
}

void Frmkivraoptions::captionSlot(int slot, const QString& name) {
    machine[slot]->setText(name.isEmpty() ? QStringLiteral("Vacant") : name);
    fitCaption(machine[slot], machine[slot]->text());
}

void Frmkivraoptions::fillStatistics(Texts texts) {
    const PlayerRecord& sv = session_.record();
    // Opening and Selection write headings only, differing in padding; Played adds each value.
    switch (texts) {
        case Texts::Opening:
            lblgames->setText("Games Played      ");
            lblwager->setText("Total Wagered     ");
            lbltotalwon->setText("Total Won      ");
            lblwinlose->setText("Winning/Losing     ");
            lblreturned->setText("Returned To Player     ");
            lblinvested->setText("Total Invested      ");
            return;
        case Texts::Selection:
            lblgames->setText("Games Played          ");
            lblwager->setText("Total Wagered         ");
            lbltotalwon->setText("Total Won          ");
            lblwinlose->setText("Winning/Losing      ");
            lblreturned->setText("Returned To Player ");
            lblinvested->setText("Total Invested     ");
            return;
        case Texts::Played:
            lblgames->setText(QStringLiteral("Games Played            ") + QString::number(sv.games));
            lblwager->setText(QStringLiteral("Total Wagered           ") + QString::number(sv.wager));
            lbltotalwon->setText(QStringLiteral("Total Won                   ") + QString::number(sv.total));
            // Winning or losing is the bank less the amount invested.
            lblwinlose->setText(QStringLiteral("Winning/Losing           ") +
                                QString::number(static_cast<qint64>(sv.bank) - sv.amountinvested));
            // With nothing wagered the returned label keeps its earlier text, and nothing is
            // divided by zero.
            if (sv.wager != 0) {
                // The percentage is floored: 50 won on 60 wagered is 83.33, shown as 83.
                const double percent = std::floor(static_cast<double>(sv.total) / sv.wager * 100.0);
                lblreturned->setText(QStringLiteral("Returned To Player     % ") + QString::number(percent, 'f', 0));
            }
            lblinvested->setText(QStringLiteral("Total Invested             ") + QString::number(sv.amountinvested));
            return;
    }
}

void Frmkivraoptions::selectSlot(int slot) {
    // The session switches slot first; every line below reads the newly selected record.
    session_.selectSlot(slot);
    player1->setFocus();
    const PlayerRecord& record = session_.record();
    captionSlot(slot, nameInCapitals(record.playername));
    captionDeleteButton();
    if (record.games == 0) {
        writeCurrentPlayer("Current Player    ");
        fillStatistics(Texts::Selection);
    } else {
        writeCurrentPlayer("Current Player   ");
        fillStatistics(Texts::Played);
    }
    selectWinCounter(true);
    // Only the speed is selected again for the new record; the payout and sound buttons keep their
    // current choice.
    for (int i = 0; i <= 4; ++i)
        if (kReelSpeeds[i] == record.reelspeed) select(setspeed[i]);
    changed_();
}

bool Frmkivraoptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == player1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            nameEntered();
            // The filter handles Return and Enter before the box sees them.
            return true;  // swallowed: no beep, no new line
        }
        // The key goes into the box; the delete button keeps the stored name.
        QMetaObject::invokeMethod(this, [this] { captionDeleteButton(); }, Qt::QueuedConnection);
    }
    // Every other event, and every event for other objects, goes on as usual.
    return QDialog::eventFilter(watched, event);
}

void Frmkivraoptions::nameEntered() {
    // The box is cleared and the current-player line rewritten whatever the result; the slot
    // caption and delete button change only when the name was accepted.
    const NameEntry entry = session_.enterName(player1->text().toStdString());
    player1->clear();
    writeCurrentPlayer("Current Player  ");
    if (entry == NameEntry::Accepted) {
        captionSlot(session_.slot(), nameInCapitals(session_.record().playername));
        captionDeleteButton();
    }
    changed_();
}

void Frmkivraoptions::deleteDetails() {
    // The figures read zero only when the session deleted the details; the window closes either
    // way.
    if (session_.deleteDetails()) {
        writeCurrentPlayer("Current Player   ");
        lblgames->setText("Games Played            0");
        lblwager->setText("Total Wagered           0");
        lbltotalwon->setText("Total Won                   0");
        lblwinlose->setText("Winning/Losing           0");
        lblreturned->setText("Returned To Player     % ");
        lblinvested->setText("Total Invested             0");
        changed_();
    }
    close();
}

void Frmkivraoptions::confirm() {
    // close then runs closeEvent, so optionsClosed follows confirmOptions.
    session_.confirmOptions();
    player1->clear();
    main_->show();
    changed_();
    close();
}

// Esc goes through close, so the closing steps in closeEvent run as they do for the title bar.
void Frmkivraoptions::reject() { close(); }  // Esc closes like the title bar

void Frmkivraoptions::closeEvent(QCloseEvent* event) {
    // `closing_` makes the closing steps run only once, even when another close arrives.
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    session_.optionsClosed();
    player1->clear();
    main_->show();
    changed_();
    event->accept();
}

}  // namespace kivra
