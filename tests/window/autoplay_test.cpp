// SPDX-License-Identifier: GPL-3.0-or-later
// Autoplay in the window.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <functional>

#include "session/player_record.h"
#include "support/game_fixture.h"
#include "support/stack_probe.h"

namespace kivra {
namespace {

using namespace test;

// The reel animation lasts 2758 ms at reel speed 1: its last moment before the reels stop.
constexpr int kLastMomentOfTheReels = 2757;

class AutoplayTest : public GameTest {
protected:
    // A fresh run with credit 1000, the notice seen before and `losing` losing spins scripted.
    void readyForAutoplay(int losing) {
        platform.rng.script = ScriptedRandom{};
        startWith(withCredit(1000));
        platform.store().write("notice", "autoplay", "-1");
        for (int i = 0; i < losing; ++i) scriptPaidSpin(kLosing);
    }
    // Moves the clock on to the next thing the game has to do; false when nothing is left.
    bool step() {
        const auto due = clock().nextDue();
        if (!due) return false;
        clock().runUntil(*due);
        return true;
    }

    StackProbe probe{platform};
};

TEST_F(AutoplayTest, TheNoticeIsShownOncePerInstallation) {
    startWith(withCredit(1000));
    scriptPaidSpin(kLosing);
    i32 gamesWhileTheBoxShows = -1;
    platform.whileBoxShows = [&] { gamesWhileTheBoxShows = record().games; };
    console().autoplayon->click();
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
    EXPECT_EQ(gamesWhileTheBoxShows, 0);
    EXPECT_EQ(record().games, 1) << "the first spin starts when the box is closed";
    platform.whileBoxShows = nullptr;
    console().autoplayoff->click();
    finishSpin();
    runPosted();

    scriptPaidSpin(kLosing);
    console().autoplayon->click();
    EXPECT_EQ(platform.boxes.size(), 1u);
    console().autoplayoff->click();
    finishSpin();

    start();  // the next run of the game
    scriptPaidSpin(kLosing);
    console().autoplayon->click();
    EXPECT_EQ(platform.boxes.size(), 1u) << "not even after a restart";
    EXPECT_EQ(record().games, 3);
}

TEST_F(AutoplayTest, AutoplayRunsUntilTheStakeIsNoLongerCovered) {
    startWith(withCredit(0, 4, true));
    platform.store().write("notice", "autoplay", "-1");
    console().play[6]->click();  // no credit: refused, but the bet is 20 now
    ASSERT_EQ(bet().betperline, 20);
    for (int i = 0; i < 75; ++i) console().COINSIN->click();
    ASSERT_EQ(record().bank, 1500);
    EXPECT_FALSE(console().autoplayon->isEnabled()) << "a refused press leaves it disabled until a spin has run";
    for (int i = 0; i < 3; ++i) scriptPaidSpin(kLosing);
    press(Qt::Key_Space);  // a spin at the bet of 20 a line
    finishSpin();
    ASSERT_EQ(record().bank, 1000);
    ASSERT_TRUE(console().autoplayon->isEnabled());

    console().autoplayon->click();
    ASSERT_TRUE(advanceUntil([this] { return session().autoplay() != Autoplay::On; }, 60000));
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(platform.rng.unscripted, 0);
    EXPECT_EQ(record().games, 3) << "the spin by the space bar and two of autoplay";
    EXPECT_EQ(record().bank, 0);
    EXPECT_EQ(session().autoplay(), Autoplay::OutOfCredit);
    EXPECT_TRUE(meters().pannomoney->isVisible());
    ASSERT_FALSE(platform.played.empty());
    EXPECT_EQ(platform.playedSounds().back(), Sound::buzzsound);
    EXPECT_TRUE(console().autoplayon->isVisible());
    EXPECT_FALSE(console().autoplayon->isEnabled()) << "until the next spin has run";
    EXPECT_TRUE(console().play[1]->isEnabled());
    EXPECT_TRUE(console().COINSIN->isEnabled());
    EXPECT_TRUE(timerActive("tmrautospin")) << "it keeps ticking, and does nothing";
    advance(2000);
    EXPECT_EQ(record().games, 3);
    EXPECT_FALSE(game->mnuplayer->isEnabled()) << "the menus stay disabled";
    EXPECT_TRUE(game->mnuexit->isEnabled());
    EXPECT_FALSE(session().console().keysTaken);
    platform.clearRecords();
    press(Qt::Key_Space);
    EXPECT_TRUE(platform.played.empty()) << "the space bar waits for coins";
    console().COINSIN->click();
    EXPECT_TRUE(session().console().keysTaken) << "coins bring the space bar back";
    press(Qt::Key_Space);
    EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::buzzsound}) << "20 coins do not cover the stake";
    EXPECT_EQ(record().games, 3);
}

