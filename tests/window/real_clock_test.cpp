// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the system's clock, as it really runs: a click after the game stood still, with
// nothing due, starts what it starts from the moment of the click. (The other window tests move a
// virtual clock by hand; here Qt's event loop and timers drive it.)
#include <QElapsedTimer>
#include <QTest>

#include "platform/timeline_clock.h"
#include "support/game_fixture.h"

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
