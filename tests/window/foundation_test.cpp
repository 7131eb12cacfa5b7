// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, credit, lines and bet in the real main window.
#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "session/player_record.h"
#include "support/game_fixture.h"
#include "views/controls.h"

namespace kivra {
namespace {

using namespace test;

// A first run with no stored record gives these defaults: 25 lines at 1 a line, no credit, and
// sound off. The form size goes through px, the same conversion used for the layout table's twips.
TEST_F(GameTest, StartsOnAnEmptyStore) {
    ASSERT_TRUE(started);
    EXPECT_EQ(text(meters().PANELBANK), "0");
    EXPECT_EQ(text(meters().Lblcredit), "$ 0");
    EXPECT_EQ(game->windowTitle(), "Current Player       ");
    EXPECT_EQ(bet().linesplayed, 25);
    EXPECT_EQ(bet().betperline, 1);
    EXPECT_EQ(record().machinepay, 4);
    EXPECT_EQ(record().reelspeed, 1);
    EXPECT_EQ(record().winroll, 0);
    EXPECT_EQ(record().soundonoff, 0);
    EXPECT_TRUE(platform.played.empty()) << "sound is off on a first run";
    // A marker showing its own number means its line is played. The lines test below shows an
    // unplayed marker n showing n + 25. With all 25 lines played, every marker 1..25 shows n, and
    // none of them takes input.
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(lines().lin[n]->pictureNumber(), n) << "marker " << n;
        EXPECT_FALSE(lines().lin[n]->isEnabled());
    }
    // Marker 26 shows picture 1 whatever the lines choice; the lines test checks this again after
    // each button.
    EXPECT_EQ(lines().lin[26]->pictureNumber(), 1);
    EXPECT_EQ(game->focusWidget(), console().play[1]);
    EXPECT_EQ(game->pos(), QPoint(0, 0));
    EXPECT_EQ(game->form()->width(), px(12200));
    EXPECT_EQ(game->form()->height(), px(9030));
}

// Each named control is looked up by object name and checked against the layout in twips through
// twipsRect. autoplayon and autoplayoff share one rectangle, and only autoplayon is shown at
// start.
TEST_F(GameTest, ControlsStandWhereTheLayoutPutsThem) {
    struct Place {
        const char* name;
        int x, y, w, h;
        bool visible;
    };
    const Place places[] = {
        {"Picture1", 970, 1025, 1875, 5625, true},   {"Picture2", 3020, 1025, 1875, 5625, true},
        {"Picture3", 5050, 1025, 1875, 5625, true},  {"Picture4", 7100, 1025, 1875, 5625, true},
        {"Picture5", 9140, 1025, 1875, 5625, true},  {"play_1", 630, 7550, 1335, 600, true},
        {"play_2", 1980, 7550, 1335, 600, true},     {"play_3", 3330, 7550, 1335, 600, true},
        {"play_4", 4680, 7550, 1335, 600, true},     {"play_5", 6030, 7550, 1335, 600, true},
        {"play_6", 7380, 7550, 1335, 600, true},     {"payline_1", 630, 6950, 1335, 600, true},
        {"payline_2", 1980, 6950, 1335, 600, true},  {"payline_3", 3330, 6950, 1335, 600, true},
        {"payline_4", 4680, 6950, 1335, 600, true},  {"payline_5", 6030, 6950, 1335, 600, true},
        {"COINSIN", 8730, 6950, 1335, 600, true},    {"notes", 8730, 7550, 1335, 600, true},
        {"autoplayon", 7380, 6950, 1335, 600, true}, {"autoplayoff", 7380, 6950, 1335, 600, false},
        {"doublebutton", 10080, 6950, 1395, 1200, true}, {"takewin", 7500, 7500, 2700, 600, false},
        {"pannomoney", 1905, 3390, 7110, 615, false}, {"lin_4", 130, 720, 780, 405, true},
        {"lin_5", 130, 6480, 780, 405, true},        {"lin_26", 11150, 3600, 780, 405, true},
        {"lin_24", 11150, 6480, 780, 405, true},     {"lin_25", 11150, 720, 780, 405, true},
        {"pandouble", 3195, 930, 3840, 5655, false}, {"Btnreturn2game", 570, 7400, 11000, 405, false},
        {"spinsleft", 5500, 7005, 5820, 500, false}, {"freedice", 11205, 7125, 825, 825, false},
    };
    // ASSERT stops the test at a missing name, so the geometry check never reads a null widget.
    for (const Place& p : places) {
        auto* w = game->findChild<QWidget*>(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), twipsRect(p.x, p.y, p.w, p.h)) << p.name;
        EXPECT_EQ(w->isVisible(), p.visible) << p.name;
    }
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(reels().flasher[cell]->isVisible());
    EXPECT_EQ(reels().reel[2]->y(), px(-60));
}

