// SPDX-License-Identifier: GPL-3.0-or-later
// Autoplay left running for a long time through the real window, in virtual time: the call stack
// does not grow from spin to spin, resident memory stays flat and no timer or widget is left
// behind.
//
// The game's timeline is driven as the desktop's clock drives it: each turn moves the clock to the
// next moment something is due (a pause that ends, work posted to run next, a timer's tick) and
// runs everything due then. The next spin of autoplay is posted on the timeline, so the game's
// work starts afresh from the clock at every turn; how deep it runs is measured where the game
// draws its numbers, deep inside every spin and every die.
//
// KIVRA_SOAK_SPINS sets the number of paid spins (the default is a short run; 1000000 is the long
// one). The figures are printed and recorded as test properties.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "session/player_record.h"
#include "support/game_fixture.h"
#include "support/stack_probe.h"
#include "views/art.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIVRA_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVRA_SOAK_UNDER_ASAN 1
#endif
#endif

namespace kivra {
namespace {

using namespace test;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long soakSpins() {
    if (const char* text = std::getenv("KIVRA_SOAK_SPINS")) {
        const long n = std::strtol(text, nullptr, 10);
        if (n > 0) return n;
    }
#ifdef KIVRA_SOAK_UNDER_ASAN
    return 3000;  // the sanitizer build runs every test too; its memory is judged by its leak check
#else
    return 10000;
#endif
}

// The game on a platform that measures the stack, with a credit no run of the soak uses up.
class SoakTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.reset();
        savePlayerRecord(withCredit(1'000'000'000), 1, platform.store());
        game = std::make_unique<Kivra>(probe_);
        ASSERT_TRUE(game->load());
        dice_ = *clock().timerNamed("tmrdice");
        // The window composes each cabinet with its multiplier badge once, when first shown, and
        // keeps it: all of them are composed before anything is measured, so that memory that
        // grows is memory lost, not the pictures of the badges a long run happened to meet late.
        for (int cabinet = 1; cabinet <= 8; ++cabinet)
            for (int badge = 9; badge <= 24; ++badge) art::cabinetWithBadge(cabinet, badge);
    }

    bool diceRolling() { return clock().isActive(dice_); }

    // The last changes of the game's course, for the message of a run that went wrong.
    void remember() {
        const Feature& f = feature();
        const std::string state = "game " + std::to_string(record().games) + ", feature " +
                                  (f.freespinmode ? "on" : "off") + ", free spins " +
                                  std::to_string(f.freespinsplayed) + "/" + std::to_string(f.freespinsawarded) +
                                  ", scatters " + std::to_string(result().scattercount) + ", dice " +
                                  (diceRolling() ? "rolling " : "still ") +
                                  std::to_string(session().dice().dicethrown) + runningTimers();
        if (state == lastState_) return;
        lastState_ = state;
        trace_[traceNext_++ % trace_.size()] = std::to_string(clock().now()) + " ms: " + state;
    }
    std::string recentSteps() const {
        std::string r;
        for (std::size_t i = 0; i < trace_.size(); ++i) {
            const std::string& line = trace_[(traceNext_ + i) % trace_.size()];
            if (!line.empty()) r += "\n  " + line;
        }
        return r;
    }
    std::string runningTimers() {
        std::string r = "; timers running:";
        for (int id = 0; id < clock().timerCount(); ++id)
            if (clock().isActive(id)) r += " " + clock().name(id);
        return r;
    }

    // What the game is doing, for a run that stopped.
    std::string describe() {
        const Feature& f = feature();
        return "game " + std::to_string(record().games) + ", phase " + std::to_string(static_cast<int>(phase())) +
               ", autoplay " + std::to_string(static_cast<int>(session().autoplay())) + ", feature " +
               (f.freespinmode ? "on" : "off") + ", free spins " + std::to_string(f.freespinsplayed) + "/" +
               std::to_string(f.freespinsawarded) + ", spinwin " + std::to_string(result().spinwin) +
               ", presentation " + std::to_string(session().presentationTicks()) + "/" +
               std::to_string(session().autoplayWait()) + ", bank " + std::to_string(record().bank) +
               (session().gambleOpen() ? ", gamble open" : "") +
               (console().takewin->isVisible() ? ", take win shown" : "") + runningTimers();
    }

    // What the desktop's event loop does between two runs of the clock: the events the window
    // posted to itself (repaints, layout, deferred deletes) are delivered.
    void deliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One turn of the clock: to the next moment something is due, and everything due then.
    // Returns false when nothing is left to happen.
    bool turn() {
        deliverPosted();
        const auto due = clock().nextDue();
        if (!due) return false;
        clock().runUntil(*due);
        const bool rolling = diceRolling();
        if (rolling && !diceWereRolling_) ++diceThrows_;
        diceWereRolling_ = rolling;
        ++turns_;
        remember();
        return true;
    }

    // Runs autoplay until `games` paid spins have been played in all. Returns what went wrong, or
    // nothing.
    std::string playUntil(long games) {
        long idleTurns = 0;
        i32 lastGames = record().games;
        while (record().games < games) {
            if (!turn()) return "nothing is left to happen: " + describe();
            if (session().autoplay() != Autoplay::On) return "autoplay stopped: " + describe();
            // Outside a dice throw a feature never has more free spins played than awarded: past
            // that, it would never come to an end.
            if (feature().freespinmode && !diceRolling() && feature().freespinsplayed > feature().freespinsawarded)
                return "more free spins played than awarded: " + describe() + "; the last steps:" + recentSteps();
            platform.clearRecords();  // the double's own records would grow with every spin
            if (record().games != lastGames) {
                lastGames = record().games;
                idleTurns = 0;
            } else if (++idleTurns > 100'000) {
                return "no paid spin for 100000 turns: " + describe();
            }
        }
        return {};
    }

    StackProbe probe_{platform};
    Timeline::TimerId dice_ = 0;
    bool diceWereRolling_ = false;
    std::array<std::string, 60> trace_;
    std::string lastState_;
    std::size_t traceNext_ = 0;
    long diceThrows_ = 0;
    long turns_ = 0;
};

TEST_F(SoakTest, AutoplayRunsInConstantStackMemoryAndObjects) {
    const long spins = soakSpins();
    const long warmUp = std::min(std::max(500L, spins / 10), spins / 2);
    const long half = warmUp + (spins - warmUp) / 2;  // the deepest stack of each half is compared

    probe_.measureFrom(__builtin_frame_address(0));
    platform.store().write("notice", "autoplay", "-1");  // no notice box
    console().autoplayon->click();
    ASSERT_EQ(session().autoplay(), Autoplay::On);

    ASSERT_EQ(playUntil(warmUp), "");
    probe_.takeDepth();
    deliverPosted();
    malloc_trim(0);
    const long memoryBefore = residentKiB();
    const auto objectsBefore = game->findChildren<QObject*>().size();
    const auto timersBefore = game->findChildren<QTimer*>().size();
    const auto widgetsBefore = QApplication::allWidgets().size();
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    const int gameTimersBefore = clock().timerCount();
    const std::int64_t clockBefore = clock().now();
    const long turnsBefore = turns_;

    const auto wallStart = std::chrono::steady_clock::now();  // for the report only
    ASSERT_EQ(playUntil(half), "");
    const long depthFirst = probe_.takeDepth();
    ASSERT_EQ(playUntil(spins), "");
    const long depthLast = probe_.takeDepth();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    deliverPosted();
    malloc_trim(0);
    const long memoryAfter = residentKiB();

    const long measured = spins - warmUp;
    std::printf("soak: %ld paid spins (%ld measured) in %.1f s, %.0f spins/s; %ld dice throws; %ld turns of the clock; %.1f virtual hours\n"
                "soak: resident memory %ld KiB after warm-up, %ld KiB at the end (%+ld KiB)\n"
                "soak: deepest stack %ld bytes over the first half of them, %ld bytes over the second half\n"
                "soak: %lld objects in the window, %lld widgets\n",
                spins, measured, seconds, measured / seconds, diceThrows_, turns_ - turnsBefore,
                (clock().now() - clockBefore) / 3.6e6, memoryBefore, memoryAfter, memoryAfter - memoryBefore,
                depthFirst, depthLast, static_cast<long long>(objectsBefore),
                static_cast<long long>(widgetsBefore));
    RecordProperty("spins", static_cast<int>(spins));
    RecordProperty("spins_per_second", static_cast<int>(measured / seconds));
    RecordProperty("rss_before_kib", static_cast<int>(memoryBefore));
    RecordProperty("rss_after_kib", static_cast<int>(memoryAfter));
    RecordProperty("stack_first_bytes", static_cast<int>(depthFirst));
    RecordProperty("stack_last_bytes", static_cast<int>(depthLast));

    EXPECT_EQ(session().autoplay(), Autoplay::On);
    EXPECT_GT(diceThrows_, 0) << "the run went through features too";
    EXPECT_GT(depthFirst, 0) << "the probe saw the stack";
    // Both halves run the same paths, features included: a stack that grew by even a byte a spin
    // would be thousands of bytes deeper in the second half.
    EXPECT_LE(depthLast, depthFirst + 4096) << "the call stack grew";
    EXPECT_EQ(game->findChildren<QObject*>().size(), objectsBefore);
    EXPECT_EQ(game->findChildren<QTimer*>().size(), timersBefore);
    EXPECT_EQ(clock().timerCount(), gameTimersBefore);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
#ifndef KIVRA_SOAK_UNDER_ASAN
    // Resident memory: a little slack for the allocator's own bookkeeping. (Under AddressSanitizer
    // freed blocks wait in its quarantine, so memory is judged by its leak check instead.)
    EXPECT_LE(memoryAfter - memoryBefore, 2048) << "resident memory grew";
#endif
}

// Found by the soak: a free spin started while the dice of a feature were still rolling. Under
// autoplay every losing free spin starts the next one at once, so the feature ran ahead of its
// dice, played more free spins than they then awarded, and never came to an end.
class DiceFirstTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startWith(withCredit(100000, 1));
    }
    void scriptLosingFreeSpins(int n) {
        for (int i = 0; i < n; ++i) scriptFreeSpin(kLosing);
    }
    // Once the entering spin has been settled, only it has been counted until the dice are thrown.
    void expectOnlyTheEnteringSpinBeforeTheDice() {
        ASSERT_TRUE(advanceUntil([this] { return feature().freespinsplayed > 0; }));
        ASSERT_TRUE(feature().freespinmode) << "the feature began";
        ASSERT_TRUE(timerActive("tmrdice"));
        EXPECT_EQ(feature().freespinsplayed, 1) << "only the spin that brought the feature, before the dice";
        EXPECT_EQ(feature().freespinsawarded, 0);
        runPosted();
        bool ranAhead = false;
        ASSERT_TRUE(advanceUntil([&] {
            if (feature().freespinsplayed != 1) ranAhead = true;
            return !timerActive("tmrdice");
        }));
        EXPECT_FALSE(ranAhead) << "a free spin ran while the dice rolled";
        EXPECT_EQ(feature().freespinsawarded, 7) << "six dice of one, and the entering spin";
    }
};

