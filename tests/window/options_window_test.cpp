// SPDX-License-Identifier: GPL-3.0-or-later
// The options window: the six player slots, the statistics, name entry, deleting a player's
// details, the preferences, the screen size and every way of closing it.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/desktop_platform.h"
#include "session/player_record.h"
#include "support/game_fixture.h"
#include "views/options_window.h"

namespace kivra {
namespace {

using test::GameTest;
using test::kBigWin;

// Everything the window can change: the current record and the slot it belongs to.
auto recordOf(const Session& s) { return std::make_tuple(s.record(), s.slot()); }

// The player values a test puts in the store before the game starts. Tests fill it with designated
// initializers, which C++ requires in declaration order, so moving a field breaks every seed call
// that names fields after it.
struct Record {
    std::string name;
    // The defaults match a fresh player as the window shows it: sound 0 is "Sound Off"
    // (sounds[2]), machinepay 4 is "Realistic" (Amtpayout[0]), winroll 0 is "Wincounter OFF" and
    // reelspeed 1 is the first speed button.
    i16 soundonoff = 0, machinepay = 4, winroll = 0, reelspeed = 1;
    i32 games = 0, wager = 0, total = 0, bank = 0, amountinvested = 0;
};

// The base fixture for the options window. Each test opens the window through the menu and reads
// both the session in memory and the slot sections of the platform's store.
class OptionsTest : public GameTest {
protected:
    void SetUp() override {
        // The base fixture has already started a game here; the assertion stops any test that
        // would otherwise run against no main window.
        GameTest::SetUp();
        ASSERT_TRUE(started);
        // Drops the sounds and message boxes recorded so far, so that later checks such as an
        // empty played list see only what the test itself caused.
        platform.clearRecords();
    }

    // Stores a player in a slot, as an earlier run of the game would have left it.
    void seed(int slot, const Record& r) {
        // Copies every Record field into a PlayerRecord and writes it under the slot's section.
        // Nothing is loaded into the running game: the tests call start() afterwards so the game
        // reads the seeded store.
        PlayerRecord record;
        record.playername = r.name;
        record.soundonoff = r.soundonoff;
        record.machinepay = r.machinepay;
        record.winroll = r.winroll;
        record.reelspeed = r.reelspeed;
        record.games = r.games;
        record.wager = r.wager;
        record.total = r.total;
        record.bank = r.bank;
        record.amountinvested = r.amountinvested;
        // An ASSERT in a void helper returns only from the helper, so a failed write marks the
        // test failed but the calling test carries on.
        ASSERT_TRUE(savePlayerRecord(record, slot, platform.store()));
    }

    // A winning spin at Bet 1: GAMBLE is lit afterwards.
    void winASpin() {
        // Plays one scripted winning spin on the second bet button. The two assertions are the
        // starting state that later tests rely on: a win exists and GAMBLE is offered, so they can
        // show that opening or closing the window withdraws it.
        scriptPaidSpin(kBigWin);
        console().play[1]->click();
        finishSpin();
        ASSERT_GT(result().spinwin, 0);
        ASSERT_TRUE(console().doublebutton->isEnabled());
    }
    // The options window disables the main form while it is open and enables it again on every way
    // of closing, which several tests check through this.
    bool mainEnabled() { return game->form()->isEnabled(); }

    // The ten stored keys of a slot as text ("-" for a missing key).
    std::map<std::string, std::string> stored(int slot) {
        // Each key reads "-" when the section lacks it, so comparing whole maps before and after
        // an action shows any key that was written, including one written for the first time in a
        // slot that was never stored.
        std::map<std::string, std::string> keys;
        for (std::string_view key : kRecordKeys)
            keys[std::string(key)] = platform.store().read(sectionForSlot(slot), std::string(key)).value_or("-");
        return keys;
    }

    // The "Options" menu; returns the window it opened.
    Frmkivraoptions* openOptions() {
        // Triggers the menu action directly rather than clicking the menu, then looks up the
        // window that the action made visible.
        game->mnuplayer->trigger();
        return shownOptions();
    }
    Frmkivraoptions* shownOptions() {
        // Earlier, hidden instances may still be children of the game, so only a visible one
        // counts; nullptr means the action opened nothing.
        for (auto* w : game->findChildren<Frmkivraoptions*>())
            if (w->isVisible()) return w;
        return nullptr;
    }

    static QStringList statistics(const Frmkivraoptions& w) {
        // The order of the six labels is the order of kOpeningTexts, kSelectionTexts and every
        // expected list below.
        return {w.lblgames->text(),    w.lblwager->text(),    w.lbltotalwon->text(),
                w.lblwinlose->text(), w.lblreturned->text(), w.lblinvested->text()};
    }
    static QStringList slotCaptions(const Frmkivraoptions& w) {
        QStringList captions;
        // The slot buttons are used from index 1 to 6; slot n is machine[n].
        for (int slot = 1; slot <= 6; ++slot) captions << w.machine[slot]->text();
        return captions;
    }

