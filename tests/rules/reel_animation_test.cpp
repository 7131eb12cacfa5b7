// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "wins/reel_animation.h"

namespace kivra {
namespace {

// Records what the animation does, in order.
struct Recorder final : ReelAnimationSink {
    using Event = AnimationStep;
    std::vector<Event> events;
    void moveReel(int reel, i32 top) override { events.push_back({Event::Move, reel, top, 0, {}}); }
    void pause(int ms) override { events.push_back({Event::Pause, 0, 0, ms, {}}); }
    void sound(Sound s) override { events.push_back({Event::Play, 0, 0, 0, s}); }

    std::vector<int> pauses() const {
        std::vector<int> p;
        for (const Event& e : events)
            if (e.kind == Event::Pause) p.push_back(e.ms);
        return p;
    }
    std::vector<i32> movesOf(int reel) const {
        std::vector<i32> m;
        for (const Event& e : events)
            if (e.kind == Event::Move && e.reel == reel) m.push_back(e.top);
        return m;
    }
    std::vector<Sound> sounds() const {
        std::vector<Sound> s;
        for (const Event& e : events)
            if (e.kind == Event::Play) s.push_back(e.sound);
        return s;
    }
    // The position of each reel after every pause: what the player sees during that pause.
    std::vector<std::array<i32, 6>> frames(std::array<i32, 6> start) const {
        std::vector<std::array<i32, 6>> out;
        for (const Event& e : events) {
            if (e.kind == Event::Move) start[e.reel] = e.top;
            if (e.kind == Event::Pause) out.push_back(start);
        }
        return out;
    }
};

SpinResult resultAt(std::array<int, 6> stops) {
    SpinResult st;
    for (int r = 1; r <= 5; ++r) st.reeltop[r] = -1875 * stops[r];
    return st;
}

TEST(ReelAnimation, PauseLengthsAndTotalsBySpeed) {
    struct Case {
        int speed;
        std::size_t pauses;
        int totalMs;
    };
    // Speed 1: 24 + 4 x 40 + 13 pauses of 14 ms; speed 2 about 2.3 s; speed 10 about 5.4 s; speed 4:
    // 36 x 17 + 18 x (19 + 21 + 22 + 22) + 13 x 22; speed 8: 42 x 21 + 21 x (23 + 25 + 26 + 26) + 13 x 26.
    for (const Case& c : {Case{1, 197, 2758}, Case{2, 123, 2310}, Case{4, 121, 2410}, Case{8, 139, 3320}, Case{10, 211, 5446}}) {
        const SpinResult st = resultAt({0, 5, 9, 14, 3, 22});
        Reels reels;
        Recorder rec;
        runReelAnimation(st, reels, false, c.speed, rec);
        const auto p = rec.pauses();
        EXPECT_EQ(p.size(), c.pauses) << "speed " << c.speed;
        EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0), c.totalMs) << "speed " << c.speed;
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(rec.movesOf(r).back(), st.reeltop[r]) << "reel " << r << " at rest";
    }
}

TEST(ReelAnimation, PhasePausesAtSpeedTwo) {
    const SpinResult st = resultAt({0, 1, 1, 1, 1, 1});
    Reels reels;
    Recorder rec;
    runReelAnimation(st, reels, false, 2, rec);
    const auto p = rec.pauses();
    // Phase 1: 6 sweeps of 5 moves at 15 + 2; phases 2 to 5: 4 sweeps of 5 at 16, 17, 18, 18 + 2;
    // phase 6: 13 moves at 18 + 2.
    std::vector<int> expected;
    expected.insert(expected.end(), 30, 17);
    expected.insert(expected.end(), 20, 18);
    expected.insert(expected.end(), 20, 19);
    expected.insert(expected.end(), 20, 20);
    expected.insert(expected.end(), 20, 20);
    expected.insert(expected.end(), 13, 20);
    EXPECT_EQ(p, expected);
}

