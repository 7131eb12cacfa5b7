// SPDX-License-Identifier: GPL-3.0-or-later
// The game's clock: its repeating timers, the pauses of timed plans that hold them, and the work
// posted to run next.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/timeline.h"

namespace kivra {
namespace {

// A timeline whose ticks and tasks write what happened, and when, into a log.
struct Clock {
    Timeline t;
    std::vector<std::string> log;
    Timeline::TimerId timer(const std::string& name, int ms) {
        return t.addTimer(name, ms, [this, name] { note(name); });
    }
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(t.now())); }
};

using Log = std::vector<std::string>;

TEST(Timeline, TimersTickEveryIntervalFromTheirStart) {
    Clock c;
    const auto fast = c.timer("fast", 50);
    const auto slow = c.timer("slow", 150);
    c.t.runUntil(20);
    c.t.start(fast);  // due at 70, 120, 170 ...
    c.t.start(slow);  // due at 170
    c.t.runUntil(170);
    // Ticks due at one moment come in the order their timers were set, by their start or their last
    // tick, as a system timer's queue has them.
    EXPECT_EQ(c.log, (Log{"fast@70", "fast@120", "slow@170", "fast@170"}));
    c.t.stop(fast);
    c.t.runUntil(330);
    EXPECT_EQ(c.log.back(), "slow@320");
    EXPECT_FALSE(c.t.isActive(fast));
    EXPECT_EQ(c.t.now(), 330);
}

TEST(Timeline, StartingAgainRestartsTheInterval) {
    Clock c;
    const auto t = c.timer("t", 100);
    c.t.start(t);
    c.t.runUntil(90);
    c.t.start(t);  // due at 190 now, not 100
    c.t.runUntil(180);
    EXPECT_TRUE(c.log.empty());
    c.t.runUntil(190);
    EXPECT_EQ(c.log, (Log{"t@190"}));
}

// A pause holds the game: no timer ticks meanwhile; when it ends, what follows it runs first and a
// timer that came due ticks once, then on from there, as on a thread that slept through it.
TEST(Timeline, APauseHoldsTheTimersAndWhatFollowsItRunsFirst) {
    Clock c;
    const auto t = c.timer("t", 100);
    c.t.start(t);
    c.t.pause(350, [&] { c.note("after the pause"); });
    EXPECT_TRUE(c.t.busy());
    ASSERT_EQ(c.t.nextDue(), std::optional<std::int64_t>(350));
    c.t.runUntil(1000);
    EXPECT_EQ(c.log, (Log{"after the pause@350", "t@350", "t@450", "t@550", "t@650", "t@750", "t@850", "t@950"}));
    EXPECT_FALSE(c.t.busy());
}

// What each tick of the win-line display does: it holds the game 150 ms, so it ticks every 150 ms
// although its interval is 100, and a 50 ms timer beside it ticks at most once per hold.
TEST(Timeline, AHoldEveryTickStretchesTheTimersAroundIt) {
    Clock c;
    Timeline::TimerId flash = 0;
    flash = c.t.addTimer("flash", 100, [&] {
        c.note("flash");
        c.t.hold(150);
    });
    const auto counter = c.timer("counter", 50);
    c.t.start(flash);
    c.t.start(counter);
    c.t.runUntil(700);
    EXPECT_EQ(c.log, (Log{"counter@50", "flash@100", "counter@250", "flash@250", "counter@400", "flash@400",
                          "counter@550", "flash@550", "counter@700", "flash@700"}));
}

// The same display as it really runs: each tick first lets the work posted and the timers already
// due run once, then holds. A counter held past its moment ticks once, not twice, at one moment.
TEST(Timeline, AHoldAfterPendingLetsWhatIsDueRunFirst) {
    Clock c;
    Timeline::TimerId flash = 0;
    flash = c.t.addTimer("flash", 100, [&] {
        c.note("flash");
        c.t.post([&] { c.note("posted"); });
        c.t.holdAfterPending(150);
        EXPECT_TRUE(c.t.busy());
    });
    const auto counter = c.timer("counter", 50);
    c.t.start(counter);
    c.t.runUntil(30);
    c.t.start(flash);
    c.t.runUntil(600);
    EXPECT_EQ(c.log, (Log{"counter@50", "counter@100", "flash@130", "posted@130", "counter@280", "flash@280",
                          "posted@280", "counter@430", "flash@430", "posted@430", "counter@580",
                          "flash@580", "posted@580"}));
}

// A pause begun by the pending work comes before the one that waited for it. Hurrying (leaving the
// game) runs what follows the pause at once and leaves the pending work alone.
TEST(Timeline, APauseBegunByPendingWorkComesFirst) {
    for (bool hurried : {false, true}) {
        Clock c;
        c.t.post([&] { c.t.pause(40, [&] { c.note("pending work's pause"); }); });
        c.t.pauseAfterPending(100, [&] { c.note("waited"); });
        if (hurried) c.t.hurry();
        else c.t.runUntil(1000);
        const Log expected = hurried ? Log{"waited@0"}
                                     : Log{"pending work's pause@40", "waited@140"};
        EXPECT_EQ(c.log, expected);
        EXPECT_FALSE(c.t.busy());
    }
}

