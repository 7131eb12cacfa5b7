// Autoplay left running for a long time through the real window, in virtual time: the call stack
// does not grow from spin to spin, resident memory stays flat and no timer or widget is left
// behind.
//
// The game's timers are driven as the desktop's event loop drives them, on the platform's clock:
// the loop delivers posted calls, then fires the timer that is due first; a "let pending events
// run" inside a handler delivers posted calls and fires every other timer that is due meanwhile
// (never a timer whose handler is already running), as processing events does on the desktop.
//
// KIVRA_SOAK_SPINS sets the number of paid spins (the default is a short run; 1000000 is the long
// one). The figures are printed and recorded as test properties.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIVRA_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVRA_SOAK_UNDER_ASAN 1
#endif
#endif

namespace kivra {
namespace {

using test::GameTest;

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

class SoakTest : public GameTest {
protected:
    struct GameTimer {
        QTimer* timer;
        void (Kivra::*handler)();
        int seenId = -1;     // the timer's id when it was last looked at: a new id means it was started again
        qint64 due = 0;      // on the platform's clock
        bool running = false;
    };

    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(started);
        timers_ = {
            {game->tmrautospin, &Kivra::tmrautospin_Timer},   {game->tmrlineflash, &Kivra::tmrlineflash_Timer},
            {game->Timerwincounter, &Kivra::Timerwincounter_Timer}, {game->Timerscatters, &Kivra::Timerscatters_Timer},
            {game->timerwild, &Kivra::timerwild_Timer},        {game->Timer4, &Kivra::Timer4_Timer},
            {game->Timerrespin, &Kivra::Timerrespin_Timer},   {game->tmrdice, &Kivra::tmrdice_Timer},
        };
        platform.onDoEvents = [this] {
            noteStackDepth();
            pendingEvents();
        };
        platform.onPause = [this](int) { noteStackDepth(); };
    }

    void TearDown() override {
        platform.onDoEvents = nullptr;
        platform.onPause = nullptr;
        GameTest::TearDown();
    }

    // The deepest frame seen since the last reset, below the test's own frame.
    [[gnu::noinline]] void noteStackDepth() {
        const auto* here = static_cast<const char*>(__builtin_frame_address(0));
        deepest_ = std::min(deepest_, here);
    }
    long takeStackDepth() {
        const long depth = base_ - deepest_;
        deepest_ = base_;
        return depth;
    }

    // Brings the due times up to date: a timer started (again) since the last look is due one
    // interval from now.
    void lookAtTimers() {
        for (GameTimer& t : timers_) {
            if (!t.timer->isActive()) {
                t.seenId = -1;
                continue;
            }
            if (t.timer->timerId() != t.seenId) {
                t.seenId = t.timer->timerId();
                t.due = platform.now + t.timer->interval();
                if (t.timer == game->tmrdice) ++diceThrows_;
            }
        }
    }

    void fire(GameTimer& t) {
        t.running = true;
        t.due = std::max(t.due + t.timer->interval(), platform.now + 1);
        (game.get()->*t.handler)();
        t.running = false;
        remember(t.timer->objectName().toStdString());
    }

    // The last changes of the game's course, for the message of a run that went wrong.
    void remember(const std::string& what) {
        const MachineState& m = st();
        const std::string state =
            "game " + std::to_string(sv().games) + ", mode " + std::to_string(m.freespinmode) + ", free spins " +
            std::to_string(m.freespinsplayed) + "/" + std::to_string(m.freespinsawarded) + ", scatters " +
            std::to_string(m.scattercount) + ", dice " + (game->tmrdice->isActive() ? "rolling " : "still ") +
            std::to_string(m.dicethrown) + (game->Timerrespin->isActive() ? ", respin waiting" : "") +
            (game->Timerwincounter->isActive() ? ", counter running" : "");
        if (state == lastState_) return;
        lastState_ = state;
        trace_[traceNext_++ % trace_.size()] = std::to_string(platform.now) + " ms, after " + what + ": " + state;
    }
    std::string recentSteps() const {
        std::string r;
        for (std::size_t i = 0; i < trace_.size(); ++i) {
            const std::string& line = trace_[(traceNext_ + i) % trace_.size()];
            if (!line.empty()) r += "\n  " + line;
        }
        return r;
    }

    void deliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Inside a handler: posted calls, then every timer due by now that is not running already.
    void pendingEvents() {
        deliverPosted();
        lookAtTimers();
        for (GameTimer& t : timers_) {
            if (t.running || !t.timer->isActive() || t.due > platform.now) continue;
            ++nestedFires_;
            fire(t);
            lookAtTimers();
        }
    }