TEST(ReelAnimation, ReelsSweepThenEaseBackFromLeftToRight) {
    const SpinResult st = resultAt({0, 4, 4, 4, 4, 4});
    const i32 top = st.reeltop[1];
    Reels reels;
    Recorder rec;
    runReelAnimation(st, reels, false, 1, rec);
    const auto reel1 = rec.movesOf(1);
    // Phase 1: 6 sweeps of top - 4050, -2850, -1650, -450, each 600 ahead.
    ASSERT_GE(reel1.size(), 34u);
    for (int sweep = 0; sweep < 6; ++sweep)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(reel1[sweep * 4 + k], top - 4050 + 1200 * k + 600);
    // Then it eases in: 10 moves of 60 twips from top + 540 to exactly top.
    ASSERT_EQ(reel1.size(), 34u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(reel1[24 + k], top + 600 - 60 * (k + 1));

    const auto reel5 = rec.movesOf(5);
    // Phase 6: from top + 600 to top in 13 moves of 50.
    for (int k = 0; k < 13; ++k) EXPECT_EQ(reel5[reel5.size() - 13 + k], st.reeltop[5] + 600 - 50 * k);

    // At speed 1 reel 2 scrolls through 24 positions in phase 1 and 40 in its own phase.
    const auto reel2 = rec.movesOf(2);
    EXPECT_EQ(reel2.size(), 24u + 40u + 10u);
}

// A different stop on every reel: while a reel eases in, the reels after it scroll along the
// sweep of the reel that stops next (that reel 600 twips ahead), not along their own.
TEST(ReelAnimation, TheReelsAfterTheStoppingOneFollowItsSweep) {
    // Stops 3, 7, 12, 18, 22: resting tops -5625, -13125, -22500, -33750, -41250. At speed 1 a sweep
    // is four positions 1200 apart from the reel's top - 4050; phases 2 to 5 run ten sweeps each.
    const SpinResult st = resultAt({0, 3, 7, 12, 18, 22});
    Reels reels;
    Recorder rec;
    runReelAnimation(st, reels, false, 1, rec);
    const auto frames = rec.frames({});
    ASSERT_EQ(frames.size(), 197u);
    struct Frame {
        std::size_t index;
        const char* moment;
        std::array<i32, 6> tops;
    };
    const Frame expected[] = {
        {0, "phase 1 begins on reel 1's sweep", {0, -9075, -9675, -9675, -9675, -9675}},
        {23, "phase 1 ends", {0, -5475, -6075, -6075, -6075, -6075}},
        {24, "reel 1 eases in; reels 3 to 5 on reel 2's sweep", {0, -5085, -16575, -17175, -17175, -17175}},
        {63, "phase 2 ends", {0, -5625, -12975, -13575, -13575, -13575}},
        {64, "reel 2 eases in; reels 4 and 5 on reel 3's sweep", {0, -5625, -12585, -25950, -26550, -26550}},
        {104, "reel 3 eases in; reel 5 on reel 4's sweep", {0, -5625, -13125, -21960, -37200, -37800}},
        {144, "reel 4 eases in; reel 5 on its own sweep", {0, -5625, -13125, -22500, -33210, -44700}},
        {183, "reel 5's sweep ends", {0, -5625, -13125, -22500, -33750, -41100}},
        {184, "reel 5 drops to its easing start", {0, -5625, -13125, -22500, -33750, -40650}},
        {196, "all at rest", {0, -5625, -13125, -22500, -33750, -41250}},
    };
    for (const Frame& f : expected) EXPECT_EQ(frames[f.index], f.tops) << f.moment;
}

TEST(ReelAnimation, EveryMoveIsFollowedByAPauseBeforeTheNextMoveOfTheSameReel) {
    const SpinResult st = resultAt({0, 7, 12, 3, 20, 9});
    Reels reels;
    Recorder rec;
    runReelAnimation(st, reels, false, 4, rec);
    std::array<bool, 6> movedSincePause{};
    for (const auto& e : rec.events) {
        if (e.kind == Recorder::Event::Pause) movedSincePause.fill(false);
        if (e.kind == Recorder::Event::Move) {
            EXPECT_FALSE(movedSincePause[e.reel]) << "a move that would never be seen";
            movedSincePause[e.reel] = true;
        }
    }
}

TEST(ReelAnimation, AHeldReelStandsStill) {
    for (int held = 2; held <= 4; ++held) {
        const SpinResult st = resultAt({0, 5, 9, 10, 3, 22});
        Reels reels;
        reels.held[held] = 1;
        reels.holdpending[held] = 1;
        Recorder rec;
        runReelAnimation(st, reels, false, 1, rec);
        EXPECT_TRUE(rec.movesOf(held).empty()) << "reel " << held;
        // The spin releases the hold once it has been played: the reel turns again next time.
        releaseHolds(reels);
        EXPECT_EQ(reels.holdpending[held], 0);
        EXPECT_EQ(reels.held[held], 0);
        const auto sounds = rec.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Sound::reelstopsound), 4) << "no stop sound for it";
    }
}