    void typeName(Frmkivraoptions& w, const QString& text) {
        // Focus goes to the name box first so that the typed keys land in it, not in whichever
        // control held focus.
        w.player1->setFocus();
        test::typeText(w, text);
        // Runs the events that typing posted, so the box's text is settled before a test reads the
        // window.
        runPosted();
    }
    // Return is sent to the window as a whole; NameEntry shows that the name box takes it and the
    // window stays open.
    static void pressEnter(Frmkivraoptions& w) { test::pressKey(w, Qt::Key_Return); }
};

// The captions of the six statistics labels when the window opens on a record without figures. The
// trailing blanks are compared exactly.
const QStringList kOpeningTexts = {"Games Played      ",      "Total Wagered     ", "Total Won      ",
                                   "Winning/Losing     ",     "Returned To Player     ", "Total Invested      "};
// The same labels after a slot is selected: the selection writes captions with other padding than
// the opening does, so the two lists differ only in blanks.
const QStringList kSelectionTexts = {"Games Played          ", "Total Wagered         ", "Total Won          ",
                                     "Winning/Losing      ",   "Returned To Player ",    "Total Invested     "};

// ---- Opening -----------------------------------------------------------------------------------

TEST_F(OptionsTest, FirstRunShowsSlotOneVacantWithTheStartPreferences) {
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "frmkivraoptions");
    EXPECT_EQ(w->windowTitle(), "Kivra Options");
    // On a first run the current slot is 1 and all six slot buttons read "Vacant".
    EXPECT_TRUE(w->machine[1]->isChecked());
    EXPECT_EQ(slotCaptions(*w), QStringList(6, "Vacant"));
    EXPECT_TRUE(w->sounds[2]->isChecked());
    EXPECT_FALSE(w->sounds[1]->isChecked());
    EXPECT_TRUE(w->Amtpayout[0]->isChecked());
    EXPECT_EQ(w->Amtpayout[0]->text(), "Realistic");
    EXPECT_TRUE(w->setspeed[0]->isChecked());
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   1");
    EXPECT_TRUE(w->wincounter[2]->isChecked());
    EXPECT_EQ(w->wincounter[2]->text(), "Wincounter OFF");
    // Only the selected win-counter button carries a caption; the other one is blanked.
    EXPECT_EQ(w->wincounter[1]->text(), "");
    EXPECT_EQ(statistics(*w), kOpeningTexts);
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    ");
    // The current player's name goes between the parentheses, here an empty name.
    EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  () Details");
    EXPECT_EQ(w->player1->text(), "");
    EXPECT_EQ(w->focusWidget(), w->player1);
}

// The record in memory is stored before the slots are read, so the slot selection that the
// opening runs reloads exactly what the player had, whatever the store held before.
TEST_F(OptionsTest, OpeningStoresTheRecordFirstAndDisablesTheMainWindow) {
    // The later checks show what this record holds: payout mode 3, sound on and win counter 1.
    // Reel speed 10 is the last of the speeds 1, 2, 4, 8, 10, so the fifth button is selected and
    // the label reads 5.
    PlayerRecord r = withCredit(700, 3, true, 1);
    r.reelspeed = 10;
    startWith(r);
    winASpin();
    // Taken after the win, so the bank includes it and differs from anything left in the store.
    const i32 bank = record().bank;
    // The store changed behind the game's back: only the opening's own save puts the player's
    // values back before the selection reads them.
    for (const char* key : {"bank", "machinepay", "reelspeed", "winroll"})
        ASSERT_TRUE(platform.store().write("player1", key, "2"));
    // Cleared so that the first recorded sound is the one made by opening the window.
    platform.clearRecords();

    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(platform.played.empty());
    // Opening the window plays a click before anything else.
    EXPECT_EQ(platform.playedSounds().front(), Sound::clicksound);
    // The win before the window is no longer offered for GAMBLE once the window opens.
    EXPECT_FALSE(console().doublebutton->isEnabled());
    EXPECT_FALSE(mainEnabled());
    EXPECT_FALSE(game->menuBar()->isEnabled());

    // The "2" written into the store has been overwritten by the bank held in memory, showing the
    // save came before the slot was read.
    EXPECT_EQ(stored(1).at("bank"), std::to_string(bank));
    EXPECT_EQ(record().bank, bank);
    EXPECT_EQ(meters().PANELBANK->text(), QString::number(bank));
    EXPECT_EQ(record().machinepay, 3);
    EXPECT_TRUE(w->Amtpayout[1]->isChecked());
    EXPECT_TRUE(w->sounds[1]->isChecked());
    EXPECT_TRUE(w->setspeed[4]->isChecked());
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   5");
    EXPECT_TRUE(w->wincounter[1]->isChecked());
}

TEST_F(OptionsTest, StatisticsOfAPlayerWhoHasPlayed) {
    struct Case {
        i32 games, wager, total, bank, invested;
        QStringList texts;
    };
    // Winning/Losing is bank minus invested (500 − 2000 = −1500) and the return is won over
    // wagered times 100, cut to a whole number: 29 / 100 × 100 gives 28, and 2 / 3 × 100 = 66.7
    // gives 66.
    const Case cases[] = {
        // 29 / 100 x 100 is just below 29 in double precision.
        {7, 100, 29, 500, 2000,
         {"Games Played            7", "Total Wagered           100", "Total Won                   29",
          "Winning/Losing           -1500", "Returned To Player     % 28", "Total Invested             2000"}},
        {3, 100, 150, 2150, 2000,
         {"Games Played            3", "Total Wagered           100", "Total Won                   150",
          "Winning/Losing           150", "Returned To Player     % 150", "Total Invested             2000"}},
        // Rounded down, not to the nearest.
        {1, 3, 2, 19, 20,
         {"Games Played            1", "Total Wagered           3", "Total Won                   2",
          "Winning/Losing           -1", "Returned To Player     % 66", "Total Invested             20"}},
        // Nothing wagered: no percentage can be computed and the label keeps what it showed.
        {4, 0, 0, 20, 20,
         {"Games Played            4", "Total Wagered           0", "Total Won                   0",
          "Winning/Losing           0", "", "Total Invested             20"}},
    };
    // Each case reseeds slot 1 and starts the game again, so every case opens the window on a
    // freshly loaded record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(" | ").toStdString());
        seed(1, {.name = "ann", .games = c.games, .wager = c.wager, .total = c.total, .bank = c.bank,
                 .amountinvested = c.invested});
        start();
        Frmkivraoptions* w = openOptions();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(statistics(*w), c.texts);
        // The current-player label and the slot caption show the name in capitals; the delete
        // button keeps the stored spelling.
        EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    ANN");
        EXPECT_EQ(w->machine[1]->text(), "ANN");
        EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  (ann) Details");
    }
}

