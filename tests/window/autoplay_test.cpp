// Autoplay in the window.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <functional>

#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;

constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kBigWin = {1, 1, 9, 1, 1};

class AutoplayTest : public GameTest {
protected:
    // A fresh run with credit 1000, the notice seen before and `losing` losing spins scripted.
    void readyForAutoplay(int losing) {
        start();
        sv().bank = 1000;
        platform.store().write("notice", "autoplay", "-1");
        for (int i = 0; i < losing; ++i) scriptPaidSpin(kLosing);
    }
};

TEST_F(GameTest, TheNoticeIsShownOncePerInstallation) {
    sv().bank = 1000;
    scriptPaidSpin(kLosing);
    game->autoplayon->click();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, "Dedir_Kivra");
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(platform.boxes[0].text,
              " ..............PLEASE READ.................\r"
              " When you use this function all other Functions are\r"
              "   unavailable to you until you turn the Autoplay OFF \r"
              " To turn Autoplay OFF Click on the Autoplayoff button.\r"
              "  \r"
              "  This message will not appear again");
    EXPECT_EQ(platform.store().read("notice", "autoplay").value_or(""), "-1");
    EXPECT_EQ(sv().games, 1) << "the first spin starts when the box is closed";
    game->autoplayoff->click();

    scriptPaidSpin(kLosing);
    game->autoplayon->click();
    EXPECT_EQ(platform.boxes.size(), 1u);
    game->autoplayoff->click();

    start();  // the next run of the game
    sv().bank = 1000;
    scriptPaidSpin(kLosing);
    game->autoplayon->click();
    EXPECT_EQ(platform.boxes.size(), 1u) << "not even after a restart";
}

TEST_F(GameTest, AutoplayRunsUntilTheStakeIsNoLongerCovered) {
    sv().soundonoff = -1;
    game->play[6]->click();  // no credit: refused, but the bet is 20 now
    ASSERT_EQ(st().betperline, 20);
    sv().bank = 1000;
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kLosing);
    scriptPaidSpin(kLosing);
    EXPECT_FALSE(game->autoplayon->isEnabled()) << "a refused press leaves it disabled until a spin has run";
    game->autoplayon_Click();
    runPosted(3);
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(platform.rng.unscripted, 0);
    EXPECT_EQ(sv().games, 2);
    EXPECT_EQ(sv().bank, 0);
    EXPECT_EQ(st().autoplaystate, 0);
    EXPECT_TRUE(game->pannomoney->isVisible());
    EXPECT_EQ(platform.played.back().resource, 125);
    EXPECT_TRUE(game->autoplayon->isVisible());
    EXPECT_FALSE(game->autoplayon->isEnabled()) << "until the next spin has run";
    EXPECT_TRUE(game->play[1]->isEnabled());
    EXPECT_TRUE(game->COINSIN->isEnabled());
    EXPECT_TRUE(game->tmrautospin->isActive()) << "it keeps ticking, and does nothing";
    EXPECT_FALSE(game->mnuplayer->isEnabled()) << "the menus stay disabled";
    EXPECT_TRUE(game->mnuexit->isEnabled());
    EXPECT_FALSE(game->keyPreview());
    game->COINSIN->click();
    EXPECT_TRUE(game->keyPreview()) << "coins bring the space bar back";
}

TEST_F(GameTest, AfterAWinAutoplayWaitsForThePresentation) {
    sv().bank = 1000;
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kBigWin);
    game->autoplayon->click();
    EXPECT_EQ(sv().games, 1);
    runPosted();
    EXPECT_EQ(sv().games, 1) << "a win is presented first";
    EXPECT_EQ(st().autoplaywait, 15);
    ASSERT_TRUE(game->tmrautospin->isActive());
    EXPECT_FALSE(game->doublebutton->isEnabled()) << "no gamble under autoplay";
    int ticks = 0;
    while (st().presentationticks < st().autoplaywait) {
        game->tmrautospin_Timer();
        EXPECT_EQ(sv().games, 1);
        game->tmrlineflash_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 15);
    scriptPaidSpin(kLosing);
    game->tmrautospin_Timer();
    EXPECT_EQ(sv().games, 2);
}

