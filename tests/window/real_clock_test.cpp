// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the system's clock, as it really runs: a click after the game stood still, with
// nothing due, starts what it starts from the moment of the click; every move of an animation is
// painted before its pause begins, even when the machine keeps the game waiting. (The other window
// tests move a virtual clock by hand; here Qt's event loop and timers drive it.)
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/timeline_clock.h"
#include "support/game_fixture.h"
#include "support/screen_frames.h"
#include "wins/reel_animation.h"

namespace kivra {
namespace {

using namespace test;

class RealClockTest : public GameTest {
protected:
    // Real time until `done` holds.
    qint64 millisecondsUntil(const std::function<bool()>& done) {
        QElapsedTimer watch;
        watch.start();
        EXPECT_TRUE(QTest::qWaitFor(done, 20000));
        return watch.elapsed();
    }
    // Lets the game stand still a while: nothing is due, so its clock is not run.
    void standStill() {
        for (int id = 0; id < clock().timerCount(); ++id)
            EXPECT_FALSE(clock().isActive(id)) << clock().name(id) << " runs";
        ASSERT_EQ(clock().nextDue(), std::nullopt) << "something is still running";
        QTest::qWait(1500);
    }
    // A busy machine: `ms` after now, the game gets no time for 400 ms.
    static void stallAfter(int ms) {
        QTimer::singleShot(ms, [] { QThread::msleep(400); });
    }
    // Each look the game gave the part watched, from `first` on, was on screen before the pause after
    // it began, so it stood there for that whole pause before the next look came: at least `pauseMs`
    // of it (less the millisecond the game's clock counts in).
    static void expectEachShownForItsPause(const ScreenFrames& frames, const std::vector<int>& pauseMs,
                                           std::size_t first = 0) {
        const std::vector<std::int64_t> on = frames.nsOnScreen();
        std::string unseen, short_;
        for (std::size_t i = first; i < on.size() && i < pauseMs.size(); ++i) {
            if (on[i] < 0) unseen += " " + std::to_string(i);
            else if (on[i] < (pauseMs[i] - 1) * 1'000'000LL)
                short_ += " " + std::to_string(i) + " (" + std::to_string(on[i] / 1000) + " us of " +
                          std::to_string(pauseMs[i]) + " ms)";
        }
        EXPECT_EQ(unseen, "") << "looks of " << on.size() << " that never reached the screen";
        EXPECT_EQ(short_, "") << "looks that stood on screen less than their pause";
    }
};

TEST_F(RealClockTest, ASpinAfterAStillSpellPlaysItsWholeAnimation) {
    startWith(withCredit(1000));
    TimelineClock driver(clock());
    standStill();
    scriptPaidSpin(kLosing);
    clickWithMouse(console().play[1]);
    ASSERT_EQ(phase(), Phase::Spinning);
    // The reels turn for 2758 ms at the first speed.
    EXPECT_GE(millisecondsUntil([this] { return phase() != Phase::Spinning; }), 2700);
}

// Twice in the spin the machine keeps the game waiting 400 ms: the reels then stand where they were
// and go on from there, move after move, rather than leap to where they would have been.
TEST_F(RealClockTest, EveryReelMoveIsOnScreenBeforeItsPauseEvenWhenTheGameIsKeptWaiting) {
    startWith(withCredit(1000));
    TimelineClock driver(clock());
    ScreenFrames frames(*game, ScreenFrames::reelTops(*game));
    scriptPaidSpin(kLosing);
    stallAfter(500);
    stallAfter(1800);
    frames.record(true);
    QElapsedTimer watch;
    watch.start();
    clickWithMouse(console().play[1]);
    frames.noteState();
    ASSERT_EQ(phase(), Phase::Spinning);
    ASSERT_TRUE(QTest::qWaitFor([this] { return phase() != Phase::Spinning; }, 30000));
    const qint64 took = watch.elapsed();
    frames.record(false);

    // The plan's pauses, in order: each follows the moves that place the reels somewhere new.
    Reels unheld;
    std::vector<int> pauses;
    int sum = 0;
    for (const AnimationStep& step : reelAnimationPlan(result(), unheld, false, 1))
        if (step.kind == AnimationStep::Pause) {
            pauses.push_back(step.ms);
            sum += step.ms;
        }
    ASSERT_EQ(frames.states().size(), pauses.size()) << "the reels did not stand in each place the plan has";
    expectEachShownForItsPause(frames, pauses);
    // The spin ran late by the two waits, less what a pause under way could take of them.
    EXPECT_GE(took, sum - static_cast<qint64>(pauses.size()) + 2 * (400 - 14));
}

// The winning lines flash on through the same wait: every tick's look is painted and held.
TEST_F(RealClockTest, EveryTickOfTheWinLinesIsOnScreenBeforeItsHold) {
    startWith(withCredit(1000));
    TimelineClock driver(clock());
    ScreenFrames frames(*game, ScreenFrames::winLines(*game));
    scriptPaidSpin(kFortyCoins);  // four lines
    clickWithMouse(console().play[1]);
    ASSERT_TRUE(QTest::qWaitFor([this] { return phase() != Phase::Spinning; }, 30000));
    ASSERT_TRUE(timerActive("tmrlineflash"));
    frames.record(true);
    frames.noteState();
    stallAfter(700);
    QTest::qWait(2500);
    frames.record(false);
    ASSERT_TRUE(timerActive("tmrlineflash"));

    // A look stands for one tick's hold, or two when a line's last tick looks as the one before it.
    // The first look was on screen before the watch began, the last one is on screen as it ends.
    const std::size_t looks = frames.states().size();
    ASSERT_GE(looks, 8u) << "the lines hardly flashed";
    expectEachShownForItsPause(frames, std::vector<int>(looks - 1, 150), 1);
}

TEST_F(RealClockTest, ALostGuessAfterAStillSpellShowsItsLossForThreeSeconds) {
    startWith(withCredit(1000));
    TimelineClock driver(clock());
    scriptPaidSpin(kWinWithoutWild);  // nothing is left running once the gamble opens
    clickWithMouse(console().play[1]);
    millisecondsUntil([this] { return phase() != Phase::Spinning; });
    ASSERT_EQ(result().spinwin, 34);
    clickWithMouse(console().doublebutton);
    ASSERT_EQ(phase(), Phase::Gamble);
    standStill();
    platform.rng.script.pushWhole(4, 1);  // the ace of hearts
    clickWithMouse(gambleView().betblack);
    EXPECT_GE(millisecondsUntil([this] { return !gambleView().pandouble->isVisible(); }), 3000);
    EXPECT_EQ(phase(), Phase::Idle);
    EXPECT_EQ(record().bank, 1000 - 25);
}

}  // namespace
}  // namespace kivra