    // One turn of the event loop: posted calls, then the clock moves on to the first timer due.
    // Returns false when nothing is left to happen.
    bool turn() {
        deliverPosted();
        remember("posted calls");
        lookAtTimers();
        GameTimer* next = nullptr;
        for (GameTimer& t : timers_)
            if (t.timer->isActive() && (!next || t.due < next->due)) next = &t;
        if (!next) return false;
        platform.now = std::max(platform.now, next->due);
        fire(*next);
        return true;
    }

    // What the game is doing, for a run that stopped.
    std::string describe() const {
        const MachineState& m = game->state();
        std::string d = "game " + std::to_string(shared.games) + ", autoplaystate " + std::to_string(m.autoplaystate) +
                        ", freespinmode " + std::to_string(m.freespinmode) + ", free spins " +
                        std::to_string(m.freespinsplayed) + "/" + std::to_string(m.freespinsawarded) + ", spinwin " +
                        std::to_string(m.spinwin) + ", presentation " + std::to_string(m.presentationticks) + "/" +
                        std::to_string(m.autoplaywait) + ", bank " + std::to_string(shared.bank) +
                        (game->spinRunning() ? ", in a spin" : "") + (game->gambleOpen() ? ", gamble open" : "") +
                        (game->takewin->isVisible() ? ", take win shown" : "") + "; timers running:";
        for (const GameTimer& t : timers_)
            if (t.timer->isActive()) d += " " + t.timer->objectName().toStdString();
        return d;
    }

    // Runs autoplay until `games` paid spins have been played in all. Returns what went wrong, or
    // nothing.
    std::string playUntil(long games) {
        long idleTurns = 0;
        i32 lastGames = sv().games;
        while (sv().games < games) {
            if (!turn()) return "nothing is left to happen: " + describe();
            if (st().autoplaystate != 10) return "autoplay stopped: " + describe();
            // Outside a dice throw a feature never has more free spins played than awarded: past
            // that, it would never come to an end.
            if (st().freespinmode == -1 && !game->tmrdice->isActive() && st().freespinsplayed > st().freespinsawarded)
                return "more free spins played than awarded: " + describe() + "; the last steps:" + recentSteps();
            platform.clearRecords();  // the double's own records would grow with every spin
            if (sv().bank < 100'000'000) sv().bank += 100'000'000;
            if (sv().games != lastGames) {
                lastGames = sv().games;
                idleTurns = 0;
            } else if (++idleTurns > 100'000) {
                return "no paid spin for 100000 turns: " + describe();
            }
        }
        return {};
    }