// ---- Slot selection ------------------------------------------------------------------------------

class OptionsSlotTest : public OptionsTest {
protected:
    // Slots 1, 2 and 4 hold players and 3, 5 and 6 are vacant. Ann, in slot 1, is loaded at start,
    // and the window is already open when each test begins.
    void SetUp() override {
        OptionsTest::SetUp();
        seed(1, {.name = "Ann", .soundonoff = -1, .machinepay = 3, .winroll = 1, .reelspeed = 4, .games = 5,
                 .wager = 200, .total = 150, .bank = 300, .amountinvested = 400});
        seed(2, {.name = "Bob", .soundonoff = 0, .machinepay = 4, .winroll = 0, .reelspeed = 8, .bank = 50,
                 .amountinvested = 60});
        seed(4, {.name = "Dee", .soundonoff = 0, .winroll = 1, .reelspeed = 2, .games = 2, .bank = 10,
                 .amountinvested = 20});
        start();
        ASSERT_TRUE(started);
        w = openOptions();
        ASSERT_NE(w, nullptr);
    }
    Frmkivraoptions* w = nullptr;
};

TEST_F(OptionsSlotTest, OpeningShowsTheCurrentPlayer) {
    // Ann's values select Sound On (−1), the "Loose" payout (3), the third speed button (reel
    // speed 4, label 3) and the win counter. Her figures: 300 − 400 = −100 and 150 / 200 × 100 =
    // 75.
    EXPECT_EQ(slotCaptions(*w), (QStringList{"ANN", "BOB", "Vacant", "DEE", "Vacant", "Vacant"}));
    EXPECT_TRUE(w->machine[1]->isChecked());
    EXPECT_TRUE(w->sounds[1]->isChecked());
    EXPECT_TRUE(w->Amtpayout[1]->isChecked());
    EXPECT_TRUE(w->setspeed[2]->isChecked());
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   3");
    EXPECT_TRUE(w->wincounter[1]->isChecked());
    EXPECT_EQ(w->wincounter[1]->text(), "Wincounter ON ");
    EXPECT_EQ(w->wincounter[2]->text(), "");
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    ANN");
    EXPECT_EQ(statistics(*w),
              (QStringList{"Games Played            5", "Total Wagered           200", "Total Won                   150",
                           "Winning/Losing           -100", "Returned To Player     % 75",
                           "Total Invested             400"}));
}