// Under autoplay each losing spin posts the press of the next, while the autoplay timer ticks on:
// whether the posted press or a later one brings the feature, no free spin starts before its dice.
struct TickCase {
    const char* name;
    std::vector<std::vector<int>> paidSpins;  // the last one brings the feature
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class AutoplayTickTest : public DiceFirstTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(AutoplayTickTest, NoFreeSpinStartsBeforeTheDice) {
    for (const auto& stops : GetParam().paidSpins) {
        for (int s : stops) platform.rng.script.pushWhole(22, s);
    }
    for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
    scriptLosingFreeSpins(8);
    platform.store().write("notice", "autoplay", "-1");
    console().autoplayon->click();  // the first losing spin, which posts the next press
    ASSERT_EQ(record().games, 1);
    ASSERT_TRUE(advanceUntil([this] { return feature().freespinmode; }));
    expectOnlyTheEnteringSpinBeforeTheDice();
    EXPECT_EQ(record().games, static_cast<int>(GetParam().paidSpins.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Soak, AutoplayTickTest,
    ::testing::Values(TickCase{"ThePendingPressBringsTheFeature", {kLosing, kThreeScatters}},
                      TickCase{"ThePendingPressLosesAndTheNextBringsTheFeature", {kLosing, kLosing, kThreeScatters}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// The space bar pressed during the spin that brings the feature, while its reels turn or while
// the feature is entered: the press waits for the spin to end, and must not start a free spin
// ahead of the dice.
TEST_F(DiceFirstTest, TheSpaceBarDuringTheEnteringSpinDoesNotRunAheadOfTheDice) {
    struct Moment {
        const char* name;
        int ms;  // into the spin; the reels stop at 2758 ms, then the feature's entry holds 2000 ms
        Phase phase;
    };
    for (const Moment& moment :
         {Moment{"while the reels turn", 1000, Phase::Spinning}, {"during the feature's entry", 3758, Phase::Dice}}) {
        SCOPED_TRACE(moment.name);
        platform.rng.script = ScriptedRandom{};
        startWith(withCredit(100000, 1));
        scriptPaidSpin(kThreeScatters);
        for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
        scriptLosingFreeSpins(2);
        console().play[1]->click();
        advance(moment.ms);
        ASSERT_EQ(phase(), moment.phase);
        press(Qt::Key_Space);
        expectOnlyTheEnteringSpinBeforeTheDice();
        EXPECT_EQ(record().games, 1);
    }
}

}  // namespace
}  // namespace kivra