TEST_F(AutoplayTest, AfterAWinAutoplayWaitsForThePresentation) {
    startWith(withCredit(1000));
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kBigWin);
    console().autoplayon->click();
    EXPECT_EQ(record().games, 1);
    finishSpin();
    runPosted();
    EXPECT_EQ(record().games, 1) << "a win is presented first";
    EXPECT_EQ(session().autoplayWait(), 15);
    ASSERT_TRUE(timerActive("tmrautospin"));
    EXPECT_FALSE(console().doublebutton->isEnabled()) << "no gamble under autoplay";
    scriptPaidSpin(kLosing);
    // The winning lines flash: each of their ticks is one tick of the presentation.
    int ticks = 0;
    i16 seen = session().presentationTicks();
    EXPECT_EQ(seen, 0);
    while (session().presentationTicks() < session().autoplayWait()) {
        ASSERT_TRUE(step());
        ASSERT_EQ(record().games, 1) << "autoplay waits for the presentation";
        const i16 now = session().presentationTicks();
        EXPECT_LE(now - seen, 1);
        ticks += now - seen;
        seen = now;
    }
    EXPECT_EQ(ticks, 15);
    EXPECT_TRUE(advanceUntil([this] { return record().games == 2; }, 400)) << "the next tick of autoplay spins";
}

TEST_F(AutoplayTest, AutoplayOffFocusesTheButtonOfTheCurrentBet) {
    startWith(withCredit(100000));
    platform.store().write("notice", "autoplay", "-1");
    for (auto [button, bet] : {std::pair{6, 20}, std::pair{4, 5}}) {
        scriptPaidSpin(kLosing);
        console().play[button]->click();
        finishSpin();
        scriptPaidSpin(kBigWin);  // a win, so that the spins pause
        console().autoplayon->click();
        finishSpin();
        EXPECT_FALSE(console().play[1]->isEnabled());
        console().autoplayoff->click();
        EXPECT_EQ(this->bet().betperline, bet);
        EXPECT_EQ(game->focusWidget(), console().play[button]);
        EXPECT_TRUE(console().play[1]->isEnabled());
        EXPECT_TRUE(game->mnuplayer->isEnabled());
        EXPECT_FALSE(timerActive("tmrautospin"));
        EXPECT_TRUE(session().console().keysTaken);
    }
}

// Neither while autoplay's reels turn nor while it presents a win does the space bar spin.
TEST_F(AutoplayTest, TheSpaceBarIsIgnoredWhileAutoplayRuns) {
    startWith(withCredit(100000));
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kBigWin);
    console().autoplayon->click();
    const int games = record().games;
    advance(1000);
    press(Qt::Key_Space);
    finishSpin();
    press(Qt::Key_Space);
    runPosted();
    EXPECT_EQ(record().games, games);
    EXPECT_EQ(platform.rng.unscripted, 0);
}