TEST_F(OptionsSlotTest, SelectingASlotLoadsItsRecordButLeavesTheSoundAndPayoutButtons) {
    platform.clearRecords();
    // Selecting a slot replaces the whole record in memory with that slot's stored one.
    w->machine[2]->click();
    EXPECT_EQ(session().slot(), 2);
    EXPECT_EQ(record().playername, "Bob");
    EXPECT_EQ(record().bank, 50);
    EXPECT_EQ(record().amountinvested, 60);
    EXPECT_EQ(record().reelspeed, 8);
    EXPECT_EQ(record().winroll, 0);
    EXPECT_EQ(record().soundonoff, 0);
    EXPECT_EQ(record().machinepay, 4);
    EXPECT_EQ(meters().PANELBANK->text(), "50");
    // The credit meter shows the bank as dollars: a bank of 50 reads "$ 0.5".
    EXPECT_EQ(meters().Lblcredit->text(), "$ 0.5");
    EXPECT_EQ(game->windowTitle(), "Current Player       BOB");
    EXPECT_EQ(w->machine[2]->text(), "BOB");
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    BOB");
    // Bob has played no games and his labels show only the selection captions, while Dee, with two
    // games, shows her figures further on.
    EXPECT_EQ(statistics(*w), kSelectionTexts);
    EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  (Bob) Details");
    EXPECT_TRUE(w->setspeed[3]->isChecked());
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   4");
    EXPECT_TRUE(w->wincounter[2]->isChecked());
    EXPECT_EQ(w->wincounter[2]->text(), "Wincounter OFF");
    EXPECT_EQ(w->wincounter[1]->text(), "");
    EXPECT_EQ(w->focusWidget(), w->player1);
    // Selecting a slot plays no sound.
    EXPECT_TRUE(platform.played.empty());

    // The sound and payout buttons still show Ann's choices.
    EXPECT_TRUE(w->sounds[1]->isChecked());
    EXPECT_TRUE(w->Amtpayout[1]->isChecked());
    // "Sound On" is already checked from Ann, so clicking it again changes nothing; only switching
    // to Off and back writes −1 into Bob's record.
    w->sounds[1]->click();
    EXPECT_EQ(record().soundonoff, 0) << "\"Sound On\" is selected already";
    w->sounds[2]->click();
    w->sounds[1]->click();
    EXPECT_EQ(record().soundonoff, -1);

    // A played slot without wagers keeps the return label of the slot before.
    w->machine[3]->click();
    w->machine[4]->click();
    // After a selection the label has three blanks before the name, against four when the window
    // opens and two after a name is entered.
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player   DEE");
    EXPECT_EQ(statistics(*w),
              (QStringList{"Games Played            2", "Total Wagered           0", "Total Won                   0",
                           "Winning/Losing           -10", "Returned To Player ", "Total Invested             20"}));
    EXPECT_TRUE(w->wincounter[1]->isChecked());
    // The selection writes "Wincounter ON" without the trailing blank that the opening writes.
    EXPECT_EQ(w->wincounter[1]->text(), "Wincounter ON");
    EXPECT_EQ(w->wincounter[2]->text(), "");
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   2");
}

TEST_F(OptionsSlotTest, AVacantSlotStartsFreshButKeepsTheSound) {
    w->machine[2]->click();
    w->sounds[2]->click();
    // Bob's sound is changed in memory only, so the vacant slot's sound value can only have come
    // from the record being left.
    w->sounds[1]->click();  // Bob's sound is now on in memory
    w->machine[3]->click();
    EXPECT_EQ(session().slot(), 3);
    EXPECT_EQ(record().playername, "");
    // A vacant slot gets the fresh-player values for payout, win counter, speed and all counters,
    // but the sound setting of the record it replaces.
    EXPECT_EQ(record().machinepay, 4);
    EXPECT_EQ(record().winroll, 0);
    EXPECT_EQ(record().reelspeed, 1);
    EXPECT_EQ(record().soundonoff, -1);
    for (i32 v : {record().bank, record().amountinvested, record().games, record().wager, record().total})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(w->machine[3]->text(), "Vacant");
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    ");
    EXPECT_EQ(game->windowTitle(), "Current Player       ");
    EXPECT_EQ(meters().PANELBANK->text(), "0");
    EXPECT_EQ(statistics(*w), kSelectionTexts);
    EXPECT_TRUE(w->setspeed[0]->isChecked());
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   1");
    EXPECT_TRUE(w->wincounter[2]->isChecked());
    EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  () Details");
    // The key still reads "-", so the vacant slot was not written.
    EXPECT_EQ(stored(3).at("machinepay"), "-") << "selecting a slot stores nothing";
}