TEST(Timeline, PausesAskedForDuringAnotherComeAfterIt) {
    Clock c;
    c.t.pause(100, [&] { c.note("first"); });
    c.t.pause(30, [&] { c.note("second"); });
    c.t.runUntil(1000);
    EXPECT_EQ(c.log, (Log{"first@100", "second@130"}));
}

// A plan is a chain of pauses, each taken from where the one before was due, so that a late
// wake-up does not stretch it: the plan ends at the sum of its pauses however it is driven.
TEST(Timeline, APlanEndsAtTheSumOfItsPauses) {
    for (int step : {1, 7, 40}) {
        Clock c;
        int left = 20;
        std::function<void()> next = [&] {
            if (--left > 0) c.t.pause(14, next);
            else c.note("done");
        };
        c.t.pause(14, next);
        for (std::int64_t now = 0; c.log.empty() && now < 10000; now += step) c.t.runUntil(now);
        EXPECT_EQ(c.log, (Log{"done@280"})) << "driven every " << step << " ms";
    }
}

// On a real screen each pause waits until what came before it has been painted, and starts then:
// a plan driven late runs late, one move at a time, however far behind its driver is; it never
// runs two moves without showing the first. Without a screen to wait for (a virtual clock, which
// paints at once) the plan keeps its moments, as above.
TEST(Timeline, APauseStartsWhenItsMoveIsShown) {
    struct Case {
        bool waitsToBeShown;
        int paintMs;  // from the driver's run to the move being on screen
        int lateMs;   // how long after a pause ends the driver wakes up
    };
    for (const Case& k : {Case{true, 0, 0}, Case{true, 3, 0}, Case{true, 0, 7}, Case{true, 2, 1000},
                          Case{false, 2, 1000}}) {
        Clock c;
        c.t.setPausesWaitToBeShown(k.waitsToBeShown);
        int move = 0;
        std::function<void()> next = [&] {
            c.note("move " + std::to_string(move));
            if (++move < 20) c.t.pause(14, next);
        };
        c.t.post(next);
        std::int64_t driver = 0;
        for (int wakes = 0; move < 20 && wakes < 1000; ++wakes) {
            c.t.runUntil(driver);
            if (c.t.waitingToBeShown()) {
                EXPECT_EQ(c.t.nextDue(), std::nullopt) << "nothing is due before the move is shown";
                c.t.shown(driver + k.paintMs);
            }
            if (const auto due = c.t.nextDue()) driver = std::max(driver, *due) + k.lateMs;
        }
        Log expected;
        for (int m = 0; m < 20; ++m) {
            // Each pause begins once the move before it is painted, and the driver sees its end late.
            const int at = !k.waitsToBeShown ? 14 * m : m == 0 ? 0 : m * (14 + k.paintMs) + (m - 1) * k.lateMs;
            expected.push_back("move " + std::to_string(m) + "@" + std::to_string(at));
        }
        EXPECT_EQ(c.log, expected) << "waits " << k.waitsToBeShown << ", paint " << k.paintMs << " ms, late "
                                   << k.lateMs << " ms";
    }
}

// A pause waiting for its move to be shown holds the game as a running one does: nothing is due,
// no timer ticks, and a run however long does not end it. It starts when it is shown, never before
// the moment it was asked for.
TEST(Timeline, APauseWaitingToBeShownHoldsTheGame) {
    Clock c;
    c.t.setPausesWaitToBeShown(true);
    const auto t = c.timer("t", 100);
    c.t.start(t);
    c.t.runUntil(40);
    c.t.pause(50, [&] { c.note("pause over"); });
    EXPECT_TRUE(c.t.busy());
    EXPECT_TRUE(c.t.waitingToBeShown());
    EXPECT_EQ(c.t.nextDue(), std::nullopt);
    c.t.runUntil(1000);
    EXPECT_TRUE(c.log.empty()) << "ran before it was shown";
    c.t.shown(30);  // a moment before the pause was asked for: it starts where it stands, at 1000
    EXPECT_FALSE(c.t.waitingToBeShown());
    EXPECT_EQ(c.t.nextDue(), std::optional<std::int64_t>(1050));
    c.t.runUntil(1049);
    EXPECT_TRUE(c.log.empty());
    c.t.runUntil(1150);
    EXPECT_EQ(c.log, (Log{"pause over@1050", "t@1050", "t@1150"}));
}