    std::vector<GameTimer> timers_;
    std::array<std::string, 60> trace_;
    std::string lastState_;
    std::size_t traceNext_ = 0;
    const char* base_ = nullptr;
    const char* deepest_ = nullptr;
    long diceThrows_ = 0;
    long nestedFires_ = 0;  // timers fired inside a handler's "let pending events run"
};

TEST_F(SoakTest, AutoplayRunsInConstantStackMemoryAndObjects) {
    const long spins = soakSpins();
    const long warmUp = std::min(std::max(500L, spins / 10), spins / 2);
    const long half = warmUp + (spins - warmUp) / 2;  // the deepest stack of each half is compared

    base_ = static_cast<const char*>(__builtin_frame_address(0));
    deepest_ = base_;
    platform.store().write("notice", "autoplay", "-1");  // no notice box
    sv().bank = 1'000'000'000;
    game->autoplayon->click();
    ASSERT_EQ(st().autoplaystate, 10);

    ASSERT_EQ(playUntil(warmUp), "");
    takeStackDepth();
    deliverPosted();
    malloc_trim(0);
    const long memoryBefore = residentKiB();
    const auto objectsBefore = game->findChildren<QObject*>().size();
    const auto timersBefore = game->findChildren<QTimer*>().size();
    const auto widgetsBefore = QApplication::allWidgets().size();
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    const qint64 clockBefore = platform.now;

    const auto wallStart = std::chrono::steady_clock::now();  // for the report only
    ASSERT_EQ(playUntil(half), "");
    const long depthFirst = takeStackDepth();
    ASSERT_EQ(playUntil(spins), "");
    const long depthLast = takeStackDepth();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    deliverPosted();
    malloc_trim(0);
    const long memoryAfter = residentKiB();

    const long measured = spins - warmUp;
    std::printf("soak: %ld paid spins (%ld measured) in %.1f s, %.0f spins/s; %ld dice throws; %ld timer ticks inside handlers; %.1f virtual hours\n"
                "soak: resident memory %ld KiB after warm-up, %ld KiB at the end (%+ld KiB)\n"
                "soak: deepest stack %ld bytes over the first half of them, %ld bytes over the second half\n"
                "soak: %lld objects in the window, %lld widgets\n",
                spins, measured, seconds, measured / seconds, diceThrows_, nestedFires_,
                (platform.now - clockBefore) / 3.6e6, memoryBefore, memoryAfter, memoryAfter - memoryBefore,
                depthFirst, depthLast, static_cast<long long>(objectsBefore),
                static_cast<long long>(widgetsBefore));
    RecordProperty("spins", static_cast<int>(spins));
    RecordProperty("spins_per_second", static_cast<int>(measured / seconds));
    RecordProperty("rss_before_kib", static_cast<int>(memoryBefore));
    RecordProperty("rss_after_kib", static_cast<int>(memoryAfter));
    RecordProperty("stack_first_bytes", static_cast<int>(depthFirst));
    RecordProperty("stack_last_bytes", static_cast<int>(depthLast));

    EXPECT_EQ(st().autoplaystate, 10);
    EXPECT_GT(depthFirst, 0) << "the hooks saw the stack";
    // Both halves run the same paths, features included: a stack that grew by even a byte a spin
    // would be thousands of bytes deeper in the second half.
    EXPECT_LE(depthLast, depthFirst + 4096) << "the call stack grew";
    EXPECT_EQ(game->findChildren<QObject*>().size(), objectsBefore);
    EXPECT_EQ(game->findChildren<QTimer*>().size(), timersBefore);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
#ifndef KIVRA_SOAK_UNDER_ASAN
    // Resident memory: a little slack for the allocator's own bookkeeping. (Under AddressSanitizer
    // freed blocks wait in its quarantine, so memory is judged by its leak check instead.)
    EXPECT_LE(memoryAfter - memoryBefore, 2048) << "resident memory grew";
#endif
}

constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4 and 5

// Found by the soak: a free spin started while the dice of a feature were still rolling. Under
// autoplay every losing free spin starts the next one at once, so the feature ran ahead of its
// dice, played more free spins than they then awarded, and never came to an end.
class DiceFirstTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sv().machinepay = 1;
        sv().bank = 100000;
    }
    void scriptLosingFreeSpins(int n) {
        for (int i = 0; i < n; ++i) platform.rng.script.pushStops(kLosing).pushWhole(25, 20).pushPayout(1, 1);
    }
    void expectOnlyTheEnteringSpinBeforeTheDice() {
        ASSERT_EQ(st().freespinmode, -1) << "the feature began";
        EXPECT_TRUE(game->tmrdice->isActive());
        EXPECT_EQ(st().freespinsplayed, 1) << "only the spin that brought the feature, before the dice";
        EXPECT_EQ(st().freespinsawarded, 0);
    }
};

// Autoplay's tick lets pending events run before it presses the bet button; the press the last
// losing spin posted is pending then, and runs in there.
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
    scriptLosingFreeSpins(8);
    platform.store().write("notice", "autoplay", "-1");
    game->autoplayon->click();  // the first losing spin, which posts the next press
    ASSERT_EQ(sv().games, 1);
    platform.onDoEvents = [this] { runPosted(); };
    game->tmrautospin_Timer();
    runPosted(3);  // whatever is still posted, as the event loop would run it
    platform.onDoEvents = nullptr;
    EXPECT_EQ(sv().games, static_cast<int>(GetParam().paidSpins.size()));
    expectOnlyTheEnteringSpinBeforeTheDice();
}

INSTANTIATE_TEST_SUITE_P(
    Soak, AutoplayTickTest,
    ::testing::Values(TickCase{"ThePendingPressBringsTheFeature", {kLosing, kThreeScatters}},
                      TickCase{"ThePendingPressLosesAndTheTickBringsTheFeature", {kLosing, kLosing, kThreeScatters}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// The space bar pressed while the reels of the spin that brings the feature turn: the press waits
// for the spin to end, and must not start a free spin ahead of the dice.
TEST_F(DiceFirstTest, TheSpaceBarDuringTheEnteringSpinDoesNotRunAheadOfTheDice) {
    scriptPaidSpin(kThreeScatters);
    scriptLosingFreeSpins(2);
    bool pressed = false;
    platform.onPause = [&](int) {
        if (pressed) return;
        pressed = true;
        test::pressKey(*game, Qt::Key_Space);
    };
    game->play[1]->click();
    platform.onPause = nullptr;
    ASSERT_TRUE(pressed);
    runPosted(3);
    expectOnlyTheEnteringSpinBeforeTheDice();
}

}  // namespace
}  // namespace kivra