TEST_F(OptionsSlotTest, APayoutChangeIsLostBySwitchingSlot) {
    const auto annBefore = stored(1);
    // The "Dream" payout button sets machinepay 1 at once, in memory only.
    w->Amtpayout[2]->click();
    EXPECT_EQ(record().machinepay, 1);
    w->machine[2]->click();
    EXPECT_EQ(stored(1), annBefore) << "the record being left is not saved";
    w->machine[1]->click();
    // Returning to slot 1 reloads machinepay 3 from the store, so the unsaved change is gone while
    // the "Dream" button stays checked: display and record disagree.
    EXPECT_EQ(record().machinepay, 3);
    EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player   ANN");
    EXPECT_TRUE(w->Amtpayout[2]->isChecked()) << "the payout buttons are not touched by a selection";
}

// ---- Name entry ------------------------------------------------------------------------------------

TEST_F(OptionsTest, NameEntry) {
    struct Case {
        QString typed;
        const char* refusal;  // nullptr when the name is accepted
    };
    // The rules these cases show: an empty name and a name over 12 characters are refused, the
    // length counts characters, not UTF-8 bytes, and any characters are allowed.
    const Case cases[] = {
        {"", "Nothing Entered"},
        {"Thirteen char", "Name Too Long"},  // 13 characters
        {"twelve chars", nullptr},           // 12
        {"Zoë Ångström", nullptr},           // 12 letters in 14 bytes: letters are counted
        {"Bob", nullptr},
        {"A much too long name", "Name Too Long"},
        {" j. o'Hara-9", nullptr},  // blanks and signs are allowed
    };
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    // Working in slot 2 leaves slot 1 unused, so the check at the end of each case can show that
    // no name reaches it.
    w->machine[2]->click();
    const auto slotOne = stored(1);
    // The cases run in sequence on one window; each accepted name becomes the "before" name of the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::string before = record().playername;
        // A change in memory that a save would store: the win counter, which the window keeps
        // until it closes.
        w->wincounter[record().winroll == 1 ? 2 : 1]->click();
        const auto storedBefore = stored(2);
        platform.clearRecords();

        typeName(*w, c.typed);
        // The delete button still shows the old name while the new one is only typed.
        EXPECT_EQ(w->Btndeletedetails->text(), QString::fromStdString("Delete Currentplayer  (" + before + ") Details"))
            << "typing does not rename the player yet";
        pressEnter(*w);

        EXPECT_TRUE(w->isVisible()) << "Enter is swallowed by the name box";
        // The name box is emptied after Enter, whether the name was accepted or refused.
        EXPECT_EQ(w->player1->text(), "");
        // After Enter the label has two blanks before the name in capitals, whichever name is now
        // current.
        EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player  " + QString::fromStdString(record().playername).toUpper());
        if (c.refusal) {
            ASSERT_EQ(platform.boxes.size(), 1u);
            EXPECT_EQ(platform.boxes[0].text, c.refusal);
            EXPECT_EQ(platform.boxes[0].title, "Dedir_kivra");
            EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Information);
            EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(record().playername, before);
            EXPECT_EQ(stored(2), storedBefore) << "a refused name saves nothing";
        } else {
            const QString upper = c.typed.toUpper();
            EXPECT_TRUE(platform.boxes.empty());
            EXPECT_EQ(QString::fromStdString(record().playername), c.typed);
            EXPECT_EQ(QString::fromStdString(stored(2).at("currentplayer")), c.typed);
            // The saved win counter equals the one in memory, so the accepted name saved the whole
            // record, not just the name.
            EXPECT_EQ(stored(2).at("winroll"), std::to_string(record().winroll)) << "the whole record is saved";
            EXPECT_EQ(w->machine[2]->text(), upper);
            EXPECT_EQ(game->windowTitle(), "Current Player       " + upper);
            EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  (" + c.typed + ") Details");
        }
        EXPECT_EQ(stored(1), slotOne) << "slot 1 is not touched";
        EXPECT_EQ(w->machine[1]->text(), "Vacant");
    }
}

TEST_F(OptionsTest, BobInSlotTwo) {
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    w->machine[2]->click();
    typeName(*w, "Bob");
    pressEnter(*w);
    EXPECT_EQ(platform.store().read("player2", "currentplayer"), std::optional<std::string>("Bob"));
    // Slot 1 holds an empty name rather than no key, because opening the window stored the vacant
    // slot-1 record.
    EXPECT_EQ(platform.store().read("player1", "currentplayer"), std::optional<std::string>(""));
    EXPECT_EQ(w->machine[2]->text(), "BOB");
    EXPECT_EQ(game->windowTitle(), "Current Player       BOB");
    EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  (Bob) Details");
}

// ---- Deleting a player's details ---------------------------------------------------------------