// The 26 markers in their two columns, as the layout sets them out: left of the reels at x = 130,
// right at x = 11150, each 780 x 405 twips, from y = 720 down to y = 6480.
TEST_F(GameTest, TheLineMarkersStandInTheirColumns) {
    // The rows are 480 twips apart: 720 + 12 × 480 = 6480, the bottom row.
    const int ys[13] = {720, 1200, 1680, 2160, 2640, 3120, 3600, 4080, 4560, 5040, 5520, 6000, 6480};
    const int left[13] = {4, 6, 2, 12, 8, 10, 1, 11, 9, 13, 3, 7, 5};
    const int right[13] = {25, 14, 18, 15, 22, 21, 26, 20, 23, 17, 16, 19, 24};
    std::set<int> seen;
    for (int row = 0; row < 13; ++row) {
        // Each row is checked twice, once for the left column at x = 130 and once for the right
        // column at x = 11150.
        for (const auto& [x, marker] : {std::pair{130, left[row]}, std::pair{11150, right[row]}}) {
            auto* w = game->findChild<QWidget*>(QStringLiteral("lin_%1").arg(marker));
            ASSERT_NE(w, nullptr) << "marker " << marker;
            EXPECT_EQ(w->geometry(), twipsRect(x, ys[row], 780, 405)) << "marker " << marker;
            EXPECT_TRUE(w->isVisible()) << "marker " << marker;
            seen.insert(marker);
        }
    }
    // The tables hold numbers from 1 to 26, so 26 distinct entries prove each marker appears
    // exactly once across the two columns.
    EXPECT_EQ(seen.size(), 26u);
}

// All eight timers must exist with these intervals in milliseconds, and none may run before the
// first press.
TEST_F(GameTest, TimersAndMenus) {
    struct TimerInterval {
        const char* name;
        int ms;
    };
    for (const TimerInterval& t : {TimerInterval{"tmrautospin", 400}, {"tmrlineflash", 100}, {"Timerwincounter", 50},
                                   {"Timerscatters", 150}, {"timerwild", 100}, {"Timer4", 100},
                                   {"Timerrespin", 200}, {"tmrdice", 200}}) {
        const auto timer = clock().timerNamed(t.name);
        ASSERT_TRUE(timer.has_value()) << t.name;
        EXPECT_EQ(clock().interval(*timer), t.ms) << t.name;
        EXPECT_FALSE(clock().isActive(*timer)) << t.name;
    }
    QStringList captions;
    for (QAction* a : game->menuBar()->actions()) captions << a->text();
    // The captions keep their '&' mnemonic markers, and the order of the list is checked too.
    EXPECT_EQ(captions, (QStringList{"&about", "&Paytable", "PayLines", "&History", "Options", "&exit"}));
}

// The credit is counted in cents. PANELBANK shows the raw count, and Lblcredit shows dollars with
// trailing zeros dropped: 1200 gives "$ 12" and 1250 gives "$ 12.5".
TEST_F(GameTest, DollarMeter) {
    struct Case {
        i32 coins;
        const char* dollars;
    };
    for (const Case& c : {Case{1234, "$ 12.34"}, {1200, "$ 12"}, {7, "$ 0.07"}, {1250, "$ 12.5"}, {5, "$ 0.05"}}) {
        startWith(withCredit(c.coins));
        EXPECT_EQ(text(meters().PANELBANK), QString::number(c.coins));
        EXPECT_EQ(text(meters().Lblcredit), c.dollars);
    }
}