TEST(ReelAnimation, StopAndScatterSounds) {
    struct Case {
        std::array<i16, 6> scattercell;
        i16 scattercount;
        std::vector<Sound> scatterSounds;
    };
    const Case cases[] = {
        {{0, 2, 0, 0, 0, 0}, 1, {Sound::scattersound1}},
        {{0, 0, 0, 0, 11, 0}, 1, {}},  // reel 4 sounds only with two or more showing
        {{0, 0, 0, 0, 0, 14}, 1, {}},
        {{0, 0, 0, 0, 11, 14}, 2, {Sound::scattersound4, Sound::scattersound5}},
        {{0, 1, 5, 8, 0, 0}, 3, {Sound::scattersound1, Sound::scattersound2, Sound::scattersound3}},
    };
    for (const Case& c : cases) {
        SpinResult st = resultAt({0, 1, 2, 3, 4, 5});
        st.scattercell = c.scattercell;
        st.scattercount = c.scattercount;
        Reels reels;
        Recorder rec;
        runReelAnimation(st, reels, false, 8, rec);
        std::vector<Sound> scatters;
        int stops = 0;
        for (Sound s : rec.sounds()) {
            if (s == Sound::reelstopsound) ++stops;
            else scatters.push_back(s);
        }
        EXPECT_EQ(stops, 5);
        EXPECT_EQ(scatters, c.scatterSounds);
    }
    SpinResult silent = resultAt({0, 1, 2, 3, 4, 5});
    silent.scattercell = {0, 2, 5, 8, 0, 0};
    silent.scattercount = 3;
    Reels reels;
    Recorder rec;
    runReelAnimation(silent, reels, true, 1, rec);
    EXPECT_TRUE(rec.sounds().empty()) << "the free spins turn silently";
}

// The session plays the animation from its plan: the same steps in the same order, drawn from the
// result and the holds alone (the plan leaves the holds to the spin).
TEST(ReelAnimation, ThePlanHoldsTheAnimationsStepsInOrder) {
    SpinResult st = resultAt({0, 5, 9, 10, 3, 22});
    st.scattercell = {0, 2, 5, 0, 0, 0};
    st.scattercount = 2;
    Reels played;
    played.held[3] = 1;
    played.holdpending[3] = 1;
    Reels planned = played;
    Recorder rec;
    runReelAnimation(st, played, false, 4, rec);
    const std::vector<AnimationStep> plan = reelAnimationPlan(st, planned, false, 4);
    ASSERT_EQ(plan.size(), rec.events.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const AnimationStep& p = plan[i];
        const Recorder::Event& e = rec.events[i];
        EXPECT_EQ(p.kind, e.kind) << "step " << i;
        EXPECT_EQ(p.reel, e.reel) << "step " << i;
        EXPECT_EQ(p.top, e.top) << "step " << i;
        EXPECT_EQ(p.ms, e.ms) << "step " << i;
        EXPECT_EQ(p.sound, e.sound) << "step " << i;
    }
    EXPECT_EQ(planned.holdpending[3], 1);
    EXPECT_EQ(planned.held[3], 1);
}

TEST(ReelAnimation, ASpeedOutsideTheTableRunsAsSpeedOne) {
    for (int speed : {0, -3, 3, 7, 500}) {
        const SpinResult st = resultAt({0, 5, 9, 14, 3, 22});
        Reels reels;
        Recorder rec;
        runReelAnimation(st, reels, false, speed, rec);
        const auto p = rec.pauses();
        EXPECT_EQ(p.size(), 197u) << speed;
        EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0), 2758) << speed;
    }
}

}  // namespace
}  // namespace kivra