TEST_F(OptionsTest, DeletingDetails) {
    const Record ann{.name = "Ann", .soundonoff = -1, .machinepay = 3, .winroll = 1, .reelspeed = 8, .games = 40,
                     .wager = 900, .total = 700, .bank = 1800, .amountinvested = 2000};
    // No is tried first, then Yes; each pass reseeds slot 1 and restarts, so the Yes pass does not
    // depend on the No pass.
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        const bool yes = answer == MsgResult::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        seed(1, ann);
        start();
        Frmkivraoptions* w = openOptions();
        ASSERT_NE(w, nullptr);
        const auto memoryBefore = recordOf(session());
        const auto storedBefore = stored(1);
        platform.clearRecords();
        // The platform answers the confirmation box with this result instead of waiting for a
        // user.
        platform.answers = {answer};

        w->Btndeletedetails->click();

        ASSERT_EQ(platform.boxes.size(), 1u);
        const auto& box = platform.boxes[0];
        EXPECT_EQ(box.text, "Are you sure you want to Delete Current Player's Details ?");
        EXPECT_EQ(box.title, "Dedir_kivra");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.defaultButton, MsgResult::No);
        // Whatever the answer, the question closes the options window and hands the main window
        // back.
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(mainEnabled());
        if (!yes) {
            EXPECT_EQ(recordOf(session()), memoryBefore);
            EXPECT_EQ(stored(1), storedBefore);
            EXPECT_EQ(meters().PANELBANK->text(), "1800");
            continue;
        }
        // The store is reopened so that the record read back comes from what was written, not from
        // anything held by the open store.
        platform.reopenStore();
        const PlayerRecord back = loadPlayerRecordAtStartup(platform.store());
        // Deleting resets the payout mode to 4 and every counter to 0, in memory and in the store
        // alike, while the name, sound, win counter and speed stay.
        for (const PlayerRecord* r : {&record(), &back}) {
            EXPECT_EQ(r->machinepay, 4);
            for (i32 v : {r->games, r->wager, r->total, r->amountinvested, r->bank}) EXPECT_EQ(v, 0);
            EXPECT_EQ(r->playername, "Ann");
            EXPECT_EQ(r->soundonoff, -1);
            EXPECT_EQ(r->winroll, 1);
            EXPECT_EQ(r->reelspeed, 8);
        }
        // Deletion blanks the meters instead of showing 0, as a vacant slot does.
        EXPECT_EQ(meters().PANELBANK->text(), "");
        EXPECT_EQ(meters().Lblcredit->text(), "");

        w = openOptions();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lblcurrentplayer->text(), "Current Player    ANN");
        EXPECT_EQ(statistics(*w), kOpeningTexts);
        EXPECT_TRUE(w->Amtpayout[0]->isChecked());
        // Reel speed 8 is the fourth speed button, and the payout is back to "Realistic".
        EXPECT_TRUE(w->setspeed[3]->isChecked());
    }
}

// ---- Preferences ----------------------------------------------------------------------------------