// Sound is switched on (-1), and the records are cleared after start-up so that only sounds from
// the clicks are compared.
TEST_F(GameTest, CoinsAndFastMoney) {
    PlayerRecord soundOn;
    soundOn.soundonoff = -1;
    startWith(soundOn);
    platform.clearRecords();
    console().COINSIN->click();
    EXPECT_EQ(record().bank, 20);
    EXPECT_EQ(record().amountinvested, 20);
    EXPECT_EQ(text(meters().Lblcredit), "$ 0.2");
    EXPECT_TRUE(platform.played.empty()) << "COINS makes no sound";
    // Fast money adds 5000 to the 20 from COINS. Only this button plays the click.
    console().notes->click();
    EXPECT_EQ(record().bank, 5020);
    EXPECT_EQ(record().amountinvested, 5020);
    EXPECT_EQ(text(meters().PANELBANK), "5020");
    EXPECT_EQ(text(meters().Lblcredit), "$ 50.2");
    EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});

    // Both are kept in the store at once: a crash loses no coin put in.
    platform.reopenStore();
    // The record is read back from the store as at a fresh start, so both values must already have
    // been written.
    const PlayerRecord back = loadPlayerRecordAtStartup(platform.store());
    EXPECT_EQ(back.bank, 5020);
    EXPECT_EQ(back.amountinvested, 5020);
}

TEST_F(GameTest, LinesButtonsColourTheirMarkers) {
    // Entry 0 only pads the table so that lines[i] belongs to payline button i.
    const int lines[6] = {0, 1, 5, 10, 15, 25};
    for (int i = 1; i <= 5; ++i) {
        console().payline[i]->click();
        EXPECT_EQ(bet().linesplayed, lines[i]);
        for (int n = 1; n <= 25; ++n)
            EXPECT_EQ(this->lines().lin[n]->pictureNumber(), n <= lines[i] ? n : n + 25)
                << "Play " << lines[i] << " marker " << n;
        EXPECT_EQ(this->lines().lin[26]->pictureNumber(), 1);
    }
}

// The stake is lines × bet a line: 25 × 1 = 25 is more than the credit of 24, so the press is
// refused. No game is booked, the credit is unchanged, and the button stays usable.
TEST_F(GameTest, CreditCheckAtTheBoundary) {
    PlayerRecord r = withCredit(24);
    r.soundonoff = -1;
    startWith(r);
    platform.clearRecords();
    console().play[1]->click();
    EXPECT_TRUE(meters().pannomoney->isVisible());
    EXPECT_EQ(meters().pannomoney->text(), "Not enough credit !");
    EXPECT_EQ(platform.playedSounds(), (std::vector<Sound>{Sound::clicksound, Sound::buzzsound}));
    EXPECT_EQ(record().games, 0);
    EXPECT_EQ(record().bank, 24);
    EXPECT_TRUE(console().play[1]->isEnabled());

    console().payline[3]->click();  // 10 lines
    // The draws of the spin are queued before the press. finishSpin then runs the spin to its end.
    scriptPaidSpin(kLosing);
    console().play[1]->click();
    finishSpin();
    EXPECT_EQ(record().games, 1);
    // With 10 lines the stake is 10, so 24 − 10 = 14.
    EXPECT_EQ(record().bank, 14);
    EXPECT_FALSE(meters().pannomoney->isVisible());

    // The restart brings back the default 25 lines, so the stake equals the credit of 25 and the
    // credit goes to 0.
    startWith(withCredit(25));
    scriptPaidSpin(kLosing);
    console().play[1]->click();
    finishSpin();
    EXPECT_EQ(record().games, 1) << "a stake equal to the credit is accepted";
    EXPECT_EQ(record().bank, 0);
}

// What a spin shows while its reels turn: the stake of this spin, "Good Luck", and the credit
// with the stake taken but the win not yet paid. A refused press and a lines choice leave the last
// stake standing.
TEST_F(GameTest, TheMetersWhileASpinTurns) {
    // With 10 lines at 5 a line, 120 − 50 leaves 70, and the losing spin pays nothing.
    startWith(withCredit(120));
    console().payline[3]->click();  // 10 lines
    scriptPaidSpin(kLosing);
    console().play[4]->click();  // Bet 5: a stake of 50
    // After 300 ms the reels are still turning, so the meters below show the spin in progress.
    advance(300);
    ASSERT_EQ(phase(), Phase::Spinning);
    EXPECT_EQ(text(meters().LABWIN), "Good Luck");
    EXPECT_EQ(text(meters().lblwin), " ");
    EXPECT_EQ(text(meters().lbllast), "50");
    EXPECT_EQ(text(meters().PANELBANK), "70");
    finishSpin();
    EXPECT_EQ(text(meters().PANELBANK), "70");
    EXPECT_EQ(text(meters().LABWIN), "No Win");

    // Payline button 5 chooses 25 lines.
    console().payline[5]->click();
    EXPECT_EQ(text(meters().lbllast), "50") << "choosing the lines changes no meter";
    // Play button 6 is Bet 20, as BetButtons below shows.
    console().play[6]->click();  // 20 x 25 is more than the credit
    EXPECT_EQ(text(meters().lbllast), "50");
    EXPECT_EQ(text(meters().LABWIN), "No Win");
    EXPECT_EQ(record().bank, 70);
}