// The next spin of a losing run is posted on the game's timeline, never started from inside the
// last one: three thousand spins run at the depth of the first.
TEST_F(AutoplayTest, ThousandsOfLosingSpinsRunInConstantStack) {
    savePlayerRecord(withCredit(25 * 3000, 1), 1, platform.store());
    game = std::make_unique<Kivra>(probe);
    ASSERT_TRUE(game->load());
    platform.store().write("notice", "autoplay", "-1");
    for (int i = 0; i < 3000; ++i) platform.rng.script.pushStops(kLosing);
    probe.measureFrom(__builtin_frame_address(0));
    console().autoplayon->click();  // the first spin, pressed from the click
    probe.takeDepth();
    ASSERT_TRUE(advanceUntil([this] { return record().games == 1500; }, 3000 * 10000));
    const long firstHalf = probe.takeDepth();
    ASSERT_TRUE(advanceUntil([this] { return session().autoplay() != Autoplay::On; }, 3000 * 10000));
    const long secondHalf = probe.takeDepth();
    EXPECT_EQ(record().games, 3000);
    EXPECT_EQ(record().bank, 0);
    EXPECT_EQ(platform.rng.unscripted, 0);
    EXPECT_GT(firstHalf, 0) << "the probe saw the spins draw";
    // A stack that grew by a byte a spin would be 1500 bytes deeper over the second half.
    EXPECT_LE(secondHalf, firstHalf + 1024) << "the call stack grew from spin to spin";
}

// Autoplay Off clicked while a spin of a losing run turns ends the chain: that spin finishes and
// no further spin starts, whether the click comes as the reels start or in their last moment,
// just before the spin is paid and the next one would be pressed.
TEST_F(AutoplayTest, AutoplayOffDuringASpinEndsTheChain) {
    struct Moment {
        const char* name;
        int ms;  // into the spin
    };
    for (const Moment& moment : {Moment{"as the reels start", 1}, {"as the last reel stops", kLastMomentOfTheReels}}) {
        SCOPED_TRACE(moment.name);
        readyForAutoplay(3);
        const i32 games = record().games;
        console().autoplayon->click();
        advance(moment.ms);
        ASSERT_EQ(phase(), Phase::Spinning);
        EXPECT_FALSE(console().autoplayon->isVisible());
        console().autoplayoff->click();
        finishSpin();
        runPosted();
        advance(2000);
        EXPECT_EQ(record().games, games + 1) << "the spin under way finishes, and that is all";
        EXPECT_EQ(session().autoplay(), Autoplay::Off);
        EXPECT_TRUE(console().play[1]->isEnabled());
        EXPECT_TRUE(console().autoplayon->isVisible());
        EXPECT_TRUE(console().autoplayon->isEnabled());
        EXPECT_FALSE(console().autoplayoff->isVisible());
    }
}

// The player leaves while a spin of autoplay turns: that spin is settled at once and stored, and
// no spin starts after it, however long the clock runs on: the player has left, and the stake of
// a spin nobody sees must not be taken.
TEST_F(AutoplayTest, LeavingDuringAutoplayStartsNoFurtherSpin) {
    for (const WayOfLeaving& way : waysOfLeaving()) {
        SCOPED_TRACE(way.name);
        readyForAutoplay(5);
        console().autoplayon->click();
        advance(1000);
        ASSERT_EQ(phase(), Phase::Spinning);
        ASSERT_EQ(session().autoplay(), Autoplay::On);
        const i32 games = record().games;
        const i32 bank = record().bank;
        ASSERT_EQ(bank, 975);

        way.leave(*game);
        runPosted();
        advance(60000);

        EXPECT_EQ(record().games, games);
        EXPECT_EQ(record().bank, bank);
        EXPECT_EQ(platform.rng.script.remaining(), 4u * 6u) << "no draw after the spin under way";
        platform.reopenStore();
        const PlayerRecord back = loadPlayerRecordAtStartup(platform.store());
        EXPECT_EQ(back.games, games);
        EXPECT_EQ(back.bank, bank);
    }
}

}  // namespace
}  // namespace kivra