TEST_F(OptionsTest, PreferenceButtonsTakeEffectAtOnceWithoutSavingOrSound) {
    struct Case {
        const char* name;
        std::function<QRadioButton*(Frmkivraoptions&)> button;
        // The one record field the button should change; the expected record is the current one
        // with only this field set, so comparing whole records shows that nothing else changed.
        i16 PlayerRecord::*variable;
        int value;
        std::function<void(Frmkivraoptions&)> alsoShows;
    };
    // Speed button i sets reel speed value and the label shows i + 1: buttons 1 to 4 give 2, 4, 8
    // and 10, button 0 gives 1.
    auto speed = [](int i, int value) {
        return Case{"speed", [i](Frmkivraoptions& w) { return w.setspeed[i]; }, &PlayerRecord::reelspeed, value,
                    [i](Frmkivraoptions& w) {
                        EXPECT_EQ(w.speedlab->text(), QStringLiteral("Current Speed =   %1").arg(i + 1));
                    }};
    };
    auto nothingElse = [](Frmkivraoptions&) {};
    // The cases run in order on one window and each builds on the state the one before left; every
    // click is a change, so the speed cases end on button 0 after 10, and "Wincounter ON" comes
    // first because the window opens with it off.
    const Case cases[] = {
        {"Sound On", [](Frmkivraoptions& w) { return w.sounds[1]; }, &PlayerRecord::soundonoff, -1, nothingElse},
        {"Sound Off", [](Frmkivraoptions& w) { return w.sounds[2]; }, &PlayerRecord::soundonoff, 0, nothingElse},
        // Sound on from here, so that any sound a button made would be recorded.
        {"Sound On", [](Frmkivraoptions& w) { return w.sounds[1]; }, &PlayerRecord::soundonoff, -1, nothingElse},
        {"Loose", [](Frmkivraoptions& w) { return w.Amtpayout[1]; }, &PlayerRecord::machinepay, 3, nothingElse},
        {"Dream", [](Frmkivraoptions& w) { return w.Amtpayout[2]; }, &PlayerRecord::machinepay, 1, nothingElse},
        {"Realistic", [](Frmkivraoptions& w) { return w.Amtpayout[0]; }, &PlayerRecord::machinepay, 4, nothingElse},
        speed(1, 2),
        speed(2, 4),
        speed(3, 8),
        speed(4, 10),
        speed(0, 1),
        {"Wincounter ON", [](Frmkivraoptions& w) { return w.wincounter[1]; }, &PlayerRecord::winroll, 1,
         [](Frmkivraoptions& w) {
             EXPECT_EQ(w.wincounter[1]->text(), "Wincounter ON");
             EXPECT_EQ(w.wincounter[2]->text(), "");
         }},
        {"Wincounter OFF", [](Frmkivraoptions& w) { return w.wincounter[2]; }, &PlayerRecord::winroll, 0,
         [](Frmkivraoptions& w) {
             EXPECT_EQ(w.wincounter[2]->text(), "Wincounter OFF");
             EXPECT_EQ(w.wincounter[1]->text(), "");
         }},
    };
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto storedBefore = stored(1);
        PlayerRecord expected = record();
        // The field is i16, so the int in the case is narrowed to assign it.
        expected.*c.variable = static_cast<i16>(c.value);
        platform.clearRecords();

        c.button(*w)->click();

        EXPECT_TRUE(c.button(*w)->isChecked());
        EXPECT_EQ(record(), expected);
        EXPECT_EQ(session().slot(), 1);
        c.alsoShows(*w);
        // A preference button makes no sound, saves nothing and leaves the window open.
        EXPECT_TRUE(platform.played.empty());
        EXPECT_EQ(stored(1), storedBefore);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(OptionsTest, SelectingFromCodeRunsTheHandlerOnlyForANewSelection) {
    seed(2, {.name = "Dream", .machinepay = 1});
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Amtpayout[0]->isChecked());
    // A slot with another payout mode: the payout buttons keep showing the one selected before.
    w->machine[2]->click();
    ASSERT_EQ(record().machinepay, 1);
    ASSERT_TRUE(w->Amtpayout[0]->isChecked());
    ASSERT_TRUE(w->setspeed[0]->isChecked());
    Frmkivraoptions::select(w->Amtpayout[0]);
    EXPECT_EQ(record().machinepay, 1) << "already selected: its handler does not run";
    Frmkivraoptions::select(w->Amtpayout[1]);
    // A new selection runs the button's handler: "Loose" gives 3, then "Realistic" gives 4.
    EXPECT_EQ(record().machinepay, 3);
    Frmkivraoptions::select(w->Amtpayout[0]);
    EXPECT_EQ(record().machinepay, 4);

    // The label is cleared so that a handler that ran would show by writing it again.
    w->speedlab->clear();
    Frmkivraoptions::select(w->setspeed[0]);
    EXPECT_EQ(w->speedlab->text(), "");
    Frmkivraoptions::select(w->setspeed[2]);
    EXPECT_EQ(w->speedlab->text(), "Current Speed =   3");
    // The label shows the third speed, but that button sets reel speed 4.
    EXPECT_EQ(record().reelspeed, 4);
}

// ---- Closing ---------------------------------------------------------------------------------------

// The OK button, the title bar and Esc all end in the same closing: the record is stored alike
// and the main window is handed back.
TEST_F(OptionsTest, EveryWayOfClosingSavesAlike) {
    struct Way {
        const char* name;
        std::function<void(Frmkivraoptions&)> close;
    };
    const Way ways[] = {
        {"O.K.", [](Frmkivraoptions& w) { w.btnokplayer->click(); }},
        {"title bar", [](Frmkivraoptions& w) { w.close(); }},
        {"Esc", [](Frmkivraoptions& w) { test::pressKey(w, Qt::Key_Escape); }},
    };
    std::vector<std::map<std::string, std::string>> results;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        seed(2, {.name = "Bob", .games = 3, .wager = 75, .total = 40, .bank = 65, .amountinvested = 100});
        // A stored speed of 0 matches no speed button; closing the window turns it into 1 in
        // memory and in the store.
        ASSERT_TRUE(platform.store().write("player2", "reelspeed", "0"));  // selects no speed button
        startWith(withCredit(1000));
        // Sets up a win before opening, so closing can be shown to leave GAMBLE off.
        winASpin();  // GAMBLE is lit when the window opens
        Frmkivraoptions* w = openOptions();
        ASSERT_NE(w, nullptr);
        w->machine[2]->click();
        EXPECT_EQ(record().reelspeed, 0);
        w->Amtpayout[1]->click();
        w->wincounter[1]->click();
        w->sounds[1]->click();
        w->player1->setFocus();
        // A name typed but never entered: every way of closing empties the box and saves Bob's
        // name unchanged.
        test::typeText(*w, "Half typed");

        way.close(*w);

        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(mainEnabled());
        EXPECT_TRUE(game->menuBar()->isEnabled());
        EXPECT_FALSE(console().doublebutton->isEnabled()) << "the win before the window is no longer offered";
        EXPECT_EQ(w->player1->text(), "");
        EXPECT_EQ(record().reelspeed, 1);
        // The last sound of every way of closing is a click.
        EXPECT_EQ(platform.playedSounds().back(), Sound::clicksound);

        platform.reopenStore();
        // Each way's stored slot 2 is kept, and all three must be equal at the end.
        results.push_back(stored(2));
        PlayerRecord back;
        loadPlayerRecordForSlot(2, back, platform.store());
        EXPECT_EQ(back.playername, "Bob");
        EXPECT_EQ(back.machinepay, 3);
        EXPECT_EQ(back.winroll, 1);
        EXPECT_EQ(back.soundonoff, -1);
        EXPECT_EQ(back.reelspeed, 1);
        EXPECT_EQ(back.games, 3);
        EXPECT_EQ(back.bank, 65);
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
}