// With 25 lines, a bet of 20 a line makes a stake of 500, more than the credit of 100. The bet
// still changes to 20 a line.
TEST_F(GameTest, ARefusedBetStillChangesTheBet) {
    startWith(withCredit(100));
    console().play[6]->click();
    EXPECT_EQ(bet().betperline, 20);
    EXPECT_EQ(record().games, 0);
    press(Qt::Key_Space);
    EXPECT_EQ(record().games, 0) << "the space bar checks the stake of 20 a line";
    EXPECT_TRUE(meters().pannomoney->isVisible());
}

TEST_F(GameTest, TheSpaceBarStartsExactlyOneSpin) {
    startWith(withCredit(1000));
    // The window is activated and Bet 3 is given focus, so the key goes through real focus
    // handling.
    test::activate(*game);
    console().play[3]->setFocus();
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    finishSpin();
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(bet().betperline, 1) << "the focused Bet 3 button must not take the key too";
    // One spin at 25 lines × 1: 1000 − 25 = 975.
    EXPECT_EQ(record().bank, 975);
    // The spin drew only from the scripted draws.
    EXPECT_EQ(platform.rng.unscripted, 0);

    press(Qt::Key_A);
    press(Qt::Key_Return);
    // Posted events are run so that anything queued by the keys gets its chance to act.
    runPosted();
    EXPECT_EQ(record().games, 1) << "other keys start nothing";
    EXPECT_EQ(bet().betperline, 1);
}

// Only one spin is scripted. A second spin started by the repeats would have no scripted draws to
// use.
TEST_F(GameTest, AHeldSpaceBarSpinsOnce) {
    startWith(withCredit(1000));
    scriptPaidSpin(kLosing);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QWidget& target = test::keyTarget(*game);
    QCoreApplication::sendEvent(&target, &press);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as an auto-repeat of the held key.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QCoreApplication::sendEvent(&target, &repeat);
        advance(400);
    }
    finishSpin();
    runPosted();
    EXPECT_EQ(record().games, 1);
}

// A space bar pressed while a spin started with the mouse turns asks for the next spin: it starts
// once this one has been settled, never inside it.
TEST_F(GameTest, ASpacePressedWhileASpinTurnsRunsAfterIt) {
    startWith(withCredit(1000));
    scriptPaidSpin(kLosing);
    // The second spin has its own stops, so reel 5 stopping at 2 shows which spin ran last.
    scriptPaidSpin({2, 6, 1, 1, 2});
    console().play[1]->click();
    // After 1000 ms the reels of the first spin are still turning.
    advance(1000);
    ASSERT_EQ(phase(), Phase::Spinning);
    press(Qt::Key_Space);
    EXPECT_EQ(record().games, 1) << "the next spin is not nested in the first";
    finishSpin();
    runPosted();
    EXPECT_EQ(record().games, 2);
    EXPECT_EQ(session().reels().currentstop[5], 2);
}

// A key while the spin of an earlier key is still being dispatched is ignored.
TEST_F(GameTest, AKeyDuringTheSpinOfAnotherKeyIsIgnored) {
    // Only one spin is scripted. The second press comes while the spin started by the first is
    // turning, and the game ends idle after one game.
    startWith(withCredit(1000));
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    advance(1000);
    ASSERT_EQ(phase(), Phase::Spinning);
    press(Qt::Key_Space);
    finishSpin();
    runPosted();
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(phase(), Phase::Idle);
}

}  // namespace
}  // namespace kivra