TEST_F(GameTest, AutoplayOffFocusesTheButtonOfTheCurrentBet) {
    sv().bank = 100000;
    platform.store().write("notice", "autoplay", "-1");
    for (auto [button, bet] : {std::pair{6, 20}, std::pair{4, 5}}) {
        scriptPaidSpin(kLosing);
        game->play[button]->click();
        scriptPaidSpin(kBigWin);  // a win, so that the spins pause
        game->autoplayon->click();
        EXPECT_FALSE(game->play[1]->isEnabled());
        game->autoplayoff->click();
        EXPECT_EQ(st().betperline, bet);
        EXPECT_EQ(game->focusWidget(), game->play[button]);
        EXPECT_TRUE(game->play[1]->isEnabled());
        EXPECT_TRUE(game->mnuplayer->isEnabled());
        EXPECT_FALSE(game->tmrautospin->isActive());
        EXPECT_TRUE(game->keyPreview());
    }
}

TEST_F(GameTest, TheSpaceBarIsIgnoredWhileAutoplayRuns) {
    sv().bank = 100000;
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kBigWin);
    game->autoplayon->click();
    const int games = sv().games;
    press(Qt::Key_Space);
    runPosted();
    EXPECT_EQ(sv().games, games);
}

TEST_F(GameTest, ThousandsOfLosingSpinsRunInConstantStack) {
    sv().bank = 25 * 3000;
    platform.store().write("notice", "autoplay", "-1");
    sv().machinepay = 1;
    for (int i = 0; i < 3000; ++i) platform.rng.script.pushStops(kLosing);
    game->autoplayon->click();
    for (int round = 0; round < 4000 && st().autoplaystate == 10; ++round) runPosted();
    EXPECT_EQ(sv().games, 3000);
    EXPECT_EQ(sv().bank, 0);
}

// Autoplay Off clicked while a spin runs (the spin lets pending events run) ends the chain: that
// spin finishes and no further spin starts, whether the click comes while the reels are drawn or
// in the last pause before the next spin of a losing run would be pressed.
TEST_F(AutoplayTest, AutoplayOffDuringASpinEndsTheChain) {
    struct Moment {
        const char* name;
        std::function<bool(Kivra&)> now;
    };
    const Moment moments[] = {
        {"during the stop selection", [](Kivra& g) { return g.spinRunning() && !g.autoplayon->isEnabled(); }},
        // Once the spin has been paid `autoplayon` is enabled again: the only pause left then is the
        // one before the next press of a losing run at Bet 1.
        {"before the next press", [](Kivra& g) { return g.spinRunning() && g.autoplayon->isEnabled(); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        readyForAutoplay(3);
        bool clicked = false;
        platform.onDoEvents = [&] {
            if (!clicked && st().autoplaystate == 10 && moment.now(*game)) {
                clicked = true;
                game->autoplayoff->click();
            }
        };
        const i32 games = sv().games;
        game->autoplayon->click();
        platform.onDoEvents = nullptr;
        runPosted(3);
        ASSERT_TRUE(clicked);
        EXPECT_EQ(sv().games, games + 1) << "the spin under way finishes, and that is all";
        EXPECT_EQ(st().autoplaystate, 0);
        EXPECT_TRUE(game->play[1]->isEnabled());
        EXPECT_TRUE(game->autoplayon->isVisible());
        EXPECT_TRUE(game->autoplayon->isEnabled());
        EXPECT_FALSE(game->autoplayoff->isVisible());
    }
}

// The next spin of autoplay waits in the event queue; leaving the program lets the queue run (and
// the event loop runs what is left of it before it ends). No spin may start from there: the
// player has left, and the stake of a spin nobody sees must not be taken.
TEST_F(AutoplayTest, LeavingDuringAutoplayStartsNoFurtherSpin) {
    for (const test::WayOfLeaving& way : test::waysOfLeaving()) {
        SCOPED_TRACE(way.name);
        readyForAutoplay(5);
        game->autoplayon->click();
        ASSERT_EQ(st().autoplaystate, 10) << "the next spin is waiting in the queue";
        const i32 games = sv().games;
        const i32 bank = sv().bank;
        ASSERT_EQ(bank, 975);

        platform.onDoEvents = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); };
        way.leave(*game);
        platform.onDoEvents = nullptr;
        runPosted(3);

        EXPECT_EQ(sv().games, games);
        EXPECT_EQ(sv().bank, bank);
        platform.reopenStore();
        SharedValues back;
        loadPlayerRecordAtStartup(back, platform.store());
        EXPECT_EQ(back.games, games);
        EXPECT_EQ(back.bank, bank);
    }
}

}  // namespace
}  // namespace kivra