// The win-line display's hold: what was pending runs first (each pause it begins shown and played
// out), then the hold waits to be shown like any pause.
TEST(Timeline, AHoldAfterPendingWaitsToBeShownAfterThePendingWork) {
    Clock c;
    c.t.setPausesWaitToBeShown(true);
    c.t.post([&] {
        c.note("pending");
        c.t.pause(40, [&] { c.note("pending work's pause over"); });
    });
    c.t.holdAfterPending(150);
    c.t.runUntil(10);
    EXPECT_EQ(c.log, (Log{"pending@0"}));
    ASSERT_TRUE(c.t.waitingToBeShown());
    c.t.shown(10);
    c.t.runUntil(100);
    EXPECT_EQ(c.log, (Log{"pending@0", "pending work's pause over@50"}));
    EXPECT_TRUE(c.t.waitingToBeShown()) << "the hold starts once what the pending work drew is shown";
    c.t.shown(120);
    EXPECT_EQ(c.t.nextDue(), std::optional<std::int64_t>(270));
    c.t.runUntil(270);
    EXPECT_FALSE(c.t.busy());
}

// A pause waiting to be shown still ends at once when the game is left; and with no screen to wait
// for any more (its driver gone) it starts at the moment it was asked for.
TEST(Timeline, AWaitingPauseEndsWhenHurriedOrStartsWhenNothingShowsAnyMore) {
    for (bool hurried : {true, false}) {
        Clock c;
        c.t.setPausesWaitToBeShown(true);
        c.t.runUntil(20);
        c.t.pause(100, [&] { c.note("pause over"); });
        if (hurried) {
            c.t.hurry();
            EXPECT_EQ(c.log, (Log{"pause over@20"}));
        } else {
            c.t.setPausesWaitToBeShown(false);
            EXPECT_EQ(c.t.nextDue(), std::optional<std::int64_t>(120));
            c.t.runUntil(500);
            EXPECT_EQ(c.log, (Log{"pause over@120"}));
        }
        EXPECT_FALSE(c.t.busy());
    }
}

TEST(Timeline, PostedWorkRunsNextButNotDuringAPause) {
    Clock c;
    const auto t = c.timer("t", 10);
    c.t.start(t);
    c.t.runUntil(5);
    c.t.post([&] { c.note("posted"); });
    c.t.runUntil(5);
    EXPECT_EQ(c.log, (Log{"posted@5"}));
    c.t.pause(20, [&] { c.note("pause over"); });
    c.t.post([&] { c.note("posted in the pause"); });
    c.t.runUntil(24);
    EXPECT_EQ(c.log.size(), 1u) << "nothing runs while the game is held";
    c.t.runUntil(25);
    EXPECT_EQ(c.log, (Log{"posted@5", "pause over@25", "posted in the pause@25", "t@25"}));
}

// Leaving the game hurries what is under way: every pause ends at once, what follows each runs,
// and no timer ticks.
TEST(Timeline, HurryEndsEveryPauseAtOnce) {
    Clock c;
    const auto t = c.timer("t", 10);
    c.t.start(t);
    c.t.pause(1000, [&] {
        c.note("step 1");
        c.t.pause(2000, [&] { c.note("step 2"); });
    });
    c.t.hurry();
    EXPECT_EQ(c.log, (Log{"step 1@0", "step 2@0"}));
    EXPECT_FALSE(c.t.busy());
}

// A click after the game stood still with nothing due: what it starts counts from the click, as the
// driver tells the time, or a 3 s pause would end at once. Inside a run, a plan keeps counting from
// its own moments however late the driver woke up, so that its pauses still add up.
TEST(Timeline, WorkFromOutsideARunCountsFromTheDriversTime) {
    Clock c;
    std::int64_t driver = 0;
    c.t.timeNow = [&] { return driver; };
    Timeline::TimerId t = 0;
    t = c.t.addTimer("t", 100, [&] {
        c.note("t");
        c.t.stop(t);
        c.t.pause(100, [&] { c.note("tick's pause over"); });
    });
    c.t.runUntil(50);
    driver = 5000;
    c.t.pause(3000, [&] { c.note("pause over"); });
    c.t.start(t);
    EXPECT_EQ(c.t.nextDue(), std::optional<std::int64_t>(8000));
    driver = 9000;  // woken late
    c.t.runUntil(driver);
    EXPECT_EQ(c.log, (Log{"pause over@8000", "t@8000", "tick's pause over@8100"}));
}

TEST(Timeline, ItsDriverIsToldWhenTheNextMomentChanges) {
    Clock c;
    std::vector<std::optional<std::int64_t>> armed;
    c.t.onScheduleChanged = [&] { armed.push_back(c.t.nextDue()); };
    const auto t = c.timer("t", 400);
    c.t.start(t);
    c.t.pause(50, nullptr);
    c.t.runUntil(50);
    c.t.stop(t);
    ASSERT_GE(armed.size(), 4u);
    EXPECT_EQ(armed[0], std::optional<std::int64_t>(400));
    EXPECT_EQ(armed[1], std::optional<std::int64_t>(50));
    EXPECT_EQ(armed[armed.size() - 2], std::optional<std::int64_t>(400));
    EXPECT_EQ(armed.back(), std::nullopt);
    EXPECT_EQ(c.t.timerNamed("t"), std::optional<Timeline::TimerId>(t));
    EXPECT_EQ(c.t.timerNamed("none"), std::nullopt);
}

}  // namespace
}  // namespace kivra
