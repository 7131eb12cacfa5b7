// SPDX-License-Identifier: GPL-3.0-or-later
// What the reel animation and the win-line display cost on screen, and how long a spin lasts.
//
//   build/bench/presentation_bench            (offscreen, or on $DISPLAY when set)
//
// AnimationMove: moving the five strips and painting the window, once per animation pause.
// WinLineTick: one tick of the win-line display and its paint.
// WholeAnimation/speed: a whole spin in real time, driven by the game's own clock on the event
// loop: it must last the sum of its pauses (2758 ms at speed 1, 5446 ms at speed 10) within 1 %.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "assets/embedded_assets.h"
#include "platform/desktop_platform.h"
#include "platform/qsettings_store.h"
#include "platform/timeline_clock.h"
#include "session/player_record.h"
#include "views/main_window.h"

namespace {

using namespace kivra;

// Every spin lands on the same stops.
class SameStops final : public RandomSource {
public:
    explicit SameStops(std::array<int, 5> stops) : stops_(stops) {}
    double draw() override { return (stops_[next_++ % 5] - 0.5) / 22; }

private:
    std::array<int, 5> stops_;
    int next_ = 0;
};

constexpr std::array<int, 5> kLosing = {2, 6, 1, 1, 1};   // a spin that is its animation and nothing more
constexpr std::array<int, 5> kWinning = {1, 1, 9, 1, 1};  // wins on several lines

// The desktop's sound, message boxes and screen, with a store of its own and the stops above.
class BenchPlatform final : public Platform {
public:
    explicit BenchPlatform(std::array<int, 5> stops) : store_(dir_.filePath("kivraslot.conf")), stops_(stops) {}
    RandomSource& random() override { return stops_; }
    SettingsStore& store() override { return store_; }
    void playSound(Sound, bool) override {}
    MsgResult message(const std::string&, const std::string&, MsgIcon, MsgButtons, MsgResult) override {
        return MsgResult::Ok;
    }
    void changeScreenSize(int, int) override {}
    void restoreScreenSize() override {}
    int logicalDpi() override { return 96; }

private:
    QTemporaryDir dir_;
    QSettingsStore store_;
    SameStops stops_;
};

// A game on screen whose player has plenty of credit, "Dream Machine !!" (no redraws) and the
// given reel speed.
struct Game {
    BenchPlatform platform;
    std::unique_ptr<Kivra> window;
    std::unique_ptr<TimelineClock> clock;
    Game(int reelspeed, std::array<int, 5> stops) : platform(stops) {
        PlayerRecord r;
        r.bank = 1'000'000'000;
        r.machinepay = 1;
        r.reelspeed = static_cast<i16>(reelspeed);
        savePlayerRecord(r, 1, platform.store());
        window = std::make_unique<Kivra>(platform);
        window->load();
        clock = std::make_unique<TimelineClock>(window->session().timeline());
        QCoreApplication::processEvents();
    }
};

void paintNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void AnimationMove(benchmark::State& state) {
    Game game(1, kLosing);
    ReelsView& reels = game.window->reels();
    i32 top = -20000;
    for (auto _ : state) {
        top = top < -40000 ? -20000 : top - 1200;
        for (int r = 1; r <= 5; ++r) reels.reel[r]->move(0, px(top + (r == 1 ? 600 : 0)));
        paintNow();
    }
}
BENCHMARK(AnimationMove)->Unit(benchmark::kMicrosecond);

void WinLineTick(benchmark::State& state) {
    Game game(1, kWinning);
    Session& session = game.window->session();
    // A spin that wins on several lines, on show.
    session.pressBet(1);
    while (session.phase() == Phase::Spinning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    game.clock.reset();  // from here the benchmark drives the clock itself
    Timeline& timeline = session.timeline();
    const auto flash = *timeline.timerNamed("tmrlineflash");
    for (auto _ : state) {
        // One tick of the display, drawn and painted, without waiting for its hold.
        timeline.start(flash);
        timeline.runUntil(timeline.now() + 100);
        timeline.hurry();
        paintNow();
    }
}
BENCHMARK(WinLineTick)->Unit(benchmark::kMicrosecond);

void WholeAnimation(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    Game game(speed, kLosing);
    Session& session = game.window->session();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        session.pressBet(1);
        game.window->render();
        while (session.phase() == Phase::Spinning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["pause_sum_ms"] = speed == 1 ? 2758 : speed == 10 ? 5446 : 0;
}
BENCHMARK(WholeAnimation)->Arg(1)->Arg(10)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kivra::initEmbeddedAssets();
    kivra::registerGameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
