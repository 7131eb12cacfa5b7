// SPDX-License-Identifier: GPL-3.0-or-later
// The options window `frmkivraoptions`: who is playing (six player slots), the player's name and
// statistics, deleting them, and the preferences: sound, payout mode, reel speed, win counter and
// screen size.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kivra {

class Session;

class Frmkivraoptions : public QDialog {
    Q_OBJECT
public:
    // Over the main window: `changed` draws it again after the record changed.
    Frmkivraoptions(Session& session, QWidget* mainWindow, std::function<void()> changed);

    // The window opens: it shows itself and lists the slots (the opening steps).
    void open() override;

    QGroupBox* Framemain = nullptr;
    QLineEdit* player1 = nullptr;
    QLabel* lblplayername = nullptr;
    QLabel* lblcurrentplayer = nullptr;
    std::array<QRadioButton*, 7> machine{};  // 1..6
    QLabel* lblgames = nullptr;
    QLabel* lblwager = nullptr;
    QLabel* lbltotalwon = nullptr;
    QLabel* lblwinlose = nullptr;
    QLabel* lblreturned = nullptr;
    QLabel* lblinvested = nullptr;
    QPushButton* Btndeletedetails = nullptr;
    QPushButton* btnokplayer = nullptr;
    std::array<QRadioButton*, 3> wincounter{};  // 1..2
    std::array<QRadioButton*, 3> sounds{};      // 1..2
    std::array<QRadioButton*, 5> setspeed{};    // 0..4
    QLabel* speedlab = nullptr;
    std::array<QRadioButton*, 3> Amtpayout{};   // 0..2
    QRadioButton* SSOption1 = nullptr;
    QRadioButton* SSOption2 = nullptr;

    // Selecting an option button from code: its handler runs when it was not selected before.
    static void select(QRadioButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    enum class Texts { Opening, Selection, Played };
    void selectSlot(int slot);
    void nameEntered();
    void deleteDetails();
    void confirm();
    void fillStatistics(Texts texts);
    void writeCurrentPlayer(const char* prefix);
    void captionDeleteButton();
    void captionSlot(int slot, const QString& upperName);  // the name, or "Vacant"
    void selectWinCounter(bool withCaption);

    Session& session_;
    QWidget* main_;
    std::function<void()> changed_;
    bool closing_ = false;
};

}  // namespace kivra
