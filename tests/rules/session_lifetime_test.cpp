// SPDX-License-Identifier: GPL-3.0-or-later
// A session let go of at any moment (the end of a test, a window destroyed before its game was
// left) lets go of everything it holds, the timed plans it is in the middle of too: the reels
// turning, a feature's entry, a banner sliding down the gamble panel, the wait after a lost guess.
//
// This program counts the memory blocks alive: a whole session, from its creation with its
// services to their end, must leave none behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "session/player_record.h"
#include "session/session.h"
#include "support/clock_run.h"
#include "support/known_stops.h"
#include "support/session_services.h"

namespace {
long liveBlocks = 0;  // the tests run on one thread
}

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        ++liveBlocks;
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (!p) return;
    --liveBlocks;
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace kivra {
namespace {

using namespace test;

// Runs the clock, one thing at a time, until `done` holds (or a minute of game time has passed).
void until(Session& s, const std::function<bool()>& done) { runClock(s.timeline(), 60000, nullptr, done); }

// A session played up to a moment by `play`, then let go of with its services: the blocks still
// alive afterwards.
long blocksLeftBy(const std::function<void(Session&, RecordingServices&)>& play) {
    const long before = liveBlocks;
    {
        RecordingServices services;
        PlayerRecord r;
        r.bank = 1000;
        r.machinepay = 1;  // every result stands: no payout draws to script
        r.reelspeed = 1;
        savePlayerRecord(r, 1, services.store_);
        services.store_.write("notice", "autoplay", "-1");
        Session s(services);
        s.start();
        play(s, services);
    }
    return liveBlocks - before;
}

void winThenGamble(Session& s, RecordingServices& services) {
    services.rng.pushStops(kBigWin);
    s.pressBet(1);
    until(s, [&] { return s.phase() != Phase::Spinning; });
    s.openGamble();
}

TEST(SessionLifetime, ASessionLetGoOfMidPlanLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(Session&, RecordingServices&)> play;
        Phase phase;  // where the session stands when it is let go of
    };
    const Case cases[] = {
        {"at rest after a spin",
         [](Session& s, RecordingServices& services) {
             services.rng.pushStops(kLosing);
             s.pressBet(1);
             until(s, [&] { return s.phase() != Phase::Spinning; });
         },
         Phase::Idle},
        {"the reels turning",
         [](Session& s, RecordingServices& services) {
             services.rng.pushStops(kBigWin);
             s.pressBet(1);
             s.timeline().runUntil(s.timeline().now() + 1000);
         },
         Phase::Spinning},
        {"the feature's entry",
         [](Session& s, RecordingServices& services) {
             services.rng.pushStops(kThreeScatters);
             s.pressBet(1);
             until(s, [&] { return s.feature().freespinmode; });
         },
         Phase::Dice},  // the dice wait for the entry's pause to end
        {"a right guess's banner sliding",
         [](Session& s, RecordingServices& services) {
             winThenGamble(s, services);
             services.rng.pushWhole(4, 3);  // the ace of diamonds
             s.guess(Guess::Red);
             s.timeline().runUntil(s.timeline().now() + 100);
         },
         Phase::Guessing},
        {"the wait after a lost guess",
         [](Session& s, RecordingServices& services) {
             winThenGamble(s, services);
             services.rng.pushWhole(4, 2);  // the ace of clubs
             s.guess(Guess::Red);
             until(s, [&] { return s.phase() == Phase::GambleLost; });
         },
         Phase::GambleLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phase reached = Phase::Starting;
        auto play = [&](Session& s, RecordingServices& services) {
            c.play(s, services);
            reached = s.phase();
        };
        blocksLeftBy(play);  // once first: whatever the rules set up once for the program's life
        const long left = blocksLeftBy(play);
        ASSERT_EQ(reached, c.phase);
        EXPECT_EQ(left, 0) << "memory blocks still held once the session and its services are gone";
    }
}

}  // namespace
}  // namespace kivra