TEST_F(OptionsTest, ScreenSize) {
    // 800 x 600: the display changes and the main window moves to the left edge.
    game->move(40, 30);
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSOption1->text(), "800 X 600 ");
    w->SSOption1->click();
    EXPECT_EQ(platform.screenChanges, std::vector<QSize>{QSize(800, 600)});
    EXPECT_EQ(platform.screenRestores, 0);
    // Changing to 800 × 600 moves the main window to x = 0 and keeps its y of 30.
    EXPECT_EQ(game->pos(), QPoint(0, 30));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(mainEnabled());

    // Back to the original mode.
    w = openOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSOption2->text(), "Back to Origonal");
    w->SSOption2->click();
    EXPECT_EQ(platform.screenRestores, 1);
    // Restoring does not add a screen change: the list still holds only the 800 × 600 one.
    EXPECT_EQ(platform.screenChanges.size(), 1u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(mainEnabled());
}

// ---- Look -----------------------------------------------------------------------------------------

// The width a control's style leaves for its caption.
qreal captionRoom(QWidget* w) {
    // A button's room is the contents rectangle its style leaves, taken as a radio button's
    // contents for radio buttons and as a push button's for every other button.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        return button->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button)
            .width();
    }
    // Anything that is not a button is taken to be a QLabel; the test passes only labels and
    // buttons.
    return static_cast<QLabel*>(w)->contentsRect().width();
}

// With the game's own fonts, no caption is cut off: the fixed ones, a long name and large figures.
TEST_F(OptionsTest, EveryCaptionFitsItsControl) {
    // The game's fonts are registered first so that the metrics below measure the fonts the window
    // really uses.
    registerGameFonts();
    // A long name and figures of up to seven digits give the widest captions the test covers.
    seed(1, {.name = "Christopher", .soundonoff = -1, .machinepay = 1, .winroll = 0, .reelspeed = 10,
             .games = 123456, .wager = 9999999, .total = 9999999, .bank = 12345, .amountinvested = 9999999});
    seed(2, {.name = "Mary Ann"});
    start();
    Frmkivraoptions* w = openOptions();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Btndeletedetails->text(), "Delete Currentplayer  (Christopher) Details");

    std::vector<QWidget*> captioned;
    for (QLabel* l : w->findChildren<QLabel*>()) captioned.push_back(l);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) captioned.push_back(b);
    int checked = 0;
    for (QWidget* c : captioned) {
        auto* label = qobject_cast<QLabel*>(c);
        const QString text = label ? label->text() : static_cast<QAbstractButton*>(c)->text();
        // Empty captions are skipped: the blanked win-counter button and an empty return label
        // have nothing to cut off.
        if (text.isEmpty()) continue;
        ++checked;
        SCOPED_TRACE(c->objectName().toStdString() + ": " + text.toStdString());
        const QFontMetricsF metrics(c->font());
        // A word-wrapped label may use more lines, so its text must fit the height; any other
        // caption must fit on one line within the width.
        if (label && label->wordWrap()) {
            const QRectF needed = metrics.boundingRect(label->contentsRect(), Qt::TextWordWrap, text);
            EXPECT_LE(needed.height(), label->contentsRect().height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(text), captionRoom(c));
        }
    }
    // A floor on the number of captions measured, so that a window whose controls were not found
    // cannot pass unmeasured.
    EXPECT_GT(checked, 20);  // the window's captions were all looked at
}

}  // namespace
}  // namespace kivra
